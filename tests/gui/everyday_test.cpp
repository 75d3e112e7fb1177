// Everyday habits: undo, the typing lock, the reset, the mode 2 failures, one
// language and the status line, tried through the window with real keys.

#include "CodingFixture.h"

#include "desktop/DateTexts.h"
#include "desktop/SlovakQtTexts.h"
#include "app/Welcome.h"
#include "coding/AutoCoding.h"
#include "platform/QtPlatform.h"

#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <tuple>
#include <vector>

namespace {

// Drives the main window's text box with real key presses and reads back the text, the status line
// and the menus.
class EverydayTest : public CodingFixture {
protected:
    // One key click for each Latin-1 character, as a user would type them.
    void type(const char *keys) { QTest::keyClicks(form->textBox, QString::fromLatin1(keys)); }
    void ctrlZ() { QTest::keyClick(form->textBox, Qt::Key_Z, Qt::ControlModifier); }
    // In this window Ctrl+A inserts the fence marker "<nekodovat>" instead of selecting all.
    void ctrlA() { QTest::keyClick(form->textBox, Qt::Key_A, Qt::ControlModifier); }
    // Putting the caret at the text's length makes typed characters append to the text.
    void caretToEnd() { form->textBox->setSelStart(form->textBox->length()); }

    // Every menu item's caption, enabled state and check mark.
    using ItemState = std::tuple<QString, QString, bool, bool>;
    // Only named actions are collected, in findChildren's order, so two snapshots of the same
    // menus compare equal item by item.
    std::vector<ItemState> menuStates() const {
        std::vector<ItemState> states;
        for (const QAction *a : form->menuBar()->findChildren<QAction *>())
            if (!a->objectName().isEmpty())
                states.emplace_back(a->objectName(), a->text(), a->isEnabled(), a->isChecked());
        return states;
    }

