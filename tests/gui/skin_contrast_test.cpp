// Every text that a skinned window draws straight onto the skin picture must
// be readable there: a contrast of at least 3:1 (relative luminance, as WCAG
// measures it) between the text's colour and every pixel the window paints
// behind the text (the picture, or the plate the window lays under a text
// the picture does not carry). Measured on the real windows, for every
// skin's shipped picture and for pictures of a user's own; push buttons draw
// their text on their own face, so for them it is the face that counts (the
// find window's disabled "&Hľadať" too).

#include "DialogsFixture.h"

#include "window/BackgroundWidget.h"
#include "window/ClickableLabel.h"
#include "appearance/SkinState.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace {

double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(QColor c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

constexpr double kLeast = 3.0;

struct Text {
    QString window, control;
    QRect rect; // on the picture
    QColor colour;
};

class SkinContrastTest : public DialogsFixture {
protected:
    // Whether the control stands on the picture: neither it nor a parent
    // below the background paints a background of its own.
    static bool onPicture(const QWidget *w, const QWidget *background) {
        for (; w && w != background; w = w->parentWidget())
            if (w->autoFillBackground() || w->isHidden()) return false;
        return w == background;
    }

    // The rectangle a label's text takes, in the background's coordinates.
    static QRect textRect(const QLabel *l, const QWidget *background) {
        const QFontMetrics metrics(l->font());
        int flags = int(QStyle::visualAlignment(l->layoutDirection(), l->alignment()));
        if (l->wordWrap()) flags |= Qt::TextWordWrap;
        // The first and last column hold the glyphs' side bearings, no ink.
        const QRect r = metrics.boundingRect(l->contentsRect(), flags, l->text()).adjusted(1, 0, -1, 0);
        return QRect(l->mapTo(background, r.topLeft()), r.size()) & background->rect();
    }

    // Every text on the window's picture, with each colour it is drawn in.
    static std::vector<Text> textsOn(const QWidget &window, const BackgroundWidget *background,
                                     const SkinColors &colours) {
        std::vector<Text> texts;
        for (const QLabel *l : background->findChildren<QLabel *>()) {
            if (l->text().isEmpty() || !onPicture(l, background)) continue;
            const QRect r = textRect(l, background);
            texts.push_back({window.objectName(), l->objectName(), r, l->palette().color(QPalette::WindowText)});
            // A link is drawn in its second colour while the mouse is over it.
            if (window.objectName() == QLatin1String("About") && qobject_cast<const ClickableLabel *>(l))
                texts.push_back({window.objectName(), l->objectName() + QStringLiteral(" (pod myšou)"), r,
                                 colorFromNumber(colours.farba_linku2)});
        }
        return texts;
    }

    // The worst contrast between the colour and the picture behind the rectangle.
    struct Worst {
        double ratio = 21;
        QPoint at;
    };
    static Worst worst(const QImage &picture, const QRect &rect, QColor colour) {
        const double text = luminance(colour);
        Worst w;
        const QRect behind = rect & picture.rect();
        for (int y = behind.top(); y <= behind.bottom(); ++y)
            for (int x = behind.left(); x <= behind.right(); ++x)
                if (const double k = contrast(text, luminance(picture.pixelColor(x, y))); k < w.ratio) w = {k, {x, y}};
        return w;
    }


    // Every skinned window of skin n open, the main window first.
    std::vector<QWidget *> openWindows(int n) {
        preset(QStringLiteral("Akt_skin"), QString::number(n), QStringLiteral("Skin"));
        makeForm();
        const Menus &m = form->menus;
        for (QAction *item : {m.mnuAbout, m.mnuLicencia, m.mnuAS, m.mnuInfo, m.mnuFind, m.mnuTipy}) item->trigger();
        std::vector<QWidget *> windows{form};
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != form && w->isVisible() && w->findChild<BackgroundWidget *>()) windows.push_back(w);
        return windows;
    }
    void closeWindows(const std::vector<QWidget *> &windows) {
        for (QWidget *w : windows)
            if (w != form) w->close();
        deleteClosedWindows();
    }

    // What the window paints behind its controls: the picture and the plates.
    static QImage behindControls(BackgroundWidget &background) {
        QImage image(background.size(), QImage::Format_RGB32);
        background.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    }

    // The texts of every window below 3:1 and the buttons whose faces are,
    // one line each; `measured` counts what was looked at and `least` keeps
    // the lowest ratio of a text.
    void measure(int n, const std::vector<QWidget *> &windows, std::ostringstream &failures, int &measured,
                 double &least) {
        for (QWidget *window : windows) {
            auto *background = window->findChild<BackgroundWidget *>();
            const QImage behind = behindControls(*background);
            for (const Text &t : textsOn(*window, background, skinState().colors())) {
                ++measured;
                const Worst w = worst(behind, t.rect, t.colour);
                least = std::min(least, w.ratio);
                if (w.ratio < kLeast)
                    failures << "skin " << n << ' ' << t.window.toStdString() << '.' << t.control.toStdString()
                             << " at " << t.rect.x() << ',' << t.rect.y() << ' ' << t.rect.width() << 'x'
                             << t.rect.height() << " colour " << t.colour.name().toStdString() << ": " << w.ratio
                             << ":1 at " << w.at.x() << ',' << w.at.y() << '\n';
            }
            for (const QPushButton *b : background->findChildren<QPushButton *>()) {
                if (!b->isVisible()) continue;
                ++measured;
                const QPalette::ColorGroup group = b->isEnabled() ? QPalette::Active : QPalette::Disabled;
                const double k = contrast(luminance(b->palette().color(group, QPalette::ButtonText)),
                                          luminance(b->palette().color(group, QPalette::Button)));
                if (k < kLeast)
                    failures << "skin " << n << ' ' << window->objectName().toStdString() << '.'
                             << b->objectName().toStdString() << (b->isEnabled() ? "" : " (disabled)")
                             << " on its face: " << k << ":1\n";
            }
        }
    }
};

