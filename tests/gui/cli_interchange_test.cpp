// The window's coded files (mode 2) and zakrutnik-kod read each other's.

#include "CodingFixture.h"

#include <QProcess>

namespace {

class CliInterchangeTest : public CodingFixture {
protected:
    // Runs zakrutnik-kod; its standard output, or nothing when it failed.
    static std::optional<QByteArray> kod(const QStringList &arguments) {
        QProcess p;
        p.start(QString::fromUtf8(ZK_KOD_PATH), arguments);
        if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return std::nullopt;
        return p.readAllStandardOutput();
    }
    QString file(const char *name) const { return temp.filePath(QString::fromLatin1(name)); }
};

const std::string kPlain = "Dobr\xFD de\xF2, \x9Ekolsk\xFD v\xFDlet!\r\nDruh\xFD riadok <nekodovat>(-5)<nekodovat> a koniec";

TEST_F(CliInterchangeTest, AFileCodedByEitherProgramDecodesWithTheOther) {
    struct Interchange {
        Method method;
        const char *code;
        QStringList options; // the command's options for the window's menu state below
    };
    const Interchange cases[] = {
        {Method::Ascii, "-5", {QStringLiteral("--ascii"), QStringLiteral("-5"), QStringLiteral("--enter"),
                               QStringLiteral("--eof"), QStringLiteral("--nedekodovat")}},
        {Method::Xor, "-123", {QStringLiteral("--xor"), QStringLiteral("-123"), QStringLiteral("--enter")}},
    };
    for (const Interchange &c : cases) {
        SCOPED_TRACE(c.code);
        use(c.method, 2, true);
        setOptions(/*enter=*/true, /*eof=*/true, /*autoNedek=*/true);
        // The text as it comes back: the fence markers are gone.
        std::string expected = kPlain;
        if (c.method == Method::Ascii) {
            for (std::size_t at; (at = expected.find("<nekodovat>")) != std::string::npos;)
                expected.erase(at, 11);
        }

        // Window -> command.
        setText(kPlain);
        const QString byWindow = file("okno.kod");
        platform.fileAnswers.push_back(byWindow);
        platform.yesNoAnswers.push_back(true); // encode even if a check asks
        encode(QString::fromLatin1(c.code));
        ASSERT_TRUE(QFileInfo::exists(byWindow));
        const auto decoded = kod(QStringList{QStringLiteral("decode")} + c.options.mid(0, 2) + QStringList{byWindow});
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->toStdString(), expected);

        // Command -> window.
        const QString plainFile = file("plain.txt"), byCommand = file("prikaz.kod");
        writeFile(plainFile, kPlain);
        ASSERT_TRUE(kod(QStringList{QStringLiteral("encode")} + c.options + QStringList{plainFile, QStringLiteral("-o"), byCommand}));
        setText("earlier");
        platform.fileAnswers.push_back(byCommand);
        platform.inputAnswers.push_back(QString::fromLatin1(c.code));
        decode();
        EXPECT_EQ(text(), expected);
        forget();
    }
}

// A Linux text file (UTF-8, LF): zakrutnik-kod --utf8 and the window read
// it as the same text, and each decodes what the other coded to the same
// Linux file, with and without "Nezakódovať klávesu enter" (--enter), with
// either method.
TEST_F(CliInterchangeTest, ALinuxTextFileCodedByEitherProgramDecodesToTheSameTextWithTheOther) {
    const std::string linuxFile = "Ďateľ a čučoriedky\nŤava\n\nkoniec\n";
    const std::string inTheBox = "\xCF" "ate\xBE a \xE8u\xE8oriedky\r\n\x8D" "ava\r\n\r\nkoniec";
    const QString plainFile = file("linux.txt");
    writeFile(plainFile, linuxFile);
    for (const bool enter : {false, true}) {
        for (const Method method : {Method::Ascii, Method::Xor}) {
            SCOPED_TRACE(std::string(enter ? "enter" : "no enter") + (method == Method::Ascii ? ", ASCII" : ", Xor"));
            const QStringList coder = method == Method::Ascii
                                          ? QStringList{QStringLiteral("--ascii"), QStringLiteral("-5")}
                                          : QStringList{QStringLiteral("--xor"), QStringLiteral("-5")};
            QStringList options = coder + QStringList{QStringLiteral("--utf8")};
            if (method == Method::Ascii) options += QStringList{QStringLiteral("--eof"), QStringLiteral("--nedekodovat")};
            if (enter) options += QStringLiteral("--enter");
            use(method, 2, true);
            setOptions(enter, /*eof=*/true, /*autoNedek=*/true);

            // Command -> window: the decoded text is the one Open shows.
            const QString byCommand = file("prikaz.kod");
            ASSERT_TRUE(kod(QStringList{QStringLiteral("encode")} + options +
                            QStringList{plainFile, QStringLiteral("-o"), byCommand}));
            platform.fileAnswers.push_back(byCommand);
            platform.inputAnswers.push_back(QStringLiteral("-5"));
            decode();
            EXPECT_EQ(text(), inTheBox);
            // Saved, it is the Linux file it was.
            platform.fileAnswers.push_back(file("saved.txt"));
            form->click(m().mnuSaveAs);
            EXPECT_EQ(readFile(file("saved.txt")), linuxFile);

            // Window -> command: the file opened and coded by the window, and
            // decoded by the command, is the Linux file it was; and the
            // command codes that file to the same bytes.
            setText("");
            platform.fileAnswers.push_back(plainFile);
            form->click(m().mnuOpen);
            ASSERT_EQ(text(), inTheBox);
            const QString byWindow = file("okno.kod");
            platform.fileAnswers.push_back(byWindow);
            platform.yesNoAnswers.push_back(true); // encode even if a check asks
            encode(QStringLiteral("-5"));
            platform.yesNoAnswers.clear();
            const auto decoded =
                kod(QStringList{QStringLiteral("decode")} + coder + QStringList{QStringLiteral("--utf8"), byWindow});
            ASSERT_TRUE(decoded);
            EXPECT_EQ(decoded->toStdString(), linuxFile);
            EXPECT_EQ(readFile(byWindow), readFile(byCommand));
            setText("");
        }
    }
}

} // namespace
