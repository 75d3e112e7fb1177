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

} // namespace
