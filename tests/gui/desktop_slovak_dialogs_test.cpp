// Qt's own dialogs speak Slovak whatever the desktop's language: each is
// opened in a copy of this test program started under C, English and German.

#include "desktop/SlovakQtTexts.h"
#include "platform/QtPlatform.h"
#include "platform/SlovakFileColumns.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Environment variable that marks a run as a child copy: when it is set, the locale test runs the
// dialog checks itself instead of starting more copies.
constexpr char kInsideMark[] = "ZAKRUTNIK_TEST_LOCALE_CHILD";

// Every text a dialog shows: captions, labels, buttons and their tips,
// list entries, headers.
QStringList textsOf(QWidget &dialog) {
    // The window title comes first. Children the dialog would not show (isVisibleTo is false) are
    // skipped, so only texts a user can actually meet are checked.
    QStringList texts{dialog.windowTitle()};
    for (auto *w : dialog.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&dialog)) continue;
        texts << w->toolTip() << w->accessibleName();
        if (auto *label = qobject_cast<QLabel *>(w)) texts << label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(w)) texts << button->text();
        if (auto *combo = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        // For each tree view, the header of every column under the root is collected, along with
        // every cell in that column. In detail mode this gathers the file list's size, type and
        // date texts as well as the names.
        if (auto *view = qobject_cast<QTreeView *>(w)) {
            const QAbstractItemModel *model = view->model();
            for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
                texts << model->headerData(c, Qt::Horizontal).toString();
                for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
                    texts << model->index(r, c, view->rootIndex()).data().toString();
            }
        }
    }
    // Mnemonic ampersands are removed so that "&Cancel" matches "Cancel". The following line drops
    // the empty strings left by widgets that have no tip or accessible name.
    for (QString &t : texts) t.remove(QLatin1Char('&'));
    texts.removeAll(QString());
    return texts;
}

// The English texts of Qt's dialogs that a Slovak user must not meet.
QStringList englishIn(const QStringList &texts) {
    // The match is a case-sensitive substring test, so one text can yield several findings; for
    // example "File name" reports both "File name" and "Name".
    static const QStringList english = {
        "Pick Screen Color", "Basic colors", "Custom colors", "Add to Custom Colors", "Cancel",
        "Folder", "plain text document", "bytes", "Date Modified", "Look in", "File name", "Files of type",
        "Back", "Forward", "Parent Directory", "Create New Folder", "List View", "Detail View", "Name", "Size",
        "Type", "Kind"};
    // Numbers separated by slashes, such as 1/2/3, or a standalone AM or PM mark a date or time
    // written in English form.
    static const QRegularExpression englishDate(QStringLiteral("\\d+/\\d+/\\d+|\\b(AM|PM)\\b"));
    QStringList found;
    for (const QString &text : texts) {
        for (const QString &word : english)
            if (text.contains(word)) found << word + QStringLiteral(" in \"") + text + QLatin1Char('"');
        if (englishDate.match(text).hasMatch()) found << QStringLiteral("a date in \"") + text + QLatin1Char('"');
    }
    return found;
}

