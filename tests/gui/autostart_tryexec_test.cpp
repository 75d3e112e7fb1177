#include "desktop/Autostart.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The logon entry names its program in TryExec too, so that once the program
// is gone the session passes the entry over instead of trying to start it.
// TryExec is a plain string value: no quotes and no doubled percent signs as
// on the Exec line, only the string escapes.
TEST(AutostartTryExec, NamesTheProgramWithOnlyTheStringEscapes) {
    struct Case {
        const char *path;
        const char *line; // as written in the file
    };
    const Case cases[] = {
        {"/usr/bin/Zakrutnik", "TryExec=/usr/bin/Zakrutnik"},
        {"/home/jana/moje programy/Zakrutnik", "TryExec=/home/jana/moje programy/Zakrutnik"},
        {"/opt/100%/Zakrutnik", "TryExec=/opt/100%/Zakrutnik"},
        {"/opt/$HOME/a`b`/Zakrutnik", "TryExec=/opt/$HOME/a`b`/Zakrutnik"},
        {R"(/opt/"q"/back\slash/Zakrutnik)", R"(TryExec=/opt/"q"/back\\slash/Zakrutnik)"},
        {"/opt/a\tb/Zakrutnik", R"(TryExec=/opt/a\tb/Zakrutnik)"},
        {"/opt/Kódovač/Zakrutnik", "TryExec=/opt/Kódovač/Zakrutnik"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const QByteArray text = Autostart::entryText(QString::fromUtf8(c.path));
        const QList<QByteArray> lines = text.split('\n');
        EXPECT_EQ(lines.count(c.line), 1) << text.toStdString();
        // One line per key, and the key sits in the entry's only group.
        EXPECT_EQ(text.count("\nTryExec="), 1);
        EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    }
}

// XDG_CONFIG_HOME pointed at a folder of its own for as long as it lives.
class ConfigHomeFolder {
public:
    ConfigHomeFolder() { qputenv("XDG_CONFIG_HOME", m_folder.path().toLocal8Bit()); }
    ~ConfigHomeFolder() {
        if (m_hadOld) qputenv("XDG_CONFIG_HOME", m_old);
        else qunsetenv("XDG_CONFIG_HOME");
    }
    ConfigHomeFolder(const ConfigHomeFolder &) = delete;
    ConfigHomeFolder &operator=(const ConfigHomeFolder &) = delete;

private:
    bool m_hadOld = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    QByteArray m_old = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir m_folder;
};

TEST(AutostartTryExec, TheWrittenEntryNamesTheRunningProgram) {
    const ConfigHomeFolder config;
    ASSERT_TRUE(Autostart::SaveString());
    QFile entry(Autostart::entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    EXPECT_TRUE(text.contains("\nTryExec=" + QCoreApplication::applicationFilePath().toUtf8() + "\n"))
        << text.toStdString();
}

} // namespace
