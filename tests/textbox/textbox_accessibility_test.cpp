// The box as a screen reader reads it: its accessible text answers every
// question Qt's own plain text box answers, at every offset and at once.

#include "Watchdog.h"
#include "textbox/TextBox.h"

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Answer {
    int start = 0;
    int end = 0;
    QString text;
    bool operator==(const Answer &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Answer &a) {
    return out << '[' << a.start << ", " << a.end << ") \"" << a.text.toStdString() << '"';
}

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
    const std::string lines[] = {
        "Dnes je: 13. 12. 2026", "V\xED" "taj v programe Zakrutnik. Sem nap\xED\x9A to, \xE8o chce\x9A zak\xF3" "dova\x9D...",
        "", "Prv\xE1 veta. Druh\xE1 veta? Tretia!  \xA0 \x8Atvrt\xE1 (v z\xE1tvork\xE1" "ch), a \"\xFA" "vodzovky\".",
        "\t\tOdsaden\xFD riadok;\tst\xF4pec:\x96 poml\xE8ka", "  medzery na za\xE8iatku a na konci  "};
    for (int round = 0; round < 4; ++round)
        for (const std::string &line : lines) text += line + "\r\n";
    return text;
}

class TextBoxAccessibilityTest : public ::testing::Test {
protected:
    TextBox box;
    QPlainTextEdit reference; // Qt's own box, the same text, font and size

    void SetUp() override {
        reference.setLineWrapMode(QPlainTextEdit::NoWrap);
        reference.setFont(box.font());
        for (QWidget *w : {static_cast<QWidget *>(&box), static_cast<QWidget *>(&reference)}) {
            w->resize(400, 300);
            w->show();
        }
    }
    void setText(const std::string &bytes) {
        box.setText(bytes);
        reference.setPlainText(box.toPlainText());
    }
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
    const QAccessible::TextBoundaryType types[] = {QAccessible::CharBoundary,      QAccessible::WordBoundary,
                                                   QAccessible::SentenceBoundary,  QAccessible::ParagraphBoundary,
                                                   QAccessible::LineBoundary,      QAccessible::NoBoundary};
    // Qt's box, asked for the item before its first one, warns of a position
    // out of range; that is its answer, not a fault.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (!message.startsWith(QLatin1String("QTextCursor::setPosition: Position '-1'"))) previous(type, context, message);
    });
    Watchdog watchdog(std::chrono::seconds(2));
    for (const auto &[name, bytes] : texts) {
        setText(bytes);
        QAccessibleTextInterface *mine = textOf(&box);
        QAccessibleTextInterface *qts = textOf(&reference);
        ASSERT_TRUE(mine && qts);
        ASSERT_EQ(mine->characterCount(), qts->characterCount()) << name;
        ASSERT_EQ(mine->text(0, mine->characterCount()), qts->text(0, qts->characterCount())) << name;
        int differences = 0;
        for (const QAccessible::TextBoundaryType type : types) {
            for (int offset = 0; offset <= mine->characterCount(); ++offset) {
                for (const Ask which : {Ask::At, Ask::Before, Ask::After}) {
                    watchdog.step(QStringLiteral("%1: %2 %3 offset %4")
                                      .arg(QString::fromUtf8(name), QString::fromLatin1(nameOf(type)))
                                      .arg(static_cast<int>(which))
                                      .arg(offset));
                    const Answer got = ask(mine, which, offset, type);
                    const Answer expected = ask(qts, which, offset, type);
                    if (got == expected || ++differences > 10) continue;
                    ADD_FAILURE() << name << ": " << nameOf(type) << " "
                                  << (which == Ask::At ? "at" : which == Ask::Before ? "before" : "after") << " offset "
                                  << offset << ": " << got << ", Qt's box " << expected;
                }
            }
        }
    }
    qInstallMessageHandler(previous);
}

// The events a screen reader hears, recorded as they are sent.
struct Heard {
    QAccessible::Event type;
    QObject *object;
    int caret; // where a caret event puts the caret
    bool operator==(const Heard &) const = default;
};
std::vector<Heard> heard;

