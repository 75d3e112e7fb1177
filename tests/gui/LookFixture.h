#pragma once

#include "MainWindowFixture.h"

#include "window/ClickableLabel.h"
#include "window/Colors.h"
#include "settings/SettingsStore.h"
#include "appearance/TextBoxColors.h"
#include "dialogs/TipsWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <cstdint>

// The window fixture with what the look and startup tests share: settings
// stored before the window starts, the program folder's pictures and tips.
class LookFixture : public MainWindowFixture {
protected:
    // A stored value that startup will find.
    void preset(const QString &key, const QString &value, const QString &section = QStringLiteral("Nastavenia")) {
        SettingsStore(paths.configDir).save(QStringLiteral("Zakrutnik"), section, key, value);
    }
    // Forgets every stored setting, for the next start.
    void clearStore() { QDir(paths.configDir).removeRecursively(); }

    QString counter() const {
        return SettingsStore(paths.configDir).get(QStringLiteral("CounterApp"), QStringLiteral("Counts"),
                                                  QStringLiteral("NumTimes"), QStringLiteral("<absent>"));
    }

    // Skin n's picture: one colour, of the given size.
    void writeSkinPicture(int n, QSize size, QColor colour) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(paths.programFile(QStringLiteral("Skin%1.skn").arg(n)), "PNG"));
    }
    void writeProgramFile(const QString &name, const QByteArray &bytes) {
        QFile file(paths.programFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // The tips file from UTF-8 text, written in code page 1250 as the program reads it.
    void writeTips(const char *utf8) {
        const std::string text = bytes(utf8);
        writeProgramFile(QStringLiteral("Tipy.dat"), QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    }
    void removeProgramFile(const QString &name) { ASSERT_TRUE(QFile::remove(paths.programFile(name))); }

    TipsWindow *tipsWindow() const { return form->findChild<TipsWindow *>(); }

    // Windows closed with WA_DeleteOnClose are gone after this.
    static void deleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static std::uint32_t textColor(const QWidget *w) { return numberFromColor(w->palette().color(QPalette::WindowText)); }
    std::uint32_t boxText() const { return TextBoxColors::textColor(*form->textBox); }
    std::uint32_t boxBack() const { return TextBoxColors::backColor(*form->textBox); }
    QList<QAction *> checkedSkins() const {
        QList<QAction *> out;
        for (int n = 1; n <= 9; ++n)
            if (form->menus.mnuSk[n]->isChecked()) out << form->menus.mnuSk[n];
        return out;
    }
};
