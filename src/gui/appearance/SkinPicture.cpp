/*
 * Reads a skin file whole, capped at kLargestFile, and turns its bytes into an image, choosing the
 * QOI decoder or Qt's readers from the content. decode() sorts failures into NotFound and
 * Unreadable. fromDecoded() makes a pixmap only for a Loaded result, and load() chains the two.
 */
#include "appearance/SkinPicture.h"

#include "appearance/QoiImage.h"
#include "files/TextFiles.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cerrno>

namespace {

// The picture in the bytes, whatever the file's name says: QOI (the
// program's own pictures) through the fast decoder, anything else through
// Qt's readers.
QImage decodePicture(const QByteArray &bytes, QSize shown) {
    // A default QSize is invalid, so without `shown` the whole QOI picture is decoded; with it,
    // only the first shown.height() lines are.
    if (qoi::looksLikeQoi(bytes)) return qoi::decode(bytes, shown.isValid() ? shown.height() : -1);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

} // namespace

SkinPicture::Decoded SkinPicture::decode(const QString &path, QSize shown) {
    Decoded result;
    const ReadOutcome read = readTextFile(path, kLargestFile);
    if (!read.text) {
        // These errors mean the path names no file, so the result stays NotFound with an empty
        // reason.
        if (read.error == ENOENT || read.error == ENOTDIR || read.error == EISDIR) return result;
        result.outcome = Outcome::Unreadable;
        result.reason = read.reason;
        return result;
    }
    const std::string &bytes = *read.text;
    // fromRawData borrows the string's bytes without copying; `read` lives to the end of the
    // method, longer than the decoding needs them.
    result.image = decodePicture(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), shown);
    // A null image leaves `reason` empty, which marks a file that was read but is no picture.
    result.outcome = result.image.isNull() ? Outcome::Unreadable : Outcome::Loaded;
    return result;
}

SkinPicture SkinPicture::fromDecoded(const Decoded &decoded) {
    SkinPicture result;
    result.outcome = decoded.outcome;
    result.reason = decoded.reason;
    if (decoded.outcome == Outcome::Loaded) result.picture = QPixmap::fromImage(decoded.image);
    return result;
}

SkinPicture SkinPicture::load(const QString &path, QSize shown) { return fromDecoded(decode(path, shown)); }
