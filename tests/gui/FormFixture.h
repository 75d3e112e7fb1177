#pragma once

#include "ScriptedPlatform.h"

#include "app/AppPaths.h"
#include "app/ClickableLabel.h"
#include "app/Cp1250Text.h"
#include "app/Form1.h"
#include "app/TextBox.h"

#include <QFile>
#include <QProgressBar>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A main window on the offscreen platform with its settings, data and
// program folders in a temporary folder, and scripted dialogs.
class FormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        paths.programDir = temp.filePath(QStringLiteral("program"));
        paths.configDir = temp.filePath(QStringLiteral("config/Zakrutnik"));
        paths.dataDir = temp.filePath(QStringLiteral("data/Zakrutnik"));
        QDir().mkpath(paths.programDir);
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
    Form1 &makeForm(bool load = true) {
        form = std::make_unique<Form1>(platform, paths);
        if (load) form->load();
        return *form;
    }

    QString stored(const QString &key, const QString &section = QStringLiteral("Nastavenia")) const {
        return form->setting(section, key, QStringLiteral("<absent>"));
    }

    static std::string bytes(const char *utf8) { return toBytes(QString::fromUtf8(utf8)); }

    QTemporaryDir temp;
    AppPaths paths;
    ScriptedPlatform platform;
    std::unique_ptr<Form1> form;
};
