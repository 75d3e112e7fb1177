/*
 * Finds a lost code by letting Decoding run its F3 path with a chooser instead of a typed code.
 * The chooser has zk::guessCodes rank codes of the current method on the coded input, shows up to
 * five in a list and returns the chosen code's text. Returning nothing, for no candidate, Escape
 * or a bad row, stops the decoding.
 */
#include "coding/CodeSearch.h"

#include "textbox/Cp1250Text.h"
#include "window/MainWindow.h"
#include "coding/Decoding.h"
#include "core/code_guess.h"
#include "platform/Platform.h"

#include <QString>

namespace {

// Passed to the guesser as the largest number of candidates to rank and list.
constexpr std::size_t kCodesShown = 5;

QString title() { return QStringLiteral("Nájsť zabudnutý kód"); }

} // namespace

CodeSearch::CodeSearch(const AppContext &context, Decoding &decoding, QAction *item)
    : QObject(&context.form), m_ctx(context), m_decoding(decoding) {
    m_ctx.form.onClick(item, [this] { mnuNajstKod_Click(); });
}

void CodeSearch::mnuNajstKod_Click() {
    // The chooser gets the input as Decoding prepared it: its bytes, method and whether the simple
    // pass is used.
    m_decoding.decodeWithChosenCode([this](const Decoding::CodedInput &input) -> std::optional<QString> {
        const auto best = zk::guessCodes(input.text, {.method = input.ascii ? zk::CodingMethod::Ascii
                                                                            : zk::CodingMethod::Xor,
                                                      .simplePass = input.simplePass,
                                                      .count = kCodesShown});
        // With no candidate at all the user is told so and nothing is decoded.
        if (best.empty()) {
            m_ctx.platform.messageBox(QStringLiteral("Tento text nedekóduje žiadny kód."), MessageIcon::Information,
                                      title());
            return std::nullopt;
        }
        ListChoiceRequest request;
        request.title = title();
        request.prompt = QStringLiteral("Kódy, s ktorými výsledok najviac pripomína text, od najlepšieho:");
        request.headers = {QStringLiteral("Kód"), QStringLiteral("Istota"), QStringLiteral("Začiatok textu")};
        request.acceptText = QStringLiteral("&Dekódovať");
        // One row per candidate: its code text, a word for its certainty and the first line of the
        // text it decodes to, each turned from code page bytes to QString.
        for (const zk::GuessedCode &g : best)
            request.rows.push_back({fromBytes(g.codeText), fromBytes(zk::certaintyWord(g.certainty)),
                                    fromBytes(zk::firstLine(g.text))});
        const auto row = m_ctx.platform.chooseFromList(request);
        // A negative or too-large row index is treated like a cancel rather than read past the end
        // of `best`.
        if (!row || *row < 0 || static_cast<std::size_t>(*row) >= best.size()) return std::nullopt;
        // The code is handed back as text, as if typed, so decoding reads it the same way as a
        // typed code.
        return fromBytes(best[static_cast<std::size_t>(*row)].codeText);
    });
}
