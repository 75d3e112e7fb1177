/*
 * Checks the ASCII table window, opened through its menu action or F5. Its text box must equal
 * zk::asciiTableText line for line and be locked against typing. The table body is built once,
 * kept by the dialog commands and reused when the window is opened again. Saving asks the
 * platform's file dialog, which the test answers through the fileAnswers queue, and then writes
 * the text plus CRLF. Printing goes through the printer dialog, and the window takes the skin's
 * colours and reveals its title tick by tick.
 */
#include "DialogsFixture.h"

#include "window/BackgroundWidget.h"
#include "core/ascii_table.h"
#include "dialogs/AsciiTableWindow.h"
#include "dialogs/TitleReveal.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

class AsciiTableTest : public DialogsFixture {
protected:
    AsciiTableWindow &openTable() {
        if (!app) makeForm();
        return open(form->menus.mnuAS, &DialogCommands::ascii);
    }
    // Splits on CRLF only, so a lone "\n" or "\r" inside an entry stays in its line. The piece
    // after the last CRLF is always added, so text with no CRLF gives one element.
    static std::vector<std::string> lines(const std::string &text) {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            out.push_back(text.substr(start, end - start));
        out.push_back(text.substr(start));
        return out;
    }
    QByteArray fileBytes(const QString &path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }
    // The explicit length copies every byte of the string, whatever its content.
    static QByteArray asBytes(const std::string &s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }
};

TEST_F(AsciiTableTest, TheBoxHoldsTheWholeTableByteForByte) {
    AsciiTableWindow &w = openTable();
    const std::string &text = w.tableBox->text();
    const std::vector<std::string> l = lines(text);
    // 769 lines: three heading lines, then a separator, then three lines for each code from 1 to
    // 255 (Znak, ASCII kód, separator). That is 4 + 255 × 3.
    ASSERT_EQ(l.size(), 769u);
    EXPECT_EQ(l[0], std::string(26, '-'));
    EXPECT_EQ(l[1], bytes("      ASCII tabuľka"));
    EXPECT_EQ(l[2], std::string(26, '-'));
    EXPECT_EQ(l[3], std::string(17, '_'));
    EXPECT_EQ(l[4], "Znak: \"\x01\"");
    EXPECT_EQ(l[5], bytes("ASCII kód: 1"));
    EXPECT_EQ(l[766], "Znak: \"\xFF\"");
    EXPECT_EQ(l[767], bytes("ASCII kód: 255"));
    EXPECT_EQ(l[768], std::string(17, '_'));
    // Codes 10 and 13 stand alone between their quotation marks.
    const auto entry = [&](int code) { return static_cast<std::size_t>(4 + 3 * (code - 1)); };
    EXPECT_EQ(l[entry(10)], "Znak: \"\n\"");
    EXPECT_EQ(l[entry(13)], "Znak: \"\r\"");
    EXPECT_EQ(l[entry(232)], bytes("Znak: \"č\""));
    EXPECT_EQ(l[entry(232) + 1], bytes("ASCII kód: 232"));
    // The box shows the same text the library builds, and the dialog commands keep the same body
    // the library builds.
    EXPECT_EQ(text, zk::asciiTableText());
    EXPECT_EQ(dialogs().asciiTable(), zk::buildAsciiTableBody());

    // Read-only for the user.
    EXPECT_TRUE(w.tableBox->locked());
    // Typed letters and a backspace must leave the locked text unchanged.
    w.tableBox->setFocus();
    QTest::keyClicks(w.tableBox, "xyz");
    QTest::keyClick(w.tableBox, Qt::Key_Backspace);
    EXPECT_EQ(w.tableBox->text(), text);
}

TEST_F(AsciiTableTest, TheTableIsBuiltOnceAndAnOpenWindowIsOnlyBroughtForward) {
    QPointer<AsciiTableWindow> first = &openTable();
    // Two changes: the busy pointer switched on and then off.
    EXPECT_EQ(platform.busyChanges, 2); // the busy pointer while it is built
    EXPECT_FALSE(platform.busy);
    const std::string shown = first->tableBox->text();
    // The address of the kept body is saved. The final check then shows that reopening reused the
    // same buffer instead of building a new one.
    const char *body = dialogs().asciiTable().data();

    // Triggering the menu again while the window is open returns the same window, and no second
    // window is created.
    form->menus.mnuAS->trigger();
    EXPECT_EQ(dialogs().ascii(), first.data());
    EXPECT_EQ(form->findChildren<AsciiTableWindow *>().size(), 1);

    QTest::mouseClick(first->okButton, Qt::LeftButton);
    deleteClosedWindows();
    EXPECT_TRUE(first.isNull());

    // F5 through the main window's menu.
    activateForm();
    QTest::keyClick(form, Qt::Key_F5);
    AsciiTableWindow *second = dialogs().ascii();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->tableBox->text(), shown);
    EXPECT_EQ(platform.busyChanges, 2); // nothing built the second time
    EXPECT_EQ(dialogs().asciiTable().data(), body);
}

