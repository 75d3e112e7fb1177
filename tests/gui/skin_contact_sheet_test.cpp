// A contact sheet of every skinned window on every skin, to judge the skins
// by eye: one row per skin, one tile per window, as each window renders
// itself. Not part of the normal run (it writes a picture for a person to
// look at and checks nothing); run it by hand:
//
//   ZAKRUTNIK_CONTACT_SHEET=sheet.png QT_QPA_PLATFORM=offscreen build/bin/gui_tests
//     --gtest_also_run_disabled_tests --gtest_filter='SkinContactSheet*'

#include "DialogsFixture.h"

#include "window/BackgroundWidget.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace {

using SkinContactSheet = DialogsFixture;

TEST_F(SkinContactSheet, DISABLED_EveryWindowOnEverySkin) {
    const QString out = qEnvironmentVariable("ZAKRUTNIK_CONTACT_SHEET");
    if (out.isEmpty()) GTEST_SKIP() << "ZAKRUTNIK_CONTACT_SHEET names the picture to write";

    constexpr int kGap = 10, kCaption = 16;
    std::vector<std::vector<std::pair<QString, QImage>>> rows;
    for (int n = 1; n <= 9; ++n) {
        useShippedPicture(n);
        preset(QStringLiteral("Akt_skin"), QString::number(n), QStringLiteral("Skin"));
        makeForm();
        form->show();
        const Menus &m = form->menus;
        std::vector<std::pair<QString, QImage>> row{{QStringLiteral("hlavné okno"), form->grab().toImage()}};
        for (QAction *item : {m.mnuAbout, m.mnuAS, m.mnuLicencia, m.mnuInfo, m.mnuFind, m.mnuTipy, m.mnuKody}) {
            const QList<QWidget *> before = QApplication::topLevelWidgets();
            item->trigger();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (!before.contains(w) && w->isVisible() && !w->inherits("QMenu"))
                    row.emplace_back(w->objectName(), w->grab().toImage());
        }
        rows.push_back(row);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != form && w->isVisible()) w->close();
        deleteClosedWindows();
    }

    int width = 0, height = kGap;
    for (const auto &row : rows) {
        int w = kGap + 40, h = 0;
        for (const auto &[name, image] : row) {
            w += image.width() + kGap;
            h = std::max(h, image.height());
        }
        width = std::max(width, w);
        height += h + kCaption + kGap;
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(48, 48, 48));
    QPainter p(&sheet);
    p.setPen(Qt::white);
    int y = kGap;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int x = kGap, h = 0;
        p.drawText(QRect(x, y + kCaption, 36, 30), Qt::AlignLeft, QStringLiteral("Skin %1").arg(r + 1));
        x += 40;
        for (const auto &[name, image] : rows[r]) {
            p.drawText(QRect(x, y, image.width(), kCaption), Qt::AlignLeft | Qt::AlignVCenter, name);
            p.drawImage(x, y + kCaption, image);
            x += image.width() + kGap;
            h = std::max(h, image.height());
        }
        y += h + kCaption + kGap;
    }
    p.end();
    ASSERT_TRUE(sheet.save(out));
}

} // namespace
