#include "files/FileMessages.h"

#include "app/Cp1250Text.h"
#include "core/numbers.h"
#include "platform/Platform.h"

#include <QLocale>

void warnNotSaved(Platform &platform, const QString &path, const QString &reason) {
    platform.messageBox(QStringLiteral("Súbor sa nepodarilo uložiť: ") + path + QStringLiteral(" (") + reason +
                            QLatin1Char(')'),
                        MessageIcon::Warning, QStringLiteral("Súbor nebol uložený"));
}

void warnNotOpened(Platform &platform, const QString &path, const QString &reason) {
    platform.messageBox(QStringLiteral("Súbor sa nepodarilo otvoriť: ") + path + QStringLiteral(" (") + reason +
                            QLatin1Char(')'),
                        MessageIcon::Warning, QStringLiteral("Súbor nebol otvorený"));
}

void warnFileTooLarge(Platform &platform, qint64 size) {
    const std::string grouped = zk::formatGrouped(size, toBytes(QLocale().groupSeparator()));
    platform.messageBox(QStringLiteral("Súbor zaberá viac ako 32766 bajtov presne: ") + fromBytes(grouped) +
                            QStringLiteral(" bajtov. A preto ho nie je možné otvoriť!"),
                        MessageIcon::Warning, QStringLiteral("Súbor zaberá viac ako 32 kB"));
}

void warnTextBoxFull(Platform &platform) {
    platform.messageBox(QStringLiteral("Viac ako 32766 znakov nie je možné napísať!"), MessageIcon::Warning,
                        QStringLiteral("Textbox je zaplnený"));
}
