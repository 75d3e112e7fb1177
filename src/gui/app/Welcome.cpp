#include "app/Welcome.h"

#include "app/Cp1250Text.h"

#include <QDate>
#include <QLocale>

std::string welcomeText() {
    return toBytes(QStringLiteral("Dnes je: ") + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) +
                   QStringLiteral("\r\nVítaj v programe Zakrutnik. Sem napíš to, čo chceš zakódovať..."));
}