void record(QAccessibleEvent *event) {
    const int caret = event->type() == QAccessible::TextCaretMoved
                          ? static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition()
                          : -1;
    heard.push_back({event->type(), event->object(), caret});
}

// The caret events among what one box sent.
std::vector<int> caretMoves(QObject *box) {
    std::vector<int> moves;
    for (const Heard &h : heard)
        if (h.object == box && h.type == QAccessible::TextCaretMoved) moves.push_back(h.caret);
    return moves;
}

bool sent(QObject *box, QAccessible::Event type) {
    return std::any_of(heard.begin(), heard.end(), [&](const Heard &h) { return h.object == box && h.type == type; });
}

TEST_F(TextBoxAccessibilityTest, TypingAndMovingTheCaretAreHeardAsInQtsOwnBox) {
    // Text boxes send their events only while a screen reader listens: a
    // platform with the accessibility bridge on (the AT-SPI run has it).
    // The bridge comes on once it has found the accessibility bus.
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, QGuiApplication::platformName() == QLatin1String("offscreen") ? 0 : 3000))
        GTEST_SKIP() << "no accessibility bridge on this platform (" << qPrintable(QGuiApplication::platformName())
                     << "); textbox_atspi runs this under a private D-Bus session";
    QAccessible::installUpdateHandler(record);
    struct Step {
        const char *name;
        std::function<void(QWidget *)> act;
        QAccessible::Event also; // sent besides the caret's move
    };
    const Step steps[] = {
        {"typing", [](QWidget *w) { QTest::keyClick(w, Qt::Key_X); }, QAccessible::TextUpdated},
        {"Left", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Left); }, QAccessible::TextCaretMoved},
        {"Shift+Right", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Right, Qt::ShiftModifier); },
         QAccessible::TextSelectionChanged},
        {"Shift+End", [](QWidget *w) { QTest::keyClick(w, Qt::Key_End, Qt::ShiftModifier); },
         QAccessible::TextSelectionChanged},
        {"Backspace", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Backspace); }, QAccessible::TextUpdated},
    };
    setText("slovo");
    QTextCursor start = reference.textCursor();
    start.setPosition(2);
    reference.setTextCursor(start);
    box.setSelStart(2);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        for (QWidget *w : {static_cast<QWidget *>(&box), static_cast<QWidget *>(&reference)}) {
            heard.clear();
            w->setFocus();
            step.act(w);
            const std::vector<int> moves = caretMoves(w);
            ASSERT_FALSE(moves.empty()) << w->metaObject()->className() << " sent no caret move";
            EXPECT_EQ(moves.back(), textOf(w)->cursorPosition()) << w->metaObject()->className();
            if (w == &box) {
                EXPECT_TRUE(sent(w, step.also));
            }
        }
    }
    QAccessible::installUpdateHandler(nullptr);
}