    // The text box's context menu as a right click opens it.
    QMenu *openContextMenu() {
        QWidget *viewport = form->textBox->viewport();
        // A right click at (5, 5) inside the viewport, given in both local and global coordinates
        // as a real mouse event carries them.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(viewport, &event);
        // The menu is found by its object name among the text box's children; null means it did
        // not open.
        return form->textBox->findChild<QMenu *>(QStringLiteral("txtNoteMenu"));
    }
    // Returns the first item whose caption starts with the given text, or null if none does.
    static QAction *itemOf(QMenu *menu, const QString &captionStart) {
        for (QAction *a : menu->actions())
            if (a->text().startsWith(captionStart)) return a;
        return nullptr;
    }
};

// --- 1. Undo belongs to the user's own edits --------------------------------

TEST_F(EverydayTest, UndoDoesNotCrossEncodingOrDecoding) {
    for (const Method method : {Method::Ascii, Method::Xor}) {
        SCOPED_TRACE(method == Method::Ascii ? "ASCII" : "Xor");
        // Mode 1 with typing into coded text allowed, so the box is not locked and only undo
        // stands between the user and the coded text.
        use(method, 1, /*typingAllowed=*/true);
        setText("");
        type("hello");
        encode(QStringLiteral("1"));
        const std::string coded = text();
        const std::string file = codeFile();
        ASSERT_NE(coded, "hello");

        ctrlZ();
        // Both Ctrl+Z and the menu's command leave the coded text and the code file as they were,
        // and no undo step remains; the status still names the code in force.
        form->textBox->undoLastChange(); // what "S&päť" asks for
        EXPECT_EQ(text(), coded);
        EXPECT_EQ(codeFile(), file);
        EXPECT_FALSE(form->textBox->canUndo());
        EXPECT_EQ(status(), method == Method::Ascii ? QStringLiteral("ASCII kód: 1") : QStringLiteral("Xor kód: 1"));

        decode();
        EXPECT_EQ(text(), "hello");
        // The decode is not undoable either: Ctrl+Z after it leaves "hello".
        ctrlZ();
        EXPECT_EQ(text(), "hello");
    }
}

TEST_F(EverydayTest, TheUsersOwnEditsAndInsertsStayUndoable) {
    showActive();
    type("ab");
    ctrlZ(); // the whole run of typing
    EXPECT_EQ(text(), "");
    ctrlZ(); // undoing again brings the edit back
    EXPECT_EQ(text(), "ab");

    ctrlA(); // the fence marker, inserted at the user's request
    EXPECT_EQ(text(), "ab<nekodovat>");
    ctrlZ();
    EXPECT_EQ(text(), "ab");

    // Coded text that may be typed into: the edit is undone, the encoding is not.
    encode(QStringLiteral("1"));
    // With code 1, "ab" was encoded to "bc"; typing "x" at the end gives "bcx", and Ctrl+Z takes
    // back only the "x".
    caretToEnd();
    type("x");
    ctrlZ();
    EXPECT_EQ(text(), "bc");
}

TEST_F(EverydayTest, TheResetEmptiesTheUndoStepAndDeletingEverythingKeepsIt) {
    type("abc");
    encode(QStringLiteral("2"));
    // The reset replaces the text with the welcome text and leaves no undo step that leads back to
    // the coded text.
    form->click(m().mnuNew);
    const std::string welcome = text();
    ctrlZ();
    EXPECT_EQ(text(), welcome);

    // Deleting the whole text is the user's own edit.
    form->textBox->setTextAsEdit("");
    ctrlZ();
    EXPECT_EQ(text(), welcome);
}

// --- 2. No undo while automatic coding is on ---------------------------------

TEST_F(EverydayTest, AutomaticCodingForbidsUndoByKeyMenuAndCommand) {
    // Queued as the answer to the code prompt that turning on automatic coding asks for.
    platform.inputAnswers.push_back(QStringLiteral("1"));
    form->click(m().mnuAuto);
    ASSERT_TRUE(m().mnuAuto->isChecked());
    type("abc");
    // Each typed letter is coded as it arrives: "abc" with code 1 becomes "bcd".
    ASSERT_EQ(text(), "bcd");

    // Undo is refused by every route: the key, the command, the menu bar item and the context menu
    // item.
    ctrlZ();
    form->textBox->undoLastChange();
    EXPECT_EQ(text(), "bcd");
    EXPECT_FALSE(form->textBox->canUndo());
    EXPECT_FALSE(m().mnuSpat->isEnabled());
    QMenu *menu = openContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(itemOf(menu, QStringLiteral("&Späť"))->isEnabled());
    menu->close();

    // Off again (here by decoding): the user's edits are undoable again.
    decode();
    // After decoding to "abc", typing "z" gives "abcz", and Ctrl+Z removes only the "z".
    caretToEnd();
    type("z");
    ctrlZ();
    EXPECT_EQ(text(), "abc");
}

// --- 3. Plain text is never locked ------------------------------------------

TEST_F(EverydayTest, ForbiddingTypingAfterADecodeLeavesThePlainTextWritable) {
    setText("ab");
    encode(QStringLiteral("1"));
    decode();
    ASSERT_EQ(text(), "ab");
    // The check mark is cleared, so typing into coded text is forbidden from now on.
    form->click(m().mnuText); // typing into coded text forbidden
    ASSERT_FALSE(m().mnuText->isChecked());
    // The text is plain after the decode, so forbidding typing must not lock it.
    EXPECT_FALSE(form->textBox->locked());
    caretToEnd();
    type("c");
    EXPECT_EQ(text(), "abc");

    // The next encoding locks as it should.
    encode(QStringLiteral("1"));
    EXPECT_TRUE(form->textBox->locked());
}

// --- 4. The reset leaves the menus as a decode does ---------------------------

TEST_F(EverydayTest, TheResetAndADecodeLeaveIdenticalMenus) {
    // All four pairs of method and typing setting, each compared on its own.
    for (const Method method : {Method::Ascii, Method::Xor}) {
        for (const bool typingAllowed : {true, false}) {
            SCOPED_TRACE(std::string(method == Method::Ascii ? "ASCII" : "Xor") + (typingAllowed ? " typing" : ""));
            use(method, 1, typingAllowed);
            setText("hello");
            encode(QStringLiteral("3"));
            decode();
            // The menus after a decode are the reference the reset must match exactly, caption,
            // enabled state and check mark alike.
            const auto decoded = menuStates();
            setText("hello");
            encode(QStringLiteral("3"));
            form->click(m().mnuNew);
            EXPECT_EQ(menuStates(), decoded);
            EXPECT_FALSE(form->textBox->locked());
        }
    }
}

TEST_F(EverydayTest, AfterTheResetCtrlAFencesAgainstEncoding) {
    showActive();
    setText("hello");
    encode(QStringLiteral("1"));
    form->click(m().mnuNew);
    EXPECT_EQ(m().mnuNekod->text(), QStringLiteral("Vložiť <nekodov&at>"));
    expectEnabled({m().mnuEnter, m().mnuEOF, m().mnuNekod, m().mnuP, m().mnuRiadky, m().mnuZakodovat}, true);
    setText("ab");
    // The caret sits between "a" and "b", so the marker is inserted there: "a<nekodovat>b".
    form->textBox->setSelStart(1);
    ctrlA();
    EXPECT_EQ(text(), "a<nekodovat>b");
}

// --- 5./6. Mode 2 open-and-decode keeps the user's text on failure --------------

class DecodeFileFailures : public EverydayTest {
protected:
    // The coded file the fake file dialog hands back, inside the fixture's temporary folder.
    QString file;
    void SetUp() override {
        EverydayTest::SetUp();
        file = temp.filePath(QStringLiteral("coded.kod"));
    }
    void openAndDecode(const QString &code) {
        platform.fileAnswers.push_back(file);
        // A null code queues no answer at all, for a decode that should fail before asking for a
        // code.
        if (!code.isNull()) platform.inputAnswers.push_back(code);
        decode();
    }
};

TEST_F(DecodeFileFailures, ACodeThatIsNoNumberIsRefusedAndTheTextComesBack) {
    struct Case {
        Method method;
        const char *content;
        const char *message;
    };
    // The code "abc" is no number, so the decode is refused whatever the file holds.
    for (const Case &c : {Case{Method::Ascii, "Bc\r\n", "Neplatný ASCII kód!"},
                          Case{Method::Xor, " 64 99\r\n", "Neplatný Xor kód!"}}) {
        SCOPED_TRACE(c.message);
        use(c.method, 2, true);
        writeFile(file, c.content);
        setText("before");
        forget();
        openAndDecode(QStringLiteral("abc"));
        ASSERT_EQ(platform.messages.size(), 1u);
        expectLastMessage(c.message, MessageIcon::Warning, "Neplatný kód");
        // The text from before the open is shown again, the status says nothing is encoded, no
        // busy state is left on and no beep sounds.
        EXPECT_EQ(text(), "before");
        EXPECT_EQ(status(), c.method == Method::Ascii ? QStringLiteral("ASCII kód: nezakódované")
                                                      : QStringLiteral("Xor kód: nezakódované"));
        EXPECT_FALSE(platform.busy);
        EXPECT_EQ(platform.beeps, 0);
    }
}

TEST_F(DecodeFileFailures, AnEmptyFileIsRefusedBeforeTheTextIsReplaced) {
    for (const Method method : {Method::Ascii, Method::Xor}) {
        // An empty file and a file holding only a line end are both treated as empty.
        for (const char *content : {"", "\r\n"}) {
            use(method, 2, true);
            writeFile(file, content);
            setText("before");
            forget();
            openAndDecode(QStringLiteral("1"));
            expectLastMessage("Pozor v textovom poli nemáš nič napísané!", MessageIcon::Warning, "Chybný text");
            EXPECT_EQ(text(), "before");
            // The check comes before the code prompt, so the user is never asked for a code for an
            // empty file.
            EXPECT_TRUE(platform.prompts.empty()); // no code asked for
            EXPECT_FALSE(platform.busy);
        }
    }
}

// --- 8. One language ---------------------------------------------------------

TEST_F(EverydayTest, TheContextMenuSpeaksSlovakAndShowsNoKeyOfTheWindow) {
    type("ab");
    // Select all is done directly, because Ctrl+A would insert the marker instead.
    form->textBox->selectAll();
    QMenu *menu = openContextMenu();
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator()) captions << a->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_EQ(captions, (QStringList{"&Späť", "&Vystrihnúť", "&Kopírovať", "&Prilepiť", "O&dstrániť",
                                     "Vybrať &všetko"}));
    // Ctrl+A inserts "<nekodovat>" in this window, so select all shows no key.
    EXPECT_EQ(itemOf(menu, QStringLiteral("Vybrať"))->text(), QStringLiteral("Vybrať &všetko"));
    // The undo shortcut is shown in the platform's own notation.
    const QString undoKey = QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText);
    EXPECT_EQ(itemOf(menu, QStringLiteral("&Späť"))->text(), QStringLiteral("&Späť\t") + undoKey);
    // No shortcut shown in the context menu may equal a menu bar shortcut, since the same keys
    // would mean two things.
    for (const QAction *a : menu->actions()) {
        const QKeySequence shown(a->text().section(QLatin1Char('\t'), 1), QKeySequence::NativeText);
        for (const QAction *item : form->menuBar()->findChildren<QAction *>())
            if (!shown.isEmpty() && !item->shortcut().isEmpty()) {
                EXPECT_NE(shown, item->shortcut()) << a->text().toStdString();
            }
    }

    // Its items work on the box: delete the selection, then undo that.
    itemOf(menu, QStringLiteral("O&dstrániť"))->trigger();
    EXPECT_EQ(text(), "");
    itemOf(menu, QStringLiteral("&Späť"))->trigger();
    EXPECT_EQ(text(), "ab");
    menu->close();
}