// The checks themselves, run in the child under the locale given.
void checkDialogsAreSlovak() {
    SlovakQtTexts qtTexts;
    // Without Qt's Slovak catalogue every check below would fail, so the test stops here with a
    // hint naming the package to install.
    ASSERT_TRUE(qtTexts.load()) << "Qt's Slovak translation is not installed (qt6-translations-l10n)";
    QApplication::installTranslator(&qtTexts);

    // The temporary folder holds exactly one subfolder and one 100-byte file. That gives two known
    // rows: the folder's type must read "Priečinok" and the file's size "100 bajtov".
    QTemporaryDir folder;
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("priečinok"))));
    QFile file(folder.filePath(QStringLiteral("list.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(100, 'a'));
    file.close();

    // The same checks run first on the open dialog (save false) and then on the save dialog (save
    // true).
    for (const bool save : {false, true}) {
        FileDialogRequest request;
        request.title = QStringLiteral("Otvoriť súbor");
        // The filter is written as pipe-separated pairs, each a description followed by its
        // pattern.
        request.filter = QStringLiteral("Textové súbory (*.txt)|*.txt|Všetky súbory (*.*)|*.*");
        request.directory = folder.path();
        const auto dialog = QtPlatform::makeFileDialog(request, save, nullptr);
        // Detail view makes the dialog show its tree view with the extra columns, so size, type
        // and date texts can be collected.
        dialog->setViewMode(QFileDialog::Detail);
        dialog->show();
        auto *view = dialog->findChild<QTreeView *>();
        ASSERT_TRUE(view);
        // The folder is read on a thread of the model's own; both entries appear.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 2; }));
        // Waits until the fourth column of both rows has text. Without this wait those cells could
        // still be empty, and the English-date check would pass without seeing any date.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !view->model()->index(0, 3, view->rootIndex()).data().toString().isEmpty() &&
                   !view->model()->index(1, 3, view->rootIndex()).data().toString().isEmpty();
        }));
        const QStringList texts = textsOf(*dialog);
        EXPECT_TRUE(englishIn(texts).isEmpty()) << "save " << save << ": " << englishIn(texts).join(", ").toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("100 bajtov"))) << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Priečinok"))) << texts.join(" | ").toStdString();
        // The dialog is rejected before the next round so that two dialogs are never open at once.
        dialog->reject();
    }

    // The colour dialog needs no folder and is checked only once.
    const auto colours = QtPlatform::makeColorDialog(Qt::red, nullptr);
    colours->show();
    const QStringList texts = textsOf(*colours);
    EXPECT_TRUE(englishIn(texts).isEmpty()) << englishIn(texts).join(", ").toStdString();
    colours->reject();
    // The translator is removed before qtTexts goes out of scope, so the application never keeps a
    // pointer to a destroyed object.
    QApplication::removeTranslator(&qtTexts);
}

TEST(SlovakQtDialogs, FileAndColourDialogsSpeakSlovakUnderAnyLocale) {
    // In a child copy, the checks run and the test returns. Only the parent continues and starts
    // the three copies.
    if (qEnvironmentVariableIsSet(kInsideMark)) return checkDialogsAreSlovak();
    // The system locale is read once at start, so each one runs in a copy
    // of this program of its own.
    for (const char *locale : {"C", "en_US.UTF-8", "de_DE.UTF-8"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kInsideMark), QStringLiteral("1"));
        // The offscreen platform lets each copy create windows without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // LANGUAGE is removed so that only LC_ALL and LANG choose the locale of each copy.
        env.remove(QStringLiteral("LANGUAGE"));
        env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The copy is this same executable, filtered down to this one test; the marker variable
        // sends it into the check branch.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SlovakQtDialogs.FileAndColourDialogsSpeakSlovakUnderAnyLocale")});
        ASSERT_TRUE(child.waitForFinished(60000)) << locale;
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << locale << ":\n" << output.toStdString();
        // An exit code of 0 alone does not show that the test ran. The summary line confirms that
        // exactly one test ran and passed.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << locale << ":\n" << output.toStdString();
    }
}

TEST(SlovakQtDialogs, SizesAreCountedInSlovak) {
    // Slovak plural forms: 1 takes "bajt", 2 to 4 take "bajty", and 0 and 5 or more take "bajtov".
    // Thousands are grouped with a space, as in "1 023".
    const std::pair<qint64, const char *> cases[] = {
        {0, "0 bajtov"}, {1, "1 bajt"}, {2, "2 bajty"}, {4, "4 bajty"}, {5, "5 bajtov"}, {1023, "1 023 bajtov"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(SlovakFileColumns::sizeText(bytes).replace(QChar(0xa0), QLatin1Char(' ')).toStdString(), text);
    // 5 << 20 is 5242880 bytes. Only the absence of the English word is checked, not the unit
    // chosen.
    EXPECT_FALSE(SlovakFileColumns::sizeText(5 << 20).contains(QStringLiteral("bytes")));
}

} // namespace
