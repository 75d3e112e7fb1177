#include "files/FileMessages.h"

#include "platform/Platform.h"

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
