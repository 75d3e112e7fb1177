#include "files/LastFileLine.h"

#include "textbox/Cp1250Text.h"
#include "core/numbers.h"

#include <QFileInfo>
#include <QLocale>

QString kilobytes(qint64 bytes) {
    return fromBytes(zk::formatKilobytes(bytes, toBytes(QLocale().groupSeparator())));
}

QString lastFileLine(const QString &path) {
    return QStringLiteral("Posledný súbor: ") + path + QStringLiteral(" (") + kilobytes(QFileInfo(path).size()) +
           QStringLiteral(" kB)");
}
