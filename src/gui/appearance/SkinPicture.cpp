#include "appearance/SkinPicture.h"

#include "appearance/QoiImage.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace {

// The picture in a file, whatever its name says: QOI (the program's own
// pictures) through the fast decoder, anything else through Qt's readers.
QImage readPicture(const QString &path, QSize shown) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && qoi::looksLikeQoi(file.peek(4)))
        return qoi::decode(file.readAll(), shown.isValid() ? shown.height() : -1);
    file.close();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

} // namespace

SkinPicture::Decoded SkinPicture::decode(const QString &path, QSize shown) {
    Decoded result;
    if (!QFileInfo(path).isFile()) return result;
    result.image = readPicture(path, shown);
    result.outcome = result.image.isNull() ? Outcome::Unreadable : Outcome::Loaded;
    return result;
}

SkinPicture SkinPicture::fromDecoded(const Decoded &decoded) {
    SkinPicture result;
    result.outcome = decoded.outcome;
    if (decoded.outcome == Outcome::Loaded) result.picture = QPixmap::fromImage(decoded.image);
    return result;
}

SkinPicture SkinPicture::load(const QString &path, QSize shown) { return fromDecoded(decode(path, shown)); }
