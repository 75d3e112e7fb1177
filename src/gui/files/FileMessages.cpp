/*
 * Shows the program's file warnings and questions through Platform's message boxes, in Slovak.
 * Paths in the save and open warnings pass through shownFileName. Counts and characters go through
 * characterCount and unicodeName, so every message words them alike. The ask functions return
 * askYesNo's answer, and each is asked with defaultYes false.
 */
#include "files/FileMessages.h"

#include "files/FileRefusals.h"

#include "textbox/Cp1250Text.h"
#include "core/numbers.h"
#include "platform/Platform.h"

#include <QLocale>

// Both warnings put the reason in brackets after the file's shown name.
void warnNotSaved(Platform &platform, const QString &path, const QString &reason) {
    platform.messageBox(QStringLiteral("Súbor sa nepodarilo uložiť: ") + shownFileName(path) + QStringLiteral(" (") +
                            reason + QLatin1Char(')'),
                        MessageIcon::Warning, QStringLiteral("Súbor nebol uložený"));
}

void warnNotOpened(Platform &platform, const QString &path, const QString &reason) {
    platform.messageBox(QStringLiteral("Súbor sa nepodarilo otvoriť: ") + shownFileName(path) + QStringLiteral(" (") +
                            reason + QLatin1Char(')'),
                        MessageIcon::Warning, QStringLiteral("Súbor nebol otvorený"));
}

void warnFileTooLarge(Platform &platform, qint64 size) {
    // The size is grouped with the current locale's group separator, which is converted to bytes
    // for zk::formatGrouped.
    const std::string grouped = zk::formatGrouped(size, toBytes(QLocale().groupSeparator()));
    platform.messageBox(QStringLiteral("Súbor zaberá viac ako 32766 bajtov presne: ") + fromBytes(grouped) +
                            QStringLiteral(" bajtov. A preto ho nie je možné otvoriť!"),
                        MessageIcon::Warning, QStringLiteral("Súbor zaberá viac ako 32 kB"));
}

void warnTextBoxFull(Platform &platform) {
    platform.messageBox(QStringLiteral("Viac ako 32766 znakov nie je možné napísať!"), MessageIcon::Warning,
                        QStringLiteral("Textbox je zaplnený"));
}

// Slovak plural forms: 1 gives "1 znak", 2 to 4 give e.g. "3 znaky", and 0 or 5 and more give e.g.
// "12 znakov".
QString characterCount(std::size_t count) {
    const QString n = QString::number(count);
    if (count == 1) return n + QStringLiteral(" znak");
    if (count >= 2 && count <= 4) return n + QStringLiteral(" znaky");
    return n + QStringLiteral(" znakov");
}

namespace {
// Upper-case hex padded to at least four digits: 0xE9 gives U+00E9, and 0x1F600 gives U+1F600.
QString unicodeName(char32_t c) {
    return QStringLiteral("U+") + QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}
} // namespace

bool askOpenWithUnknownCharacters(Platform &platform, std::size_t count, char32_t first) {
    // The first unknown character is shown quoted, followed by its code point in brackets.
    const QString shown = QStringLiteral("„") + QString::fromUcs4(&first, 1) + QStringLiteral("“ (") +
                          unicodeName(first) + QLatin1Char(')');
    // A single character is named in the singular. Any other count is spelled out by
    // characterCount, and only the first character is named.
    const QString text =
        count == 1 ? QStringLiteral("Súbor obsahuje 1 znak, ktorý kódová stránka 1250 nepozná: ") + shown +
                         QStringLiteral(". V texte by sa zmenil na „?“ a po uložení by sa stratil. Otvoriť ho aj tak?")
                   : QStringLiteral("Súbor obsahuje ") + characterCount(count) +
                         QStringLiteral(", ktoré kódová stránka 1250 nepozná, prvý z nich je ") + shown +
                         QStringLiteral(". V texte by sa zmenili na „?“ a po uložení by sa stratili. Otvoriť ho aj "
                                        "tak?");
    return platform.askYesNo(text, MessageIcon::Warning, QStringLiteral("Neznáme znaky"), /*defaultYes=*/false);
}

bool askOpenNonText(Platform &platform) {
    return platform.askYesNo(QStringLiteral("Súbor asi nie je text. Otvoriť ho aj tak?"), MessageIcon::Warning,
                             QStringLiteral("Súbor nie je text"), /*defaultYes=*/false);
}

// formName names the chosen encoding, and the message points to the file-encoding menu for another
// choice.
void warnCharacterNotInForm(Platform &platform, const QString &formName, char32_t character) {
    platform.messageBox(QStringLiteral("Text obsahuje znak „") + QString::fromUcs4(&character, 1) +
                            QStringLiteral("“ (") + unicodeName(character) + QStringLiteral("), ktorý kódovanie ") +
                            formName +
                            QStringLiteral(" nepozná. Zvoľ iné kódovanie v ponuke Súbor > Kódovanie súboru, "
                                           "napríklad UTF-8, a ulož text znova."),
                        MessageIcon::Warning, QStringLiteral("Súbor nebol uložený"));
}

// An information box, not a question: only the count is reported.
void tellPastedUnknownCharacters(Platform &platform, std::size_t count) {
    const QString text = count == 1 ? QStringLiteral("Vložený text obsahoval 1 znak, ktorý kódová stránka 1250 "
                                                     "nepozná. Zmenil sa na „?“.")
                                    : QStringLiteral("Vložený text obsahoval ") + characterCount(count) +
                                          QStringLiteral(", ktoré kódová stránka 1250 nepozná. Zmenili sa na „?“.");
    platform.messageBox(text, MessageIcon::Information, QStringLiteral("Neznáme znaky"));
}

bool askOverwriteChanged(Platform &platform, const QString &path) {
    return platform.askYesNo(QStringLiteral("Súbor ") + path +
                                 QStringLiteral(" sa od posledného uloženia zmenil na disku (zmenil ho iný program). "
                                                "Prepísať ho týmto textom?"),
                             MessageIcon::Warning, QStringLiteral("Súbor sa zmenil"), /*defaultYes=*/false);
}