TEST_F(EverydayTest, QtsOwnTextsAndTheInputBoxSpeakSlovak) {
    // Qt's standard buttons (file, colour and message dialogs) in Slovak.
    SlovakQtTexts slovak;
    ASSERT_TRUE(slovak.load());
    // The translator is installed only while the button box is built, and the texts are read
    // before it is removed.
    QCoreApplication::installTranslator(&slovak);
    QDialogButtonBox buttonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    const QString cancel = buttonBox.button(QDialogButtonBox::Cancel)->text();
    const QString open = buttonBox.button(QDialogButtonBox::Open)->text();
    QCoreApplication::removeTranslator(&slovak);
    EXPECT_EQ(cancel, QStringLiteral("Zrušiť"));
    EXPECT_EQ(open, QStringLiteral("Otvoriť"));

    // The real input box, answered by a timer as soon as it shows.
    QtPlatform desktop;
    QStringList buttons;
    // A zero-delay timer runs once the input dialog's modal loop has started; it collects the
    // button texts and rejects the dialog.
    QTimer::singleShot(0, [&buttons] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog) return;
        for (const QPushButton *b : dialog->findChildren<QPushButton *>()) buttons << b->text();
        dialog->reject();
    });
    // Rejecting the dialog makes inputBox return an empty string.
    EXPECT_EQ(desktop.inputBox(QStringLiteral("Kód:"), QStringLiteral("Kód"), {}), QString());
    // Sorted, so the order findChildren returns the buttons in does not matter.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"&OK", "&Zrušiť"}));
}