TEST_F(TextBoxAccessibilityTest, CharacterBoxesAndTextAttributesAsInQtsOwnBox) {
    setText("Ab \x9Ei\tW.\r\nx");
    QAccessibleTextInterface *mine = textOf(&box);
    QAccessibleTextInterface *qts = textOf(&reference);
    const QPoint myOrigin = box.viewport()->mapToGlobal(QPoint(0, 0));
    const QPoint qtOrigin = reference.viewport()->mapToGlobal(QPoint(0, 0));
    for (int offset = 0; offset <= mine->characterCount(); ++offset) {
        SCOPED_TRACE(offset);
        const QRect got = mine->characterRect(offset);
        const QRect expected = qts->characterRect(offset);
        if (expected.isNull()) {
            EXPECT_TRUE(got.isNull()) << "the end of the text has no character";
            continue;
        }
        // The same box within a pixel, the tab's width aside (Qt's gives a
        // tab a space's width); its top is the line's as the box shows it
        // (Qt's leaves out the room above the first line).
        const QRect a = got.translated(-myOrigin);
        const QRect b = expected.translated(-qtOrigin);
        EXPECT_NEAR(a.left(), b.left(), 1);
        EXPECT_NEAR(a.top(), box.positionRect(box.positionOfOffset(offset)).top(), 1);
        EXPECT_NEAR(a.height(), b.height(), 1);
        // Qt's width is the character's advance alone, the box's reaches to
        // where the next character begins, kerning ("W.") included.
        if (mine->text(offset, offset + 1) != QLatin1String("\t")) {
            EXPECT_NEAR(a.width(), b.width(), 2);
        }

        int start = 0, end = 0;
        const QString attributes = mine->attributes(offset, &start, &end);
        EXPECT_TRUE(attributes.contains(QStringLiteral("font-family:\"%1\";").arg(box.font().family())))
            << attributes.toStdString();
        EXPECT_TRUE(attributes.contains(QStringLiteral("font-size:%1pt;").arg(qRound(box.font().pointSizeF()))))
            << attributes.toStdString();
        EXPECT_LE(start, std::min(offset, mine->characterCount() - 1));
        EXPECT_GT(end, std::min(offset, mine->characterCount() - 1));
    }
}

TEST_F(TextBoxAccessibilityTest, EditsThroughAccessibilityAreTheUsersAndRefusedWhileLocked) {
    setText("dve slov\xE1\r\nriadok");
    QAccessibleInterface *mine = QAccessible::queryAccessibleInterface(&box);
    QAccessibleInterface *qts = QAccessible::queryAccessibleInterface(&reference);
    ASSERT_TRUE(mine->editableTextInterface() && qts->editableTextInterface());
    struct Edit {
        const char *name;
        std::function<void(QAccessibleEditableTextInterface *)> edit;
    };
    const Edit edits[] = {
        {"insert", [](QAccessibleEditableTextInterface *e) { e->insertText(4, QStringLiteral("nov\u00E9 ")); }},
        {"insert after the line end", [](QAccessibleEditableTextInterface *e) { e->insertText(14, QStringLiteral("a\n")); }},
        {"delete over the line end", [](QAccessibleEditableTextInterface *e) { e->deleteText(12, 15); }},
        {"replace", [](QAccessibleEditableTextInterface *e) { e->replaceText(0, 3, QStringLiteral("tri")); }},
        {"set the whole text", [](QAccessibleEditableTextInterface *e) { e->replaceText(0, 20, QStringLiteral("x\ny")); }},
    };
    QSignalSpy changes(&box, &TextBox::changed);
    for (const Edit &e : edits) {
        SCOPED_TRACE(e.name);
        const std::string before = box.text();
        e.edit(mine->editableTextInterface());
        e.edit(qts->editableTextInterface());
        EXPECT_EQ(box.toPlainText(), reference.toPlainText());
        // The user's edit: one undo step takes it back.
        ASSERT_TRUE(box.canUndo());
        const std::string after = box.text();
        box.undoLastChange();
        EXPECT_EQ(box.text(), before);
        box.undoLastChange();
        EXPECT_EQ(box.text(), after);
    }
    EXPECT_GT(changes.count(), 0);

    box.setLocked(true);
    const std::string locked = box.text();
    mine->editableTextInterface()->insertText(0, QStringLiteral("no"));
    mine->editableTextInterface()->deleteText(0, 1);
    mine->editableTextInterface()->replaceText(0, 1, QStringLiteral("no"));
    EXPECT_EQ(box.text(), locked);
}

TEST_F(TextBoxAccessibilityTest, UndoMovesTheCaretOnce) {
    box.show();
    box.setFocus();
    box.setText("abc");
    box.setSelStart(3);
    QTest::keyClicks(&box, QStringLiteral("de"));
    std::vector<int> carets;
    QObject::connect(&box, &TextBox::cursorPositionChanged, &box, [&] { carets.push_back(box.caretPosition()); });
    box.undoLastChange();
    EXPECT_EQ(box.text(), "abc");
    EXPECT_EQ(carets, std::vector<int>{3});
}

} // namespace
