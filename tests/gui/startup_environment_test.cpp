// Start-up in bad environments: garbage settings, broken skin pictures and
// tips, odd code files, folders that cannot be written or are missing. Each
// case has its own folders; it must open the main window (or stop at the
// message the program has for that case) and leave every file it found as
// it was.
//
// Most cases start the program in this process, with the scripted platform:
// the folders are the program's paths. The cases about what only a process of
// its own meets (the folders found through the environment, the runtime
// folder of the single-instance check, the end of the program at a missing
// skin) start the real program, offscreen, several at a time. It reports
// what it shows on standard error (ZAKRUTNIK_TEST_REPORT, see
// platform/TestReport.h); a message box blocks an offscreen program for
// good, so a case that ends in one is ended by the test once the message is
// seen.
//
// Read-only folders: root may write into any folder whatever its mode, so as
// root the folder is bind-mounted onto itself read-only (the kernel refuses
// every write, root's too); otherwise its mode is set to read and execute.

#include "ChildEnvironment.h"
#include "ScriptedPlatform.h"

#include "app/AppPaths.h"
#include "app/Application.h"
#include "textbox/Cp1250Text.h"
#include "window/MainWindow.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// --- Files for the cases ---------------------------------------------------

QByteArray randomBytes(qsizetype size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes) b = static_cast<char>(random.bounded(256));
    return bytes;
}

