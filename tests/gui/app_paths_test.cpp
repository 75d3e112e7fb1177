// Where the program looks for its own files, from the folder of its
// executable: beside it in a build tree, in share/ as an installed tree
// (cmake --install, the Debian packages) lays them out, and beside it when
// neither holds them, so that a missing skin is named there.

#include "app/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(AppPathsTest, ProgramFilesOfEachLayout) {
    struct Case {
        const char *name;
        std::vector<const char *> files; // made below the root ("x/" a folder)
        const char *exeDir;
        const char *programDir, *helpPage, *licenceFile;
    };
    const Case cases[] = {
        {"a build tree",
         {"build/bin/Zakrutnik", "build/bin/Skin1.skn", "build/bin/Nápoveda.html", "build/bin/LICENSE"},
         "build/bin",
         "build/bin",
         "build/bin/Nápoveda.html",
         "build/bin/LICENSE"},
        {"an installed tree",
         {"usr/bin/Zakrutnik", "usr/share/Zakrutnik/Skin1.skn", "usr/share/doc/zakrutnik/napoveda.html",
          "usr/share/doc/zakrutnik/copyright"},
         "usr/bin",
         "usr/share/Zakrutnik",
         "usr/share/doc/zakrutnik/napoveda.html",
         "usr/share/doc/zakrutnik/copyright"},
        // A system that leaves documentation out keeps the copyright file only;
        // the skins are still found, and the help page is looked for where it belongs.
        {"an installed tree without documents",
         {"usr/bin/Zakrutnik", "usr/share/Zakrutnik/Skin1.skn", "usr/share/doc/zakrutnik/copyright"},
         "usr/bin",
         "usr/share/Zakrutnik",
         "usr/share/doc/zakrutnik/napoveda.html",
         "usr/share/doc/zakrutnik/copyright"},
        {"a build tree in a prefix that has an installed copy",
         {"usr/bin/Skin1.skn", "usr/share/Zakrutnik/Skin1.skn"},
         "usr/bin",
         "usr/bin",
         "usr/bin/Nápoveda.html",
         "usr/bin/LICENSE"},
        {"the program alone",
         {"bare/bin/Zakrutnik"},
         "bare/bin",
         "bare/bin",
         "bare/bin/Nápoveda.html",
         "bare/bin/LICENSE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        ASSERT_TRUE(temp.isValid());
        const QDir root(temp.path());
        for (const char *name : c.files) {
            const QString path = root.filePath(QString::fromUtf8(name));
            ASSERT_TRUE(root.mkpath(QFileInfo(path).path()));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The executable's folder as Qt gives it: absolute, no trailing slash.
        const AppPaths paths = AppPaths::programFilesOf(root.filePath(QString::fromUtf8(c.exeDir)));
        EXPECT_EQ(paths.programDir, root.filePath(QString::fromUtf8(c.programDir)));
        EXPECT_EQ(paths.helpPage, root.filePath(QString::fromUtf8(c.helpPage)));
        EXPECT_EQ(paths.licenceFile, root.filePath(QString::fromUtf8(c.licenceFile)));
        EXPECT_TRUE(paths.configDir.isEmpty() && paths.dataDir.isEmpty() && paths.stateDir.isEmpty());
    }
}

} // namespace
