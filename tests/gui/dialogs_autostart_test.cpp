/*
 * Checks the start-at-logon menu option against an XDG_CONFIG_HOME inside the test's temporary
 * folder. Checking it stores Kor as "1" and writes Zakrutnik.desktop under autostart; unchecking
 * stores "0" and removes the file. A folder that cannot be written changes only the check mark and
 * Kor, and no message is shown. The Exec value is checked as a quoted string, and when
 * desktop-file-validate is installed, each written entry is also validated with it.
 */
#include "MainWindowFixture.h"

#include "desktop/Autostart.h"

#include <QAction>
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The start-at-logon option against a configuration folder of the test's own.
class AutostartTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        xdgConfig = temp.filePath(QStringLiteral("xdg-config"));
        QDir().mkpath(xdgConfig);
        // XDG_CONFIG_HOME is set in SetUp, before any test makes the form. TearDown restores the
        // old value, or unsets the variable if it was not set before.
        qputenv("XDG_CONFIG_HOME", xdgConfig.toLocal8Bit());
    }
    void TearDown() override {
        if (m_hadConfigHome) qputenv("XDG_CONFIG_HOME", m_configHome);
        else qunsetenv("XDG_CONFIG_HOME");
        MainWindowFixture::TearDown();
    }

    QString entry() const { return xdgConfig + QStringLiteral("/autostart/Zakrutnik.desktop"); }
    bool checked() const { return form->menus.mnuSpust->isChecked(); }
    void click() { form->menus.mnuSpust->trigger(); }
    QByteArray entryBytes() const {
        QFile f(entry());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // desktop-file-validate's findings on a file; nothing when it is clean.
    static std::optional<QString> validate(const QString &path) {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        // Returns std::nullopt when the tool is missing, an empty QString when it exits with 0 and
        // prints nothing, and otherwise its output, or "failed" if it printed nothing. Callers
        // compare the result with QString(), so they check haveValidator first.
        if (tool.isEmpty()) return std::nullopt;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(tool, {path});
        if (!p.waitForFinished(10000)) return QStringLiteral("desktop-file-validate did not finish");
        const QString said = QString::fromLocal8Bit(p.readAll()).trimmed();
        if (p.exitCode() != 0 || !said.isEmpty()) return said.isEmpty() ? QStringLiteral("failed") : said;
        return QString();
    }
    static bool haveValidator() { return !QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty(); }

    QString xdgConfig;

private:
    // Both values are read when the fixture is constructed, before SetUp overwrites the variable.
    bool m_hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    QByteArray m_configHome = qgetenv("XDG_CONFIG_HOME");
};

TEST_F(AutostartTest, CheckUncheckAndCheckAgain) {
    makeForm();
    ASSERT_EQ(Autostart::entryPath(), entry());
    EXPECT_FALSE(checked());
    // Two rounds show that checking works again after unchecking.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        click();
        EXPECT_TRUE(checked());
        EXPECT_EQ(stored(QStringLiteral("Kor")), QStringLiteral("1"));
        ASSERT_TRUE(QFile::exists(entry()));
        const QByteArray text = entryBytes();
        EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
        EXPECT_TRUE(text.contains("\nName=Zakrutnik\n"));
        // Exec must be the executable's path in double quotes, and the file must use LF line
        // endings only.
        EXPECT_TRUE(text.contains("\nExec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\"\n"))
            << text.toStdString();
        EXPECT_FALSE(text.contains('\r'));
        if (haveValidator()) {
            EXPECT_EQ(validate(entry()), QString());
        }

        click();
        EXPECT_FALSE(checked());
        EXPECT_EQ(stored(QStringLiteral("Kor")), QStringLiteral("0"));
        EXPECT_FALSE(QFile::exists(entry()));
    }
    // Unchecking with no entry there stores "0" all the same.
    click();
    ASSERT_TRUE(QFile::remove(entry()));
    click();
    EXPECT_FALSE(checked());
    EXPECT_EQ(stored(QStringLiteral("Kor")), QStringLiteral("0"));
}

TEST_F(AutostartTest, CheckingReplacesAnOldEntry) {
    QDir().mkpath(xdgConfig + QStringLiteral("/autostart"));
    QFile old(entry());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("[Desktop Entry]\nType=Application\nName=Zakrutnik\nExec=/old/place/Zakrutnik\n");
    old.close();
    makeForm();
    click();
    EXPECT_FALSE(entryBytes().contains("/old/place"));
    EXPECT_TRUE(entryBytes().contains(QCoreApplication::applicationFilePath().toUtf8()));
}

TEST_F(AutostartTest, AnAutostartFolderThatCannotBeWrittenChangesOnlyTheCheckMarkAndKor) {
    // A plain file where the folder belongs: no entry can be made, even by root.
    QFile blocker(xdgConfig + QStringLiteral("/autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    makeForm();
    click();
    EXPECT_TRUE(checked());
    EXPECT_EQ(stored(QStringLiteral("Kor")), QStringLiteral("1"));
    EXPECT_FALSE(QFileInfo(entry()).exists());
    click();
    EXPECT_FALSE(checked());
    EXPECT_EQ(stored(QStringLiteral("Kor")), QStringLiteral("0"));
    EXPECT_TRUE(platform.messages.empty());
    // The blocking file is left as it was.
    EXPECT_TRUE(QFileInfo(xdgConfig + QStringLiteral("/autostart")).isFile());
}

TEST_F(AutostartTest, StartupShowsTheStoredChoiceAndTouchesNoEntry) {
    // Kor is stored as "1" before the form is made. The check mark must follow the stored value,
    // and startup must not write an entry.
    SettingsStore(paths.configDir).save(QStringLiteral("Zakrutnik"), QStringLiteral("Nastavenia"), QStringLiteral("Kor"),
                                        QStringLiteral("1"));
    makeForm();
    EXPECT_TRUE(checked());
    EXPECT_FALSE(QFile::exists(entry()));
}

TEST_F(AutostartTest, ProgramPathsWithSpecialCharactersAreQuotedSoTheEntryStaysValid) {
    struct Case {
        const char *path;
        const char *exec; // as written in the file
    };
    // The path goes inside double quotes, and % is doubled. $, backtick, double quote and
    // backslash each get a backslash, and every backslash is then doubled, so "\" becomes four
    // backslashes in the file. Spaces and non-ASCII letters need only the surrounding quotes.
    const Case cases[] = {
        {"/usr/bin/Zakrutnik", R"("/usr/bin/Zakrutnik")"},
        {"/home/jana/moje programy/Zakrutnik", R"("/home/jana/moje programy/Zakrutnik")"},
        {"/opt/100%/Zakrutnik", R"("/opt/100%%/Zakrutnik")"},
        {"/opt/$HOME/a`b`/Zakrutnik", R"("/opt/\\$HOME/a\\`b\\`/Zakrutnik")"},
        {R"(/opt/"q"/back\slash/Zakrutnik)", R"("/opt/\\"q\\"/back\\\\slash/Zakrutnik")"},
        {"/opt/Kódovač/Zakrutnik", R"("/opt/Kódovač/Zakrutnik")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(Autostart::execArgument(path), QString::fromUtf8(c.exec));
        if (!haveValidator()) continue;
        const QString file = temp.filePath(QStringLiteral("check.desktop"));
        QFile f(file);
        // Truncate is used because the same check file is rewritten for each case.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Autostart::entryText(path));
        f.close();
        EXPECT_EQ(validate(file), QString());
    }
}

} // namespace
