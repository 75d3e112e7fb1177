// The program's questions and message boxes answered from the keyboard by
// the letters a Slovak desktop gives their buttons: these tests show the
// real boxes (QtPlatform) and press Alt with a letter in them.

#include "MainWindowFixture.h"

#include "files/UnsavedTextGuard.h"
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs `ask`, which opens a modal box, and presses Alt+`key` in that box once
// it is up and active. A box that the key does not close is closed after a
// while, so that a failing case ends; false then.
bool answeredBy(Qt::Key key, const std::function<void()> &ask) {
    bool pressed = false;
    bool closedByForce = false;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box) return;
        if (!pressed && box->isActiveWindow()) {
            QTest::keyClick(box, key, Qt::AltModifier);
            pressed = true;
        } else if (waited.elapsed() > 5000) {
            closedByForce = true;
            box->close();
        }
    });
    poll.start();
    ask();
    return pressed && !closedByForce;
}

TEST(QuestionKeys, EveryButtonOfEveryQuestionAnswersToItsLetter) {
    QtPlatform platform;
    const auto yesNoCancel = [&] {
        return platform.askYesNoCancel(QStringLiteral("Uložiť?"), MessageIcon::Warning, QStringLiteral("Otázka"),
                                       Answer::Yes);
    };
    const auto yesNo = [&] {
        return platform.askYesNo(QStringLiteral("Pokračovať?"), MessageIcon::Warning, QStringLiteral("Otázka"), false)
                   ? Answer::Yes
                   : Answer::No;
    };
    struct Case {
        const char *name;
        std::function<Answer()> ask;
        Qt::Key key;
        Answer expected;
    };
    const Case cases[] = {
        {"Áno by Á", yesNoCancel, Qt::Key_Aacute, Answer::Yes},
        {"Áno by A (a keyboard without Á)", yesNoCancel, Qt::Key_A, Answer::Yes},
        {"Nie", yesNoCancel, Qt::Key_N, Answer::No},
        {"Zrušiť", yesNoCancel, Qt::Key_Z, Answer::Cancel},
        {"yes/no: Áno", yesNo, Qt::Key_Aacute, Answer::Yes},
        {"yes/no: Nie, though Áno is the default", yesNo, Qt::Key_N, Answer::No},
    };
    for (const Case &c : cases) {
        // An answer nobody gives, so that a box closed without one shows.
        Answer answer = c.expected == Answer::Cancel ? Answer::Yes : Answer::Cancel;
        EXPECT_TRUE(answeredBy(c.key, [&] { answer = c.ask(); })) << c.name;
        EXPECT_EQ(answer, c.expected) << c.name;
    }
}

TEST(QuestionKeys, MessageAndInputBoxesAnswerToOkAndCancelByLetter) {
    QtPlatform platform;
    EXPECT_TRUE(answeredBy(Qt::Key_O, [&] {
        platform.messageBox(QStringLiteral("Hotovo."), MessageIcon::Information, QStringLiteral("Správa"));
    })) << "OK";
    QString typed = QStringLiteral("<none>");
    const auto ask = [&] { typed = platform.inputBox(QStringLiteral("Kód:"), QStringLiteral("Kód"), QStringLiteral("abc")); };
    EXPECT_TRUE(answeredBy(Qt::Key_O, ask));
    EXPECT_EQ(typed, QStringLiteral("abc")) << "OK";
    EXPECT_TRUE(answeredBy(Qt::Key_Z, ask));
    EXPECT_EQ(typed, QString()) << "Zrušiť";
}

// The question before an unsaved text is dropped, as the program asks it.
class UnsavedQuestionKeys : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        app = std::make_unique<Application>(desktop, paths);
        form = &app->window();
        app->load();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->textBox->setText(bytes("napísaný text"));
    }
    void TearDown() override { app.reset(); } // before the platform it asks through
    QtPlatform desktop;
};

TEST_F(UnsavedQuestionKeys, AltNDropsTheTextAndAltZKeepsIt) {
    UnsavedTextGuard guard(app->context());
    ASSERT_TRUE(guard.unsaved());
    bool mayDrop = true;
    EXPECT_TRUE(answeredBy(Qt::Key_Z, [&] { mayDrop = guard.mayDiscard(); }));
    EXPECT_FALSE(mayDrop) << "Alt+Z: Zrušiť";
    EXPECT_TRUE(answeredBy(Qt::Key_N, [&] { mayDrop = guard.mayDiscard(); }));
    EXPECT_TRUE(mayDrop) << "Alt+N: Nie";
}

} // namespace
