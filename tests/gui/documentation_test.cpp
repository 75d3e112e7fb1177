// The documentation against the program: the facts most likely to drift as
// the program changes. The size limits come from the code's constants, the
// file forms from the built "Kódovanie súboru" menu, and the options and
// subcommands from each program's own --help, so a new option, form or limit
// fails here until the manual pages, the help page and the README tell of it.
#include "MainWindowFixture.h"

#include "files/Limits.h"

#include <QMenu>
#include <QProcess>
#include <QRegularExpression>

#include <set>

namespace {

QString sourceFile(const QString &relative) { return QStringLiteral(ZK_DATA_DIR "/../") + relative; }

QString readSource(const QString &relative) {
    QFile file(sourceFile(relative));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// A manual page as a reader sees its words: groff's escaped dashes as
// dashes, font changes and zero-width marks left out.
QString manText(const QString &page) {
    QString text = page;
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    text.remove(QRegularExpression(QStringLiteral(R"(\\f[BIRP])")));
    text.remove(QStringLiteral("\\&"));
    text.replace(QStringLiteral("\\~"), QStringLiteral(" "));
    return text;
}

// The help page's text: tags as blanks (table cells stay apart), the entities it uses resolved (a
// no-break space stays one, the thousands' separator of its numbers).
QString htmlText(const QString &page) {
    QString text = page;
    text.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral("\u00a0"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

struct Document {
    const char *path;
    QString (*text)(const QString &);
};

QString asIs(const QString &text) { return text; }

// Where a user reads what the window program does.
const Document kWindowDocs[] = {
    {"src/main/Zakrutnik.1", manText},
    {"data/Nápoveda.html", htmlText},
    {"README.md", asIs},
};

// The numbers of five digits or more, written plainly or with a no-break
// space between the thousands (the help page's "32 766"); not the bits of
// the Xor examples ("01000001") or the page's colours ("#557055").
std::set<qint64> largeNumbers(const QString &text) {
    std::set<qint64> numbers;
    static const QRegularExpression number(QStringLiteral("(?<![\\w.,#])(?:[1-9]\\d{0,2}(?:\u00a0\\d{3})+|[1-9]\\d{4,})(?!\\w)"));
    for (const QRegularExpressionMatch &m : number.globalMatch(text)) {
        QString digits = m.captured();
        digits.remove(QChar(0x00a0));
        numbers.insert(digits.toLongLong());
    }
    return numbers;
}

// The options a text names: a dash or two and a letter, at the start of a
// word (so "zakrutnik-kod" and "-255" are none).
std::set<QString> optionsIn(const QString &text) {
    std::set<QString> options;
    static const QRegularExpression option(QStringLiteral(R"((?:^|[\s\[(|,"])(--?[A-Za-z][A-Za-z0-9-]*))"));
    for (const QRegularExpressionMatch &m : option.globalMatch(text)) options.insert(m.captured(1));
    return options;
}

// The subcommands a text names after the program's name ("zakrutnik-kod encode").
std::set<QString> subcommandsIn(const QString &text, const QString &program) {
    std::set<QString> words;
    const QRegularExpression subcommand(QRegularExpression::escape(program) + QStringLiteral(" ([a-z]+)\\b"));
    for (const QRegularExpressionMatch &m : subcommand.globalMatch(text)) words.insert(m.captured(1));
    return words;
}

// The named sections of a manual page (".SH NAME" up to the next ".SH").
QString manSections(const QString &page, const QStringList &names) {
    QString chosen;
    bool inside = false;
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral(".SH "))) {
            inside = names.contains(line.mid(4).remove(QLatin1Char('"')).trimmed());
            continue;
        }
        if (inside) chosen += line + QLatin1Char('\n');
    }
    return chosen;
}

QString helpOf(const char *program) {
    QProcess process;
    // Nothing of the caller's environment: the help is the same for everyone.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(program), {QStringLiteral("--help")});
    if (!process.waitForFinished(10000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

std::string names(const std::set<QString> &set) {
    QStringList list(set.begin(), set.end());
    return list.join(QLatin1Char(' ')).toStdString();
}

} // namespace

TEST(Documentation, SizeLimitsAreTheCodes) {
    // The text box's size and the largest file of one byte per character
    // (a full box and its closing line end), which is also the largest coded
    // file mode 2 opens; no other large number stands in for a limit.
    const std::set<qint64> limits{kTextBoxLimit, kLargestFile};
    for (const Document &doc : kWindowDocs) {
        SCOPED_TRACE(doc.path);
        const QString text = doc.text(readSource(QString::fromUtf8(doc.path)));
        ASSERT_FALSE(text.isEmpty());
        const std::set<qint64> numbers = largeNumbers(text);
        for (qint64 limit : limits) EXPECT_TRUE(numbers.count(limit)) << "does not give the limit " << limit;
        for (qint64 n : numbers) EXPECT_TRUE(limits.count(n)) << n << " is no limit of the program";
    }
}

TEST_F(MainWindowFixture, DocumentationNamesEveryFileForm) {
    MainWindow &f = makeForm();
    const QMenu *forms = f.findChild<QMenu *>(QStringLiteral("mnuKodovanieSuboru"));
    ASSERT_NE(forms, nullptr);
    QStringList captions{forms->title()};
    for (const QAction *item : forms->actions())
        if (!item->isSeparator()) captions << item->text();
    ASSERT_GE(captions.size(), 3);
    for (const Document &doc : kWindowDocs) {
        SCOPED_TRACE(doc.path);
        const QString text = doc.text(readSource(QString::fromUtf8(doc.path)));
        // A menu caption without its mnemonic mark, as a reader sees it.
        for (QString caption : captions)
            EXPECT_TRUE(text.contains(caption.remove(QLatin1Char('&')))) << "does not name " << caption.toStdString();
    }
}

TEST(Documentation, ManualPagesGiveTheOptionsOfTheHelp) {
    struct Program {
        const char *path;
        const char *name;
        const char *manPage;
    };
    const Program programs[] = {
        {ZK_PROGRAM_PATH, "Zakrutnik", "src/main/Zakrutnik.1"},
        {ZK_KOD_PATH, "zakrutnik-kod", "src/cli/zakrutnik-kod.1"},
    };
    for (const Program &program : programs) {
        SCOPED_TRACE(program.name);
        const QString help = helpOf(program.path);
        ASSERT_FALSE(help.isEmpty()) << "no --help";
        const QString page = manText(readSource(QString::fromUtf8(program.manPage)));
        ASSERT_FALSE(page.isEmpty());
        const QString described = manSections(page, {QStringLiteral("SYNOPSIS"), QStringLiteral("OPTIONS")});
        const std::set<QString> helpOptions = optionsIn(help), manOptions = optionsIn(described);
        EXPECT_GE(helpOptions.size(), 2u);
        EXPECT_EQ(names(manOptions), names(helpOptions)) << "the manual page's options (left) differ from --help's";
        const QString name = QString::fromUtf8(program.name);
        EXPECT_EQ(names(subcommandsIn(manSections(page, {QStringLiteral("SYNOPSIS")}), name)),
                  names(subcommandsIn(help, name)))
            << "the manual page's subcommands (left) differ from --help's";
    }
}
