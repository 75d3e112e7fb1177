// The plates a window lays behind its texts: only where the picture does not
// carry a text, readable, even, alike for texts of one colour, in the
// picture's own hue.

#include "window/TextPlates.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using text_plates::Plate;
using text_plates::Text;

QImage even(QColor c) {
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(c);
    return picture;
}

double leastOf(const Plate &p, const QList<QColor> &inks) {
    double least = 21;
    for (const QColor &ink : inks) least = std::min(least, contrast::ratio(p.colour, ink));
    return least;
}

TEST(TextPlates, OnlyWhereThePictureDoesNotCarryTheText) {
    const QColor paleGreen(200, 250, 190), midGreen(0, 192, 0);
    const struct {
        const char *what;
        QImage picture;
        QList<QColor> inks;
        bool plate;
    } cases[] = {
        {"black on pale green", even(paleGreen), {Qt::black}, false},
        {"green title on pale green", even(paleGreen), {midGreen}, true},
        {"white on pale green", even(paleGreen), {Qt::white}, true},
        {"white on night blue", even(QColor(20, 20, 40)), {Qt::white}, false},
        {"a link one of whose colours the picture carries", even(paleGreen), {Qt::black, Qt::white}, true},
    };
    for (const auto &c : cases) {
        const auto plates = text_plates::platesFor(c.picture, 1, Qt::gray, {{QRect(20, 20, 80, 12), c.inks, 14}});
        ASSERT_EQ(plates.size(), c.plate ? 1u : 0u) << c.what;
        if (!c.plate) continue;
        EXPECT_TRUE(plates[0].rect.contains(QRectF(20, 20, 80, 12))) << c.what;
        EXPECT_GE(leastOf(plates[0], c.inks), c.inks.size() == 1 ? text_plates::kComfortable : 3.0) << c.what;
    }
}

TEST(TextPlates, KeepThePicturesHue) {
    // A light text on a pale red picture: a deep red plate, not a grey one.
    const auto plates =
        text_plates::platesFor(even(QColor(255, 220, 215)), 1, Qt::gray, {{QRect(10, 10, 50, 12), {QColor(255, 230, 230)}, 14}});
    ASSERT_EQ(plates.size(), 1u);
    const QColor c = plates[0].colour;
    EXPECT_GT(c.red(), c.green() + 10);
    EXPECT_GT(c.red(), c.blue() + 10);
}

TEST(TextPlates, TextsOfOneColourShareOnePlateColourAndCloseOnesOnePlate) {
    // A picture dark on the left, light on the right; three captions in one
    // colour, two of them one above the other.
    QImage picture(300, 100, QImage::Format_RGB32);
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y) picture.setPixelColor(x, y, QColor::fromHsv(120, 60, 120 + x / 3));
    const QColor caption(0, 200, 0);
    const std::vector<Text> texts{{QRect(10, 10, 40, 12), {caption}, 14},
                                  {QRect(10, 26, 40, 12), {caption}, 14},
                                  {QRect(220, 60, 40, 12), {caption}, 14},
                                  {QRect(100, 60, 40, 12), {Qt::black}, 14}};
    const auto plates = text_plates::platesFor(picture, 1, Qt::gray, texts);
    ASSERT_EQ(plates.size(), 2u);
    EXPECT_EQ(plates[0].colour, plates[1].colour);
    EXPECT_TRUE(plates[0].rect.contains(QRectF(10, 10, 40, 28)));
    EXPECT_TRUE(plates[1].rect.contains(QRectF(220, 60, 40, 12)));
}

TEST(TextPlates, WhereThePictureEndsTheFillCounts) {
    // A small picture: the text beyond it stands on the fill colour.
    const auto onFill = text_plates::platesFor(even(Qt::white).copy(0, 0, 10, 10), 1, QColor(20, 20, 20),
                                               {{QRect(40, 40, 60, 12), {Qt::white}, 14}});
    EXPECT_TRUE(onFill.empty());
    const auto onPicture = text_plates::platesFor(even(Qt::white), 1, QColor(20, 20, 20), {{QRect(40, 40, 60, 12), {Qt::white}, 14}});
    EXPECT_EQ(onPicture.size(), 1u);
}

} // namespace
