#pragma once

#include "ScriptedPlatform.h"

#include "app/AppContext.h"
#include "app/AppPaths.h"
#include "app/Application.h"
#include "window/ClickableLabel.h"
#include "textbox/Cp1250Text.h"
#include "window/MainWindow.h"
#include "app/Session.h"
#include "settings/SettingsStore.h"
#include "textbox/TextBox.h"
#include "appearance/SkinState.h"
#include "coding/CodingState.h"
#include "files/FileHistory.h"

#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A main window on the offscreen platform with its settings, data and
// program folders in a temporary folder, and scripted dialogs. The folder
// is on a memory file system when there is one: the settings store syncs
// every save to the disk, which a test need not wait for.
class MainWindowFixture : public ::testing::Test {
public:
    // The state objects of the program under test.
    const AppContext &state() const { return app->context(); }
    CodingState &coding() const { return state().coding; }
    Session &session() const { return state().session; }
    FileHistory &files() const { return state().files; }
    SkinState &skinState() const { return state().skin; }
    SettingsStore &settings() const { return state().settings; }

protected:
    static QString tempRoot() {
        const QString shm = QStringLiteral("/dev/shm");
        return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm + QStringLiteral("/zakrutnik-XXXXXX")
                                                                        : QDir::tempPath() + QStringLiteral("/zakrutnik-XXXXXX");
    }

    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        paths.programDir = temp.filePath(QStringLiteral("program"));
        paths.configDir = temp.filePath(QStringLiteral("config/Zakrutnik"));
        paths.dataDir = temp.filePath(QStringLiteral("data/Zakrutnik"));
        // The help page and the licence in a folder of their own, as an
        // installed program has them.
        paths.helpPage = temp.filePath(QStringLiteral("doc/Nápoveda.html"));
        paths.licenceFile = temp.filePath(QStringLiteral("doc/copyright"));
        QDir().mkpath(paths.programDir);
        QDir().mkpath(temp.filePath(QStringLiteral("doc")));
        writeProgramFiles();
        storeTipsOff();
    }

    // Startup opens the tips window unless "Tipy" is 0, and that window takes
    // the focus 200 ms later, away from a main window a test has shown. So
    // the tests start with the tips turned off; a test about the tips, or
    // about a first run, clears the store or stores "Tipy" itself.
    void storeTipsOff() {
        SettingsStore(paths.configDir).save(QStringLiteral("Zakrutnik"), QStringLiteral("Nastavenia"), QStringLiteral("Tipy"),
                                            QStringLiteral("0"));
    }

    // The program's folder as an installation has it: nine small skin
    // pictures and a tips file of three tips.
    void writeProgramFiles() {
        for (int n = 1; n <= 9; ++n) {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(n * 36, 120, 230));
            picture.save(paths.programFile(QStringLiteral("Skin%1.skn").arg(n)), "PNG");
        }
        QFile tips(paths.programFile(QStringLiteral("Tipy.dat")));
        if (tips.open(QIODevice::WriteOnly)) tips.write("Tip jedna\r\nTip dva\r\nTip tri\r\n");
    }

    // Creates the window; load() runs the startup steps as the program does.
    MainWindow &makeForm(bool load = true) {
        form = nullptr;
        app = std::make_unique<Application>(platform, paths);
        form = &app->window();
        if (load) app->load();
        return *form;
    }

    QString stored(const QString &key, const QString &section = QStringLiteral("Nastavenia")) const {
        return settings().get(QStringLiteral("Zakrutnik"), section, key, QStringLiteral("<absent>"));
    }
    void store(const QString &key, const QString &value, const QString &section = QStringLiteral("Nastavenia")) {
        settings().save(QStringLiteral("Zakrutnik"), section, key, value);
    }

    static std::string bytes(const char *utf8) { return toBytes(QString::fromUtf8(utf8)); }

    QTemporaryDir temp{tempRoot()};
    AppPaths paths;
    ScriptedPlatform platform;
    std::unique_ptr<Application> app;
    MainWindow *form = nullptr;
};
