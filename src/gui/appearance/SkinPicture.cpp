#include "appearance/SkinPicture.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

SkinPicture SkinPicture::load(const QString &path) {
    SkinPicture result;
    if (!QFileInfo(path).isFile()) return result;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        result.outcome = Outcome::Unreadable;
        return result;
    }
    result.outcome = Outcome::Loaded;
    result.picture = QPixmap::fromImage(image);
    return result;
}