quint32 crc32(const QByteArray &data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= static_cast<quint8>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray pngChunk(const char *type, const QByteArray &data) {
    QByteArray chunk;
    const auto size = static_cast<quint32>(data.size());
    for (int shift : {24, 16, 8, 0}) chunk += static_cast<char>((size >> shift) & 0xFF);
    const QByteArray body = QByteArray(type) + data;
    chunk += body;
    const quint32 crc = crc32(body);
    for (int shift : {24, 16, 8, 0}) chunk += static_cast<char>((crc >> shift) & 0xFF);
    return chunk;
}

// A small PNG file that claims 60000 x 60000 pixels (14 GB decoded).
QByteArray hugePicture() {
    QByteArray header;
    for (quint32 side : {60000u, 60000u})
        for (int shift : {24, 16, 8, 0}) header += static_cast<char>((side >> shift) & 0xFF);
    header += QByteArray("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB
    const QByteArray rows = qCompress(QByteArray(180001 * 4, '\0')).mid(4); // a zlib stream of a few rows
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", rows) +
           pngChunk("IEND", {});
}

void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile::remove(path); // never through a hard link into another case's file
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// --- One case's folders ------------------------------------------------------

// A home of its own: configuration, data, runtime and temporary folders, and
// a program folder with a copy of the program and its files.
class Sandbox {
public:
    Sandbox(const QString &root, const QString &program, const QString &programFiles) : m_root(root) {
        for (const QString &folder : {home(), configHome(), dataHome(), runtime(), tmp(), programDir()})
            QDir().mkpath(folder);
        QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Hard links: every case has the program's files without copying them
        // (a copy where the temporary folder is on another file system).
        if (!program.isEmpty()) shareFile(program, programFile(QStringLiteral("Zakrutnik")));
        const QDir files(programFiles);
        for (const QString &name : files.entryList({QStringLiteral("*.skn"), QStringLiteral("Tipy.dat")}, QDir::Files))
            shareFile(files.filePath(name), programFile(name));
    }
    ~Sandbox() {
        for (auto it = m_mounts.rbegin(); it != m_mounts.rend(); ++it) ::umount2(QFile::encodeName(*it).constData(), MNT_DETACH);
        for (const QString &folder : m_readOnly)
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    Sandbox(const Sandbox &) = delete;
    static void shareFile(const QString &from, const QString &to) {
        if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) QFile::copy(from, to);
    }
    Sandbox &operator=(const Sandbox &) = delete;

    QString root() const { return m_root; }
    QString home() const { return m_root + QStringLiteral("/home"); }
    QString configHome() const { return m_root + QStringLiteral("/config"); }
    QString dataHome() const { return m_root + QStringLiteral("/data"); }
    QString runtime() const { return m_root + QStringLiteral("/run"); }
    QString tmp() const { return m_root + QStringLiteral("/tmp"); }
    QString programDir() const { return m_root + QStringLiteral("/program"); }
    QString programFile(const QString &name) const { return programDir() + QLatin1Char('/') + name; }
    QString configDir() const { return configHome() + QStringLiteral("/Zakrutnik"); }
    QString dataDir() const { return dataHome() + QStringLiteral("/Zakrutnik"); }
    QString settingsFile() const { return configDir() + QStringLiteral("/Zakrutnik.ini"); }
    QString codeFile() const { return dataDir() + QStringLiteral("/de.kod"); }
    // The folders a started program finds through the environment below.
    AppPaths paths() const {
        return {programDir(), configDir(), dataDir(), {}, programFile(QStringLiteral("Nápoveda.html")),
                programFile(QStringLiteral("LICENSE"))};
    }

    // The settings file written as bytes (what a hand or a broken disk may leave).
    void writeSettings(const QByteArray &bytes) {
        QDir().mkpath(configDir());
        writeBytes(settingsFile(), bytes);
    }
    // The same value in every key the program reads.
    void everyKey(const QByteArray &value) {
        QByteArray ini = "[Skin]\nAkt_skin=" + value + "\n[Nastavenia]\n";
        for (const char *key : {"Klasicky_indikator", "Skryt_indikator", "Skryt_info", "Mod", "Asci", "Text", "Nedek",
                                "Enter", "EOF", "Kor", "FontName", "FontSize", "FontBold", "FontItalic", "ColorFont",
                                "ColorBack", "Hlaska", "Tipy", "Roz", "Hla"})
            ini += QByteArray(key) + '=' + value + '\n';
        writeSettings(ini);
        QDir().mkpath(configDir());
        writeBytes(configDir() + QStringLiteral("/CounterApp.ini"), "[Counts]\nNumTimes=" + value + '\n');
    }

    // A regular file where the folder belongs.
    void fileInPlaceOf(const QString &folder) {
        QDir(folder).removeRecursively();
        writeBytes(folder, "not a folder\n");
    }
    void missing(const QString &folder) { QDir(folder).removeRecursively(); }
    // The folder, with what it holds, refuses every write.
    bool readOnly(const QString &folder) {
        QDir().mkpath(folder);
        const QByteArray path = QFile::encodeName(folder);
        if (::geteuid() == 0) {
            if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0) return false;
            m_mounts.push_back(folder);
            return ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        }
        m_readOnly.push_back(folder);
        return QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = childEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        env.insert(QStringLiteral("TMPDIR"), tmp()); // Qt's runtime folder when the real one is unusable
        // The program says when its window is up and what each message box says.
        env.insert(QStringLiteral("ZAKRUTNIK_TEST_REPORT"), QStringLiteral("1"));
        return env;
    }

private:
    QString m_root;
    std::vector<QString> m_mounts;
    std::vector<QString> m_readOnly;
};

// --- What was on disk ---------------------------------------------------------

struct Entry {
    bool folder = false;
    QByteArray hash;
};
using Snapshot = std::map<QString, Entry>;

// Every file and folder under the sandbox (but the temporary folder), with a
// hash of each file's bytes. A file linked into several sandboxes (the
// program and its files) is read once for all of them: the hash is kept by
// the file's identity, size and last write (not its change time, which every
// new link to it moves).
Snapshot snapshot(const Sandbox &box) {
    Snapshot result;
    using Identity = std::tuple<dev_t, ino_t, off_t, long, long>;
    static std::map<Identity, QByteArray> hashes;
    QDirIterator it(box.root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(box.root().size());
        if (relative.startsWith(QStringLiteral("/tmp"))) continue;
        Entry entry;
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) continue;
        entry.folder = S_ISDIR(st.st_mode);
        if (S_ISREG(st.st_mode)) {
            auto &hash = hashes[{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec}];
            if (hash.isEmpty()) {
                QFile file(path);
                QCryptographicHash sum(QCryptographicHash::Sha1);
                if (file.open(QIODevice::ReadOnly)) sum.addData(&file);
                hash = sum.result();
            }
            entry.hash = hash;
        }
        result.emplace(relative, entry);
    }
    return result;
}

// The keys startup writes back at every start (through the commands it runs).
bool startupWrites(const QString &key) {
    static const QStringList keys = {QStringLiteral("Skin/Akt_skin"), QStringLiteral("Nastavenia/Mod"),
                                     QStringLiteral("Nastavenia/Asci"), QStringLiteral("Nastavenia/Text")};
    return keys.contains(key);
}

