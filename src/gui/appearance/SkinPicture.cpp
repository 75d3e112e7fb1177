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

SkinPicture SkinPicture::load(const QString &path, QSize shown) {
    SkinPicture result;
    if (!QFileInfo(path).isFile()) return result;
    const QImage image = readPicture(path, shown);
    if (image.isNull()) {
        result.outcome = Outcome::Unreadable;
        return result;
    }
    result.outcome = Outcome::Loaded;
    result.picture = QPixmap::fromImage(image);
    return result;
}
