/*
 * Asks for the code at an input box, stores the typed text as the code in force and sorts the
 * answer into cancelled, refused or accepted with its value. The prompt texts depend on the
 * purpose and on whether the code is an ASCII one. Nothing is shown on refusal; sayCodeRefused is
 * called separately once the caller has put back what it changed. Entries are read with the
 * decimal separator SettingsStore gives, so "1,5" and "1.5" may read differently from one setting
 * to another.
 */
#include "coding/CodePrompt.h"

#include "textbox/Cp1250Text.h"
#include "settings/SettingsStore.h"
#include "core/ascii_coder.h"
#include "core/numbers.h"
#include "core/xor_coder.h"
#include "platform/Platform.h"

namespace {

struct PromptTexts {
    QString prompt;
    QString title;
};

// Encoding and automatic coding add a hint for ASCII codes: small codes keep
// the coded text readable as text.
PromptTexts textsFor(CodePurpose purpose, bool ascii) {
    // AutoCode returns the ASCII texts whatever `ascii` says, since automatic coding is ASCII
    // only.
    switch (purpose) {
    case CodePurpose::AutoCode:
        return {QStringLiteral("Napíš ASCII kód (číslo 255 až -255) na automatické kódovanie:\r\rOdporúčam dávať "
                               "čísla v rozpätí 10 až -20."),
                QStringLiteral("ASCII kód na automatické kódovanie")};
    case CodePurpose::Encode:
        if (ascii)
            return {QStringLiteral("Napíš ASCII kód (číslo 255 až -255) na zakódovanie:\r\rOdporúčam dávať čísla v "
                                   "rozpätí 10 až -20."),
                    QStringLiteral("ASCII kód na zakódovanie textu")};
        return {QStringLiteral("Napíš Xor kód (číslo 500 až -500) na zakódovanie:"),
                QStringLiteral("Xor kód na zakódovanie textu")};
    case CodePurpose::Decode:
        if (ascii)
            return {QStringLiteral("Napíš ASCII kód (číslo 255 až -255) na dekódovanie:"),
                    QStringLiteral("ASCII kód na dekódovanie textu")};
        return {QStringLiteral("Napíš Xor kód (číslo 500 až -500) na dekódovanie:"),
                QStringLiteral("Xor kód na dekódovanie textu")};
    }
    // A value outside the three purposes gets empty prompt and title.
    return {};
}

} // namespace

CodeAnswer askCode(Platform &platform, CodingState &coding, CodePurpose purpose, CodingState::Method method) {
    // Any method but Xor counts as ASCII, so Method::None still asks for an ASCII code; for
    // example Decode with Xor gives false and the Xor texts.
    const bool ascii = purpose == CodePurpose::AutoCode || method != CodingState::Method::Xor;
    const PromptTexts texts = textsFor(purpose, ascii);
    const QString entry = platform.inputBox(texts.prompt, texts.title);
    // Stored before the empty check, so Cancel leaves an empty code in force.
    coding.setCode(entry);
    if (entry.isEmpty()) return {CodeAnswer::Kind::Cancelled};
    // An entry that is not a number at all is refused like one out of range.
    const auto code = readCode(entry);
    if (!code) return {CodeAnswer::Kind::Refused};
    // Decode takes any number; Encode and AutoCode must be in range for their coder.
    const bool inRange = purpose == CodePurpose::Decode || (ascii ? zk::isValidAsciiCode(*code) : zk::isValidXorCode(*code));
    if (!inRange) return {CodeAnswer::Kind::Refused};
    return {CodeAnswer::Kind::Accepted, *code};
}

void sayCodeRefused(Platform &platform, CodingState::Method method) {
    // Method::None falls into the ASCII message.
    platform.messageBox(method == CodingState::Method::Xor ? QStringLiteral("Neplatný Xor kód!")
                                                           : QStringLiteral("Neplatný ASCII kód!"),
                        MessageIcon::Warning, QStringLiteral("Neplatný kód"));
}

std::optional<double> readCode(const QString &typed) {
    return zk::parseNumber(toBytes(typed), SettingsStore::decimalSeparator());
}