// The keys of a settings file with their values. Only keys that the INI
// format can name are kept by a rewrite; those read from random bytes (a
// broken file) are not counted.
std::map<QString, QString> settingsIn(const QString &path) {
    static const QRegularExpression nameable(QStringLiteral("^[A-Za-z0-9_ /.-]+$"));
    std::map<QString, QString> values;
    if (!QFileInfo(path).isFile()) return values;
    QSettings ini(path, QSettings::IniFormat);
    for (const QString &key : ini.allKeys())
        if (nameable.match(key).hasMatch()) values[key] = ini.value(key).toString();
    return values;
}

// What the start did: opened the window, showed a message, ended, or none
// of these in the time given.
struct Outcome {
    enum class Kind { Started, Message, Ended, TimedOut } kind = Kind::TimedOut;
    QString message; // the first message box's text
    int exitCode = 0;
    QString log;     // a started program's stderr
};

std::string describe(const Outcome &o) {
    switch (o.kind) {
    case Outcome::Kind::Started: return "the window opened";
    case Outcome::Kind::Message: return "a message: " + o.message.toStdString();
    case Outcome::Kind::Ended: return "the program ended with status " + std::to_string(o.exitCode);
    case Outcome::Kind::TimedOut: return "nothing in time";
    }
    return {};
}

// Where a case runs: in this process, or as a program of its own.
enum class Run { InProcess, OwnProcess };

struct Case {
    const char *name;
    std::function<void(Sandbox &)> prepare;
    // The message the program stops at ("{program}" stands for the case's
    // program folder); empty: its window opens.
    QString message = {};
    Run run = Run::InProcess;
};

// What was on disk before the start, to be compared with what is there after.
class DiskBefore {
public:
    explicit DiskBefore(const Sandbox &box)
        : m_box(box), m_files(snapshot(box)), m_settings(settingsIn(box.settingsFile())) {}

    void expectNothingLost() const {
        const Snapshot after = snapshot(m_box);
        const QString settings = m_box.settingsFile().mid(m_box.root().size());
        for (const auto &[path, entry] : m_files) {
            const auto now = after.find(path);
            if (now == after.end()) {
                ADD_FAILURE() << "gone: " << path.toStdString();
                continue;
            }
            EXPECT_EQ(now->second.folder, entry.folder) << path.toStdString();
            if (path != settings) {
                EXPECT_EQ(now->second.hash, entry.hash) << "changed: " << path.toStdString();
            }
        }
        // The settings file: startup writes some keys back, every other key
        // keeps its value.
        const auto settingsAfter = settingsIn(m_box.settingsFile());
        for (const auto &[key, value] : m_settings) {
            const auto now = settingsAfter.find(key);
            if (now == settingsAfter.end()) {
                ADD_FAILURE() << "setting gone: " << key.toStdString();
                continue;
            }
            if (!startupWrites(key)) {
                EXPECT_EQ(now->second, value) << "setting changed: " << key.toStdString();
            }
        }
    }

private:
    const Sandbox &m_box;
    Snapshot m_files;
    std::map<QString, QString> m_settings;
};

void expectOutcome(const Case &c, const Sandbox &box, const Outcome &o) {
    if (c.message.isEmpty()) {
        EXPECT_EQ(o.kind, Outcome::Kind::Started) << describe(o) << "\n" << o.log.right(2000).toStdString();
    } else {
        QString expected = c.message;
        expected.replace(QStringLiteral("{program}"), box.programDir());
        EXPECT_TRUE(o.kind == Outcome::Kind::Message && o.message == expected)
            << "expected the message " << expected.toStdString() << ", got " << describe(o);
    }
}

// The start as the program makes it, in this process: the window built and
// loaded with the case's folders, shown, and what start-up left for the event
// loop run. The first message is the one the user would see first.
Outcome startInProcess(const Sandbox &box) {
    ScriptedPlatform platform;
    Outcome o;
    try {
        Application app(platform, box.paths());
        app.load();
        app.window().show();
        QCoreApplication::processEvents();
        o.kind = Outcome::Kind::Started;
    } catch (const ScriptedPlatform::ProgramEnded &ended) {
        o.kind = Outcome::Kind::Ended;
        o.exitCode = ended.status;
    }
    if (!platform.messages.empty()) {
        o.kind = Outcome::Kind::Message;
        o.message = platform.messages.front().text;
    }
    return o;
}

// The real program started in a case's folders; it reports on stderr when
// its window is up and what each message box says.
class StartedProcess {
public:
    StartedProcess(const Case &c, Sandbox &box) : m_case(c), m_box(box) {
        m_process.setProcessEnvironment(box.environment());
        m_process.setWorkingDirectory(box.home());
        m_process.setProgram(box.programFile(QStringLiteral("Zakrutnik")));
    }