TEST_F(AsciiTableTest, SaveWritesTheTextAndCrLfOverAnyFileWithoutAsking) {
    AsciiTableWindow &w = openTable();
    const QString path = temp.filePath(QStringLiteral("tabuľka.txt"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old file is far longer than the table. A save that did not truncate would leave trailing
    // 'x' bytes and fail the byte comparison.
    old.write(QByteArray(100000, 'x'));
    old.close();

    // Each pushed answer serves the next file dialog. A path is a chosen name, std::nullopt is
    // Cancel and an empty string is an empty name.
    platform.fileAnswers.push_back(path);
    QTest::mouseClick(w.saveButton, Qt::LeftButton);
    EXPECT_EQ(fileBytes(path), asBytes(zk::asciiTableText() + "\r\n"));
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_EQ(platform.fileRequests.size(), 1u);
    const FileDialogRequest &asked = platform.fileRequests[0];
    EXPECT_EQ(asked.title, QStringLiteral("Uložiť ASCII tabuľku"));
    EXPECT_EQ(asked.filter, QStringLiteral("Textové súbory (*.txt)|*.txt|Záznamové súbory (*.log)|*.log"));
    EXPECT_FALSE(asked.askBeforeOverwrite);
    // The main window's save path and file memory stay as they were.
    EXPECT_EQ(files().saveTarget(), QString());
    EXPECT_FALSE(files().lastSaved().has_value());
}

TEST_F(AsciiTableTest, CancelAnEmptyNameAndAFailedWrite) {
    AsciiTableWindow &w = openTable();
    platform.fileAnswers.push_back(std::nullopt); // Cancel
    w.saveTable();
    EXPECT_TRUE(platform.messages.empty());

    platform.fileAnswers.push_back(QString());
    w.saveTable();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Musíš zadať meno súboru!"));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Chybné meno súboru"));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);

    // A folder that does not exist: the user hears the table was not saved.
    const QString path = temp.filePath(QStringLiteral("nie je/tabuľka.txt"));
    platform.fileAnswers.push_back(path);
    w.saveTable();
    ASSERT_EQ(platform.messages.size(), 2u);
    // Only the start of the message is pinned, up to " ("; the reason that follows is not checked.
    EXPECT_TRUE(platform.messages[1].text.startsWith(QStringLiteral("Súbor sa nepodarilo uložiť: ") + path + QStringLiteral(" (")))
        << platform.messages[1].text.toStdString();
    EXPECT_EQ(platform.messages[1].title, QStringLiteral("Súbor nebol uložený"));
    EXPECT_FALSE(QFile::exists(path));
    // After the failed write the pointer is back to an arrow and the window stays open.
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(AsciiTableTest, PrintingGoesThroughThePrinterDialogAndCancelPrintsNothing) {
    AsciiTableWindow &w = openTable();
    // With printToPdf not set, the print dialog counts as cancelled, so nothing is printed.
    QTest::mouseClick(w.printButton, Qt::LeftButton); // Cancel
    EXPECT_EQ(platform.printDialogs, 1);
    EXPECT_TRUE(platform.messages.empty());

    const QString pdf = temp.filePath(QStringLiteral("tabuľka.pdf"));
    platform.printToPdf = pdf;
    QTest::mouseClick(w.printButton, Qt::LeftButton);
    EXPECT_EQ(platform.printDialogs, 2);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(platform.messages.empty());
    // Printing leaves the box text unchanged.
    EXPECT_EQ(w.tableBox->text(), zk::asciiTableText());
}

TEST_F(AsciiTableTest, SkinAndTitle) {
    // The skin picture and the Akt_skin setting are written before makeForm so that the form loads
    // skin 3.
    writeSkinPicture(3, QSize(31, 21), Qt::red);
    preset(QStringLiteral("Akt_skin"), QStringLiteral("3"), QStringLiteral("Skin"));
    makeForm();
    AsciiTableWindow &w = openTable();
    const SkinColors &c = skinState().colors();
    EXPECT_EQ(w.background->picture().size(), QSize(31, 21));
    EXPECT_EQ(textColor(w.headingLabel), c.farba_nadpisu);
    EXPECT_EQ(textColor(w.subheadingLabel), c.farba_nadpisu);
    for (const QPushButton *b : {w.printButton, w.saveButton, w.okButton})
        EXPECT_EQ(numberFromColor(b->palette().color(QPalette::Button)), c.farba_tlacitka);
    // The table box stays white with black text whatever the skin's colours.
    EXPECT_EQ(w.tableBox->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(w.tableBox->palette().color(QPalette::Text), QColor(Qt::black));

    EXPECT_TRUE(w.titleReveal->isActive());
    EXPECT_EQ(w.titleReveal->nazov(), QStringLiteral("ASCII tabuľka"));
    EXPECT_EQ(w.windowTitle(), QString());
    for (int i = 0; i < 5; ++i) w.titleReveal->tick();
    // Five ticks show four characters of the title.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ASCI"));
}

} // namespace
