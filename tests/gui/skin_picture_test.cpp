// The skin pictures' loader: the program's own QOI pictures and any picture
// Qt reads, whatever the file is called.

#include "appearance/QoiImage.h"
#include "appearance/SkinPicture.h"
#include "appearance/SkinPreload.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <utility>

namespace {

// Smooth areas, runs, repeated colours and jumps of every size, so that every
// kind of step of the format is used.
QImage testPicture(QImage::Format format, int width = 97, int height = 61) {
    QImage image(width, height, format);
    std::mt19937 rng(1250);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int r = (x * 3 + y) & 0xFF, g = (y * 5) & 0xFF, b = (x ^ y) & 0xFF;
            if (x > 40 && x < 60) r = g = b = 200;                  // runs, longer than 62 across rows
            if ((x + y) % 17 == 0) r = int(rng() & 0xFF);          // jumps
            if (y % 9 == 0 && x % 4 == 0) { r = 10; g = 20; b = 30; } // a colour seen again
            const int a = format == QImage::Format_ARGB32 ? int((x * 7 + y) & 0xFF) : 255;
            image.setPixel(x, y, qRgba(r, g, b, a));
        }
    }
    return image;
}

TEST(QoiImage, DecodesWhatItEncodedPixelForPixel) {
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        const QImage original = testPicture(format);
        const QByteArray coded = qoi::encode(original);
        ASSERT_TRUE(qoi::looksLikeQoi(coded));
        const QImage decoded = qoi::decode(coded);
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded.format(), format);
        EXPECT_EQ(decoded, original) << "format " << int(format);
    }
    // Only the lines a window shows: the same lines as the whole picture's.
    const QImage original = testPicture(QImage::Format_RGB32);
    const QImage top = qoi::decode(qoi::encode(original), 20);
    EXPECT_EQ(top, original.copy(0, 0, original.width(), 20));
    EXPECT_EQ(qoi::decode(qoi::encode(original), 1000), original);
    const QImage onePixel = testPicture(QImage::Format_RGB32, 1, 1);
    EXPECT_EQ(qoi::decode(qoi::encode(onePixel)), onePixel);
}

TEST(QoiImage, ABrokenPictureIsNoPicture) {
    const QByteArray coded = qoi::encode(testPicture(QImage::Format_ARGB32, 13, 7));
    // Cut anywhere before its last pixel.
    const qsizetype endMarker = 8;
    for (qsizetype n = 0; n < coded.size() - endMarker; ++n)
        EXPECT_TRUE(qoi::decode(coded.first(n)).isNull()) << "cut to " << n << " bytes";
    const auto withByte = [&](int at, char value) {
        QByteArray changed = coded;
        changed[at] = value;
        return changed;
    };
    EXPECT_TRUE(qoi::decode(withByte(12, 5)).isNull());                  // channels
    EXPECT_TRUE(qoi::decode(QByteArray(coded).replace(4, 4, QByteArray(4, '\0'))).isNull()); // width 0
    EXPECT_TRUE(qoi::decode(withByte(8, char(0x7F))).isNull());          // a height in the billions
    EXPECT_TRUE(qoi::decode(withByte(0, 'Q')).isNull());                 // no QOI at all
}

class SkinPictureLoad : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString write(const QString &name, const QByteArray &bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(SkinPictureLoad, ReadsQoiAndOtherPicturesWhateverTheirName) {
    const QImage picture = testPicture(QImage::Format_RGB32);
    const SkinPicture qoiSkin = SkinPicture::load(write(QStringLiteral("Skin1.skn"), qoi::encode(picture)));
    ASSERT_TRUE(qoiSkin.loaded());
    EXPECT_EQ(qoiSkin.picture.toImage().convertToFormat(QImage::Format_RGB32), picture);

    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("Skin2.skn")), "PNG"));
    const SkinPicture pngSkin = SkinPicture::load(dir.filePath(QStringLiteral("Skin2.skn")));
    ASSERT_TRUE(pngSkin.loaded());
    EXPECT_EQ(pngSkin.picture.toImage().convertToFormat(QImage::Format_RGB32), picture);
}

TEST_F(SkinPictureLoad, ABrokenFileIsUnreadableAndNoFileIsNotFound) {
    QByteArray cut = qoi::encode(testPicture(QImage::Format_RGB32));
    cut.chop(100);
    EXPECT_EQ(SkinPicture::load(write(QStringLiteral("cut.skn"), cut)).outcome, SkinPicture::Outcome::Unreadable);
    EXPECT_EQ(SkinPicture::load(write(QStringLiteral("text.skn"), "no picture")).outcome,
              SkinPicture::Outcome::Unreadable);
    EXPECT_EQ(SkinPicture::load(dir.filePath(QStringLiteral("none.skn"))).outcome, SkinPicture::Outcome::NotFound);
    EXPECT_EQ(SkinPicture::load(dir.path()).outcome, SkinPicture::Outcome::NotFound);
}

// Start-up's picture decoded on a second thread is the one the skin command
// gets, once, and only for the same file and size.
TEST_F(SkinPictureLoad, APreloadedPictureIsTakenOnceForItsOwnFileAndSize) {
    const QImage picture = testPicture(QImage::Format_RGB32);
    const QString path = write(QStringLiteral("Skin1.skn"), qoi::encode(picture));
    const QSize shown(97, 20);
    {
        SkinPreload preload;
        preload.start(path, shown);
        const std::optional<SkinPicture> taken = preload.take(path, shown);
        ASSERT_TRUE(taken && taken->loaded());
        EXPECT_EQ(taken->picture.toImage().convertToFormat(QImage::Format_RGB32), picture.copy(0, 0, 97, 20));
        EXPECT_FALSE(preload.take(path, shown)); // taken already
    }
    const std::pair<QString, QSize> others[] = {{path, QSize(97, 30)}, {dir.filePath(QStringLiteral("Skin2.skn")), shown}};
    for (const auto &[otherPath, otherSize] : others) {
        SkinPreload preload;
        preload.start(path, shown);
        EXPECT_FALSE(preload.take(otherPath, otherSize));
    }
    SkinPreload missing;
    missing.start(dir.filePath(QStringLiteral("none.skn")), shown);
    const std::optional<SkinPicture> notFound = missing.take(dir.filePath(QStringLiteral("none.skn")), shown);
    ASSERT_TRUE(notFound);
    EXPECT_EQ(notFound->outcome, SkinPicture::Outcome::NotFound);
}

// The nine pictures beside the program: QOI, each the size the skins were painted at.
TEST(ShippedSkins, AreQoiPicturesOfTheirFullSize) {
    const QDir programDir(QFileInfo(QString::fromUtf8(ZK_PROGRAM_PATH)).absolutePath());
    for (int n = 1; n <= 9; ++n) {
        const QString path = programDir.filePath(QStringLiteral("Skin%1.skn").arg(n));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(qoi::looksLikeQoi(bytes)) << path.toStdString();
        EXPECT_EQ(qoi::decode(bytes).size(), QSize(1000, 760)) << path.toStdString();
    }
}

} // namespace