    QProcess &process() { return m_process; }
    // What was on disk before the start.
    void remember() { m_before.emplace(m_box); }
    void start() { m_process.start(); }
    bool done() const { return m_done; }

    // Reads what the process said; true once its outcome is known.
    bool poll() {
        if (m_done) return true;
        m_log += QString::fromLocal8Bit(m_process.readAllStandardError());
        m_process.readAllStandardOutput();
        static const QRegularExpression report(QStringLiteral("^zakrutnik-test: (ready|message: (.*))$"),
                                               QRegularExpression::MultilineOption);
        if (const auto found = report.match(m_log); found.hasMatch()) {
            m_outcome.kind = found.captured(1) == QStringLiteral("ready") ? Outcome::Kind::Started
                                                                          : Outcome::Kind::Message;
            m_outcome.message = found.captured(2).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
            return finish();
        }
        if (m_process.state() == QProcess::NotRunning) {
            m_log += QString::fromLocal8Bit(m_process.readAllStandardError());
            m_outcome.kind = Outcome::Kind::Ended;
            m_outcome.exitCode = m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
            return finish();
        }
        return false;
    }

    void check() {
        SCOPED_TRACE(m_case.name);
        if (!m_done) finish();
        expectOutcome(m_case, m_box, m_outcome);
        for (const char *report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
            EXPECT_FALSE(m_outcome.log.contains(QLatin1String(report))) << m_outcome.log.toStdString();
        m_before->expectNothingLost();
    }

private:
    bool finish() {
        m_process.kill();
        m_process.waitForFinished(5000);
        m_log += QString::fromLocal8Bit(m_process.readAllStandardError());
        m_outcome.log = m_log;
        m_done = true;
        return true;
    }

    const Case &m_case;
    Sandbox &m_box;
    QProcess m_process;
    std::optional<DiskBefore> m_before;
    QString m_log;
    Outcome m_outcome;
    bool m_done = false;
};

QString missingSkin(const char *name) {
    return QString::fromUtf8("Vyskytla sa chyba pri spúšťaní! Chýba súbor: ") + QString::fromLatin1(name);
}

// Every skin picture replaced by the same bytes.
void everySkin(Sandbox &box, const QByteArray &bytes) {
    for (int n = 1; n <= 9; ++n) writeBytes(box.programFile(QStringLiteral("Skin%1.skn").arg(n)), bytes);
}

std::vector<Case> cases() {
    const QByteArray garbageText = "x\x01\xff;=[]\"\\" + QByteArray(3000, 'g');
    static const QByteArray bigJunk = randomBytes(8 << 20, 7);
    const QString tipsTooLarge =
        QString::fromUtf8("Súbor s tipmi (Tipy.dat) sa nepodarilo prečítať: {program}/Tipy.dat (Súbor je príliš veľký)");
    return {
        {"as installed", [](Sandbox &) {}},
        {"as installed, its own process", [](Sandbox &) {}, {}, Run::OwnProcess},
        // Settings.
        {"every key not a number", [=](Sandbox &b) { b.everyKey(garbageText); }},
        {"every key the largest 16-bit number", [](Sandbox &b) { b.everyKey("32767"); }},
        {"every key the smallest 16-bit number", [](Sandbox &b) { b.everyKey("-32768"); }},
        {"font keys not what they name",
         [=](Sandbox &b) {
             b.writeSettings("[Nastavenia]\nFontName=" + garbageText + "\nFontBold=nan\nFontItalic=1e308\nFontSize=" +
                             garbageText + "\nColorFont=-1\nColorBack=99999999999\nTipy=0\n");
         }},
        {"every key empty", [](Sandbox &b) { b.everyKey(""); }},
        {"settings file of random bytes", [](Sandbox &b) { b.writeSettings(randomBytes(64 << 10, 1)); }},
        {"settings file a folder", [](Sandbox &b) { QDir().mkpath(b.settingsFile()); }},
        // Skin pictures (the current one is Skin1, or the one named).
        {"every skin picture empty", [](Sandbox &b) { everySkin(b, {}); }},
        {"every skin picture corrupt",
         [](Sandbox &b) {
             everySkin(b, QByteArray("\x89PNG\r\n\x1a\n", 8) + randomBytes(4096, 2));
             b.writeSettings("[Skin]\nAkt_skin=5\n");
         }},
        {"every skin picture huge in pixels", [](Sandbox &b) { everySkin(b, hugePicture()); }},
        {"every skin picture huge in bytes",
         [](Sandbox &b) {
             writeBytes(b.programFile(QStringLiteral("Skin9.skn")), bigJunk);
             for (int n = 1; n <= 8; ++n) {
                 const QString path = b.programFile(QStringLiteral("Skin%1.skn").arg(n));
                 QFile::remove(path);
                 QFile::link(b.programFile(QStringLiteral("Skin9.skn")), path);
             }
         }},
        {"the skin picture missing", [](Sandbox &b) { QFile::remove(b.programFile(QStringLiteral("Skin1.skn"))); },
         missingSkin("Skin1.skn")},
        {"the skin picture missing, its own process",
         [](Sandbox &b) { QFile::remove(b.programFile(QStringLiteral("Skin1.skn"))); }, missingSkin("Skin1.skn"),
         Run::OwnProcess},
        {"the skin picture a folder",
         [](Sandbox &b) {
             QFile::remove(b.programFile(QStringLiteral("Skin3.skn")));
             QDir().mkpath(b.programFile(QStringLiteral("Skin3.skn")));
             b.writeSettings("[Skin]\nAkt_skin=3\n");
         },
         missingSkin("Skin3.skn")},
        // The tips file (the tips window opens at startup).
        {"Tipy.dat binary", [](Sandbox &b) { writeBytes(b.programFile(QStringLiteral("Tipy.dat")), randomBytes(64 << 10, 3)); }},
        // Larger than a tips file may be: not read, and the window says why.
        {"Tipy.dat huge", [](Sandbox &b) { writeBytes(b.programFile(QStringLiteral("Tipy.dat")), bigJunk); },
         tipsTooLarge},
        {"Tipy.dat one huge line",
         [](Sandbox &b) { writeBytes(b.programFile(QStringLiteral("Tipy.dat")), QByteArray(8 << 20, 'a')); },
         tipsTooLarge},
        {"Tipy.dat a folder",
         [](Sandbox &b) {
             QFile::remove(b.programFile(QStringLiteral("Tipy.dat")));
             QDir().mkpath(b.programFile(QStringLiteral("Tipy.dat")));
         },
         QString::fromUtf8("Súbor s tipmi (Tipy.dat) nebol nájdený na adrese {program}/Tipy.dat")},
        // The Xor code file, with the Xor method in force.
        {"de.kod empty", [](Sandbox &b) { QDir().mkpath(b.dataDir()); writeBytes(b.codeFile(), {}); b.writeSettings("[Nastavenia]\nAsci=1\n"); }},
        {"de.kod binary", [](Sandbox &b) { QDir().mkpath(b.dataDir()); writeBytes(b.codeFile(), randomBytes(64 << 10, 4)); b.writeSettings("[Nastavenia]\nAsci=1\n"); }},
        {"de.kod huge", [](Sandbox &b) { QDir().mkpath(b.dataDir()); writeBytes(b.codeFile(), bigJunk); b.writeSettings("[Nastavenia]\nAsci=1\n"); }},
        {"de.kod a folder", [](Sandbox &b) { QDir().mkpath(b.codeFile()); b.writeSettings("[Nastavenia]\nAsci=1\n"); }},
        // Folders.
        {"config folder read-only",
         [](Sandbox &b) {
             b.writeSettings("[Nastavenia]\nMod=1\nAsci=1\nTipy=0\n");
             ASSERT_TRUE(b.readOnly(b.configDir()));
         }},
        {"config folder a file", [](Sandbox &b) { b.fileInPlaceOf(b.configHome()); }},
        {"config folder missing", [](Sandbox &b) { b.missing(b.configHome()); }},
        {"data folder read-only",
         [](Sandbox &b) {
             QDir().mkpath(b.dataDir());
             writeBytes(b.codeFile(), " 64 67\r\n");
             ASSERT_TRUE(b.readOnly(b.dataDir()));
         }},
        {"data folder a file", [](Sandbox &b) { b.fileInPlaceOf(b.dataHome()); }},
        {"data folder missing", [](Sandbox &b) { b.missing(b.dataHome()); }},
        // The runtime folder serves the single-instance check, which only a
        // process of its own makes.
        {"runtime folder read-only", [](Sandbox &b) { ASSERT_TRUE(b.readOnly(b.runtime())); }, {}, Run::OwnProcess},
        {"runtime folder a file", [](Sandbox &b) { b.fileInPlaceOf(b.runtime()); }, {}, Run::OwnProcess},
        {"runtime folder missing", [](Sandbox &b) { b.missing(b.runtime()); }, {}, Run::OwnProcess},
    };
}

// The program's files as the build leaves them beside the program.
QString programFiles() { return QFileInfo(QString::fromUtf8(ZK_PROGRAM_PATH)).absolutePath(); }

// The cases' folders live on a memory file system when there is one: the
// settings store syncs its file to the disk, which these tests need not wait for.
QString tempRoot() {
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm + QStringLiteral("/zakrutnik-XXXXXX")
                                                                    : QDir::tempPath() + QStringLiteral("/zakrutnik-XXXXXX");
}

// One copy of the program's files in the cases' file system, which each case
// links to (a hard link cannot cross file systems).
QString copyOfProgramFiles(const QTemporaryDir &root) {
    const QString copy = root.filePath(QStringLiteral("shipped"));
    QDir().mkpath(copy);
    const QDir files(programFiles());
    for (const QString &name : files.entryList({QStringLiteral("*.skn"), QStringLiteral("Tipy.dat")}, QDir::Files))
        QFile::copy(files.filePath(name), copy + QLatin1Char('/') + name);
    return copy;
}

std::vector<Case> casesRun(Run run) {
    std::vector<Case> chosen;
    for (Case &c : cases())
        if (c.run == run) chosen.push_back(std::move(c));
    return chosen;
}

TEST(StartupEnvironment, EveryCaseStartsOrStopsAtItsMessageAndLosesNothing) {
    ASSERT_TRUE(QFileInfo(programFiles() + QStringLiteral("/Skin1.skn")).isFile()) << "the program's files are missing";
    QTemporaryDir root(tempRoot());
    ASSERT_TRUE(root.isValid());
    const QString shipped = copyOfProgramFiles(root);
    const std::vector<Case> all = casesRun(Run::InProcess);
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].name);
        Sandbox box(root.filePath(QString::number(i)), {}, shipped);
        all[i].prepare(box);
        const DiskBefore before(box);
        expectOutcome(all[i], box, startInProcess(box));
        before.expectNothingLost();
    }
}

