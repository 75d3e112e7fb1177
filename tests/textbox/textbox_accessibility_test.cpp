// The box as a screen reader reads it: its accessible text answers every
// question Qt's own plain text box answers, at every offset and at once.

#include "Watchdog.h"
#include "textbox/TextBox.h"

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One answer of an accessible text interface: the text and its [start, end) range. The defaulted
// == compares all three, so a wrong range fails even when the text matches.
struct Answer {
    int start = 0;
    int end = 0;
    QString text;
    bool operator==(const Answer &) const = default;
};

// Lets gtest print an Answer in a failure as its half-open range and quoted text.
std::ostream &operator<<(std::ostream &out, const Answer &a) {
    return out << '[' << a.start << ", " << a.end << ") \"" << a.text.toStdString() << '"';
}

// Names a boundary type in failure messages. "?" covers any value the switch does not list.
const char *nameOf(QAccessible::TextBoundaryType type) {
    switch (type) {
    case QAccessible::CharBoundary: return "char";
    case QAccessible::WordBoundary: return "word";
    case QAccessible::SentenceBoundary: return "sentence";
    case QAccessible::ParagraphBoundary: return "paragraph";
    case QAccessible::LineBoundary: return "line";
    case QAccessible::NoBoundary: return "whole";
    }
    return "?";
}

enum class Ask { At, Before, After };

// Sends one of the three queries to the interface; the interface fills in start and end.
Answer ask(QAccessibleTextInterface *text, Ask which, int offset, QAccessible::TextBoundaryType type) {
    Answer a;
    switch (which) {
    case Ask::At: a.text = text->textAtOffset(offset, type, &a.start, &a.end); break;
    case Ask::Before: a.text = text->textBeforeOffset(offset, type, &a.start, &a.end); break;
    case Ask::After: a.text = text->textAfterOffset(offset, type, &a.start, &a.end); break;
    }
    return a;
}

// A screen full of Slovak sentences, some lines long, some empty.
std::string fullBox() {
    std::string text;
    // Covers an empty line, tabs, blanks at both ends of a line, several sentence marks and
    // quotes, all given as bytes.
    const std::string lines[] = {
        "Dnes je: 13. 12. 2026", "V\xED" "taj v programe Zakrutnik. Sem nap\xED\x9A to, \xE8o chce\x9A zak\xF3" "dova\x9D...",
        "", "Prv\xE1 veta. Druh\xE1 veta? Tretia!  \xA0 \x8Atvrt\xE1 (v z\xE1tvork\xE1" "ch), a \"\xFA" "vodzovky\".",
        "\t\tOdsaden\xFD riadok;\tst\xF4pec:\x96 poml\xE8ka", "  medzery na za\xE8iatku a na konci  "};
    // Four rounds of six lines, each ending in CR LF, gives 24 lines.
    for (int round = 0; round < 4; ++round)
        for (const std::string &line : lines) text += line + "\r\n";
    return text;
}

class TextBoxAccessibilityTest : public ::testing::Test {
protected:
    TextBox box;
    QPlainTextEdit reference; // Qt's own box, the same text, font and size

    // NoWrap keeps Qt's box from breaking a long line into several, which would change its line
    // answers. Both widgets get the same size and are shown so each has a layout.
    void SetUp() override {
        reference.setLineWrapMode(QPlainTextEdit::NoWrap);
        reference.setFont(box.font());
        for (QWidget *w : {static_cast<QWidget *>(&box), static_cast<QWidget *>(&reference)}) {
            w->resize(400, 300);
            w->show();
        }
    }
    // Qt's box is given the box's own converted text, so both hold the same characters.
    void setText(const std::string &bytes) {
        box.setText(bytes);
        reference.setPlainText(box.toPlainText());
    }
    // Returns null when the widget has no accessible interface or that interface has no text part.
    static QAccessibleTextInterface *textOf(QWidget *w) {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        return i ? i->textInterface() : nullptr;
    }
};

TEST_F(TextBoxAccessibilityTest, EveryBoundaryAtEveryOffsetAnswersAtOnceAsQtsOwnBox) {
    const std::vector<std::pair<const char *, std::string>> texts = {
        {"empty", ""},
        {"one word", "slovo"},
        {"trailing blanks", "slovo   "},
        {"a line break at the end", "dve slov\xE1\r\n"},
        {"coded text with control codes", std::string("\x01" "Ab\x1F#\x7F  x\r\n\x81y\rz\n\x00" "q.\x90", 19)},
        {"a coded word, no blanks", "Ufx`8mwo|*,q;"},
        {"a full box", fullBox()},
    };
    // NoBoundary asks for the whole text, printed as "whole".
    const QAccessible::TextBoundaryType types[] = {QAccessible::CharBoundary,      QAccessible::WordBoundary,
                                                   QAccessible::SentenceBoundary,  QAccessible::ParagraphBoundary,
                                                   QAccessible::LineBoundary,      QAccessible::NoBoundary};
    // Qt's box, asked for the item before its first one, warns of a position
    // out of range; that is its answer, not a fault.
    static QtMessageHandler previous = nullptr;
    // `previous` is static because a captureless lambda is needed as a handler. Only the
    // out-of-range warning is dropped; every other message goes on to the earlier handler.
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (!message.startsWith(QLatin1String("QTextCursor::setPosition: Position '-1'"))) previous(type, context, message);
    });
    // Each query gets two seconds. One that never returns ends the run and names the step instead
    // of hanging the test.
    Watchdog watchdog(std::chrono::seconds(2));
    for (const auto &[name, bytes] : texts) {
        setText(bytes);
        QAccessibleTextInterface *mine = textOf(&box);
        QAccessibleTextInterface *qts = textOf(&reference);
        ASSERT_TRUE(mine && qts);
        // Counts are checked first because the loop below runs over offsets up to the box's count.
        ASSERT_EQ(mine->characterCount(), qts->characterCount()) << name;
        ASSERT_EQ(mine->text(0, mine->characterCount()), qts->text(0, qts->characterCount())) << name;
        int differences = 0;
        for (const QAccessible::TextBoundaryType type : types) {
            // `<=` includes the offset just past the last character.
            for (int offset = 0; offset <= mine->characterCount(); ++offset) {
                for (const Ask which : {Ask::At, Ask::Before, Ask::After}) {
                    // The step name holds the text, the boundary, the query as a number (0 at, 1
                    // before, 2 after) and the offset.
                    watchdog.step(QStringLiteral("%1: %2 %3 offset %4")
                                      .arg(QString::fromUtf8(name), QString::fromLatin1(nameOf(type)))
                                      .arg(static_cast<int>(which))
                                      .arg(offset));
                    const Answer got = ask(mine, which, offset, type);
                    const Answer expected = ask(qts, which, offset, type);
                    // At most ten differences are reported for each text, since `differences`
                    // starts again at each one. Any further differences are counted but not
                    // printed.
                    if (got == expected || ++differences > 10) continue;
                    ADD_FAILURE() << name << ": " << nameOf(type) << " "
                                  << (which == Ask::At ? "at" : which == Ask::Before ? "before" : "after") << " offset "
                                  << offset << ": " << got << ", Qt's box " << expected;
                }
            }
        }
    }
    // Puts back the handler that was active before the test.
    qInstallMessageHandler(previous);
}

} // namespace
