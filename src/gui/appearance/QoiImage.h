#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

// The "Quite OK Image" format (QOI): lossless like PNG, a few times larger,
// but decoded in a fraction of PNG's time. The skin pictures ship in it, so
// that start-up does not wait for a PNG decoder; pictures in any other
// format still load through Qt's readers.
namespace qoi {

// The bytes begin like a QOI picture.
bool looksLikeQoi(QByteArrayView bytes);

// The picture, or a null image when the bytes are no complete QOI picture
// (bad header, cut short, larger than the program accepts). With `lines`,
// only the picture's first lines (at most that many) are decoded and kept.
QImage decode(QByteArrayView bytes, int lines = -1);

// The picture in QOI form; with an alpha channel only when the image has one.
QByteArray encode(const QImage &image);

} // namespace qoi