TEST_F(EverydayTest, DatesFollowTheLocaleAndAreSlovakWithoutOne) {
    const QDate date(2026, 12, 13);
    // With the C locale, dates and times take the Slovak short forms "13. 12. 2026" and "9:05".
    EXPECT_EQ(dateLocale(QLocale::c()).toString(date, QLocale::ShortFormat), QStringLiteral("13. 12. 2026"));
    EXPECT_EQ(dateLocale(QLocale::c()).toString(QTime(9, 5), QLocale::ShortFormat), QStringLiteral("9:05"));
    const QLocale german(QLocale::German, QLocale::Germany);
    // A real locale, such as German, is used as it is.
    EXPECT_EQ(dateLocale(german).toString(date, QLocale::ShortFormat), german.toString(date, QLocale::ShortFormat));

    // The welcome text and the greeting after automatic coding use it.
    const QString today = shortDate(QDate::currentDate());
    EXPECT_TRUE(fromBytes(welcomeText()).startsWith(QStringLiteral("Dnes je: ") + today + QStringLiteral("\r\n")));
    EXPECT_TRUE(fromBytes(AutoCoding::greeting()).startsWith(QStringLiteral("Dnes je: ") + today + QStringLiteral("!")));
    // Only when the system locale is C can today's date be expected in the Slovak form.
    if (QLocale::system().language() == QLocale::C) {
        EXPECT_EQ(today, QLocale(QLocale::Slovak).toString(QDate::currentDate(), QLocale::ShortFormat));
    }
}

// --- 9. The status line stops before the counter -------------------------------

TEST_F(EverydayTest, ALongCodeIsCutBeforeTheCounterAndShownWholeInTheTooltip) {
    setText("hello");
    // A code too long for the status line, so the shown text must be shortened.
    const QString code = QStringLiteral("1.000000000000000000001");
    encode(code);
    const QString whole = QStringLiteral("ASCII kód: ") + code;
    EXPECT_EQ(form->status(), whole);
    // The shortened text ends with an ellipsis and stops at the selection counter's left edge or
    // before it.
    EXPECT_TRUE(form->statusLine->text().endsWith(QChar(0x2026)));
    EXPECT_LE(form->statusLine->geometry().right(), form->selectionCounter->geometry().left());
    EXPECT_EQ(form->statusLine->toolTip(), whole);

    // A click still tells the code in force, whole.
    forget();
    QTest::mouseClick(form->statusLine, Qt::LeftButton);
    // The click message gives the whole code, not the shortened text.
    expectLastMessage("ASCII kód: 1.000000000000000000001", MessageIcon::Information, "ASCII kód");

    // A short line is shown whole, with the line's own tooltip.
    decode();
    EXPECT_EQ(form->statusLine->text(), QStringLiteral("ASCII kód: nezakódované"));
    EXPECT_EQ(form->statusLine->toolTip(),
              QStringLiteral("Tu sa zobrazuje ASCII alebo Xor kód, ktorým je text práve zakódovaný"));
    forget();
    QTest::mouseClick(form->statusLine, Qt::LeftButton);
    // With no code in force, a click says the text is not encoded.
    expectLastMessage("Text nie je zakódovaný!", MessageIcon::Information, "Nezakódovaný text");
}

} // namespace