TEST(StartupEnvironment, TheRealProgramStartsOrStopsAtItsMessageAndLosesNothing) {
    const QString program = QString::fromUtf8(ZK_PROGRAM_PATH);
    ASSERT_TRUE(QFileInfo(programFiles() + QStringLiteral("/Skin1.skn")).isFile()) << "the program's files are missing";
    QTemporaryDir root(tempRoot());
    ASSERT_TRUE(root.isValid());
    const QString shipped = copyOfProgramFiles(root);
    // One copy of the program; each case links to it, so that its folder is
    // the case's own.
    const QString copy = root.filePath(QStringLiteral("Zakrutnik"));
    ASSERT_TRUE(QFile::copy(program, copy));

    const std::vector<Case> all = casesRun(Run::OwnProcess);
    std::vector<std::unique_ptr<Sandbox>> boxes;
    std::vector<std::unique_ptr<StartedProcess>> runs;
    for (std::size_t i = 0; i < all.size(); ++i) {
        boxes.push_back(std::make_unique<Sandbox>(root.filePath(QString::number(i)), copy, shipped));
        {
            SCOPED_TRACE(all[i].name);
            all[i].prepare(*boxes.back());
        }
        runs.push_back(std::make_unique<StartedProcess>(all[i], *boxes.back()));
    }

    // All at once; the loop wakes at each thing a program says or does and
    // ends when every outcome is known, or at the guard's time (long enough
    // for a sanitizer build on a busy machine of two cores).
    QEventLoop loop;
    const auto allDone = [&runs] {
        return std::all_of(runs.begin(), runs.end(), [](const auto &run) { return run->done(); });
    };
    for (auto &run : runs) {
        StartedProcess *started = run.get();
        const auto update = [started, &loop, allDone] {
            if (started->poll() && allDone()) loop.quit();
        };
        QObject::connect(&started->process(), &QProcess::readyReadStandardError, &loop, update);
        QObject::connect(&started->process(), &QProcess::finished, &loop, update);
        QObject::connect(&started->process(), &QProcess::errorOccurred, &loop, update);
        started->remember();
    }
    for (auto &run : runs) run->start();
    QTimer::singleShot(180000, &loop, &QEventLoop::quit);
    if (!allDone()) loop.exec();
    for (auto &run : runs) run->check();
}

} // namespace
