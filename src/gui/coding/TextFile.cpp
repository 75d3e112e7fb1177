#include "coding/TextFile.h"

#include <QSaveFile>

bool writeTextFile(const QString &path, std::string_view text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size || file.write("\r\n", 2) != 2) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