TEST_F(SkinContrastTest, EveryTextOnEverySkinsPictureReachesThreeToOne) {
    std::ostringstream failures;
    int measured = 0;
    for (int n = 1; n <= 9; ++n) {
        useShippedPicture(n);
        const std::vector<QWidget *> windows = openWindows(n);
        ASSERT_EQ(windows.size(), 7u) << "skin " << n;
        double least = 21;
        measure(n, windows, failures, measured, least);
        RecordProperty("skin" + std::to_string(n) + "_least_ratio", std::to_string(least)); // for the record
        closeWindows(windows);
    }
    EXPECT_GT(measured, 9 * 30);
    EXPECT_EQ(failures.str(), "");
}

// A picture of the user's own under the skin's name: whatever it holds,
// the windows keep their texts readable on it.
TEST_F(SkinContrastTest, TextsStayReadableOnAUsersOwnPicture) {
    const auto stripes = [](QColor a, QColor b) {
        QImage picture(1000, 760, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) picture.setPixelColor(x, y, (x / 3 + y / 2) % 2 ? a : b);
        return picture;
    };
    const struct {
        const char *what;
        QImage picture;
    } pictures[] = {
        {"black and white stripes", stripes(Qt::black, Qt::white)},
        {"mid grey", stripes(QColor(118, 118, 118), QColor(118, 118, 118))},
        {"the skin's own colours in stripes", stripes(QColor(0, 192, 0), QColor(192, 192, 255))},
    };
    std::ostringstream failures;
    int measured = 0;
    for (const auto &p : pictures)
        for (int n : {1, 2, 6}) { // black, white and dark blue labels, links two colours far apart
            ASSERT_TRUE(p.picture.save(paths.programFile(QStringLiteral("Skin%1.skn").arg(n)), "PNG"));
            const std::vector<QWidget *> windows = openWindows(n);
            double least = 21;
            const auto before = failures.str().size();
            measure(n, windows, failures, measured, least);
            if (failures.str().size() != before) failures << "  (on " << p.what << ")\n";
            closeWindows(windows);
        }
    EXPECT_GT(measured, 9 * 30);
    EXPECT_EQ(failures.str(), "");
}

} // namespace
