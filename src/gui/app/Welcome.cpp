/*
 * Builds the startup greeting from today's short date and a fixed invitation, converted to code
 * page bytes.
 */
#include "app/Welcome.h"

#include "textbox/Cp1250Text.h"
#include "desktop/DateTexts.h"

#include <QDate>

std::string welcomeText() {
    return toBytes(QStringLiteral("Dnes je: ") + shortDate(QDate::currentDate()) +
                   QStringLiteral("\r\nVítaj v programe Zakrutnik. Sem napíš to, čo chceš zakódovať..."));
}
