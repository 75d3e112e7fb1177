#include "coding/StatusLine.h"

#include "app/Form1.h"

namespace status_line {

QString prefix(CodingState::Method method) {
    return method == CodingState::Method::Xor ? QStringLiteral("Xor kód: ") : QStringLiteral("ASCII kód: ");
}

QString plain(CodingState::Method method) { return prefix(method) + QStringLiteral("nezakódované"); }

void showPlain(Form1 &form, const CodingState &coding) {
    if (coding.method() != CodingState::Method::None) form.setStatus(plain(coding.method()));
}

void showCode(Form1 &form, const CodingState &coding) {
    form.setStatus(prefix(coding.method()) + coding.cislo_kodu());
}

} // namespace status_line
