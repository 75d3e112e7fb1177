/*
 * Builds status-line text from the coding method, a method prefix followed by the typed code or
 * the plain-text word, and writes it to the form.
 */
#include "coding/StatusLine.h"

#include "window/MainWindow.h"

namespace status_line {

QString prefix(CodingState::Method method) {
    return method == CodingState::Method::Xor ? QStringLiteral("Xor kód: ") : QStringLiteral("ASCII kód: ");
}

QString plain(CodingState::Method method) { return prefix(method) + QStringLiteral("nezakódované"); }

void showPlain(MainWindow &form, const CodingState &coding) {
    // With no method chosen, the status line keeps whatever it showed before; it is not cleared.
    if (coding.method() != CodingState::Method::None) form.setStatus(plain(coding.method()));
}

void showCode(MainWindow &form, const CodingState &coding) {
    form.setStatus(prefix(coding.method()) + coding.typedCode());
}

} // namespace status_line
