#include "coding/CodedFile.h"

#include "app/Cp1250Text.h"
#include "core/numbers.h"

#include <QFileInfo>
#include <QLocale>

namespace codedfile {

QString filter() {
    return QStringLiteral(
        "Textové súbory (*.txt)|*.txt|Záznamové súbory (*.log)|*.log|Kódované súbory (*.kod)|*.kod");
}

QString lastFileLine(const QString &path) {
    const std::string kilobytes = zk::formatKilobytes(QFileInfo(path).size(), toBytes(QLocale().groupSeparator()));
    return QStringLiteral("Posledný súbor: ") + path + QStringLiteral(" (") + fromBytes(kilobytes) +
           QStringLiteral(" kB)");
}

} // namespace codedfile
