#pragma once

#include "MainWindowFixture.h"

#include "coding/CodingOptions.h"

#include <QAction>
#include <QFile>
#include <QTest>

#include <initializer_list>
#include <string>

// A loaded main window brought into a known coding state, with helpers for
// the code prompts, the code file and the menu tables.
class CodingFixture : public MainWindowFixture {
protected:
    enum class Method { Ascii, Xor };

    void SetUp() override {
        MainWindowFixture::SetUp();
        makeForm();
        use(Method::Ascii, 1, /*typingAllowed=*/true);
        setOptions(/*enter=*/true, /*eof=*/true, /*autoNedek=*/true);
        setText("");
        forget();
    }

    // Method, mode and typing permission, chosen through their commands.
    void use(Method method, int mode, bool typingAllowed) {
        form->click(mode == 1 ? m().mnuMod1 : m().mnuMod2);
        form->click(method == Method::Ascii ? m().mnuASCII : m().mnuXor);
        if (m().mnuText->isChecked() != typingAllowed) form->click(m().mnuText);
    }

    // The check marks of the three coding options.
    void setOptions(bool enter, bool eof, bool autoNedek) {
        if (m().mnuEnter->isChecked() != enter) form->click(m().mnuEnter);
        if (m().mnuEOF->isChecked() != eof) form->click(m().mnuEOF);
        if (m().mnuAutoNedek->isChecked() != autoNedek) form->click(m().mnuAutoNedek);
    }

    // Shows the window as the active one, so that its menu shortcuts work.
    void showActive() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->textBox->setFocus();
    }

    // Forgets the messages, prompts and beeps recorded so far.
    void forget() {
        platform.messages.clear();
        platform.prompts.clear();
        platform.fileRequests.clear();
        platform.beeps = 0;
    }

    void setText(const std::string &text) { form->textBox->setText(text); }
    const std::string &text() const { return form->textBox->text(); }
    QString status() const { return form->statusLine->text(); }
    const Menus &m() const { return form->menus; }
    QProgressBar &bar() const { return *form->progressBar; }

    // Runs a command with these answers queued for its code prompt(s).
    void encode(const QString &code) {
        platform.inputAnswers.push_back(code);
        form->click(m().mnuZakodovat);
    }
    void decode() { form->click(m().mnuDekodovat); }

    QString codeFilePath() const { return paths.dataFile(QStringLiteral("de.kod")); }
    std::string codeFile() const { return readFile(codeFilePath()); }

    static std::string readFile(const QString &path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return "<missing>";
        const QByteArray b = f.readAll();
        return std::string(b.constData(), static_cast<std::size_t>(b.size()));
    }
    static void writeFile(const QString &path, const std::string &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    static std::string s(const char *utf8) { return bytes(utf8); }

    // Every item has the given enabled state; the failures name the items.
    static void expectEnabled(std::initializer_list<QAction *> items, bool enabled) {
        for (QAction *item : items)
            EXPECT_EQ(item->isEnabled(), enabled) << item->objectName().toStdString();
    }

    // The warning of a write that failed, naming the file and the reason.
    void expectNotSaved(const QString &path, const char *utf8Reason) const {
        ASSERT_FALSE(platform.messages.empty());
        const auto &last = platform.messages.back();
        EXPECT_EQ(last.text, QString::fromUtf8("Súbor sa nepodarilo uložiť: ") + path + QStringLiteral(" (") +
                                 QString::fromUtf8(utf8Reason) + QStringLiteral(")"));
        EXPECT_EQ(last.icon, MessageIcon::Warning);
        EXPECT_EQ(last.title, QString::fromUtf8("Súbor nebol uložený"));
    }

    void expectLastMessage(const char *utf8Text, MessageIcon icon, const char *utf8Title) const {
        ASSERT_FALSE(platform.messages.empty());
        const auto &last = platform.messages.back();
        EXPECT_EQ(last.text, QString::fromUtf8(utf8Text));
        EXPECT_EQ(last.icon, icon);
        EXPECT_EQ(last.title, QString::fromUtf8(utf8Title));
    }
};
