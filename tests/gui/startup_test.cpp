/*
 * Tests how the main window starts: which stored settings it reads, how it treats values it cannot
 * read, and what it does when a skin picture is missing or broken. Each test builds a fresh window
 * through the fixture's store helpers and makeForm. It then checks menus, widget geometry, the
 * shared AppContext state, values written back to the store and the messages the scripted platform
 * recorded. Two tables of StoredCase rows pair one stored key and value with a check, and each row
 * gets its own start. The last tests cover the launch counter kept beside the settings and the
 * order in which closing the window closes the other windows.
 */
#include "LookFixture.h"

#include "window/BackgroundWidget.h"
#include "appearance/ProgressBarLook.h"
#include "app/Welcome.h"
#include "appearance/SkinTable.h"

#include <QAction>
#include <QPointer>
#include <QProgressBar>

#include <functional>

namespace {

class StartupTest : public LookFixture {
protected:
    // A fresh start with exactly these stored values.
    MainWindow &startWith(const std::vector<std::pair<QString, QString>> &values) {
        // The store is emptied first so that no value from an earlier loop iteration leaks into
        // this start. The message list is emptied so that the later platform.messages.empty()
        // checks only see what this start reported.
        clearStore();
        platform.messages.clear();
        for (const auto &[key, value] : values)
            preset(key, value, key == QLatin1String("Akt_skin") ? QStringLiteral("Skin") : QStringLiteral("Nastavenia"));
        return makeForm();
    }
    static QString text(const MainWindow &f) { return fromBytes(f.textBox->text()); }
};

// Only the fixed tail of the welcome text is compared here, including its leading CRLF. The head
// is checked separately with startsWith, and the whole text is compared against welcomeText().
const QString kWelcomeEnd = QStringLiteral("\r\nVítaj v programe Zakrutnik. Sem napíš to, čo chceš zakódovať...");

// Startup ran to its end: Save enabled, the version in the caption.
void expectFinished(const MainWindow &f) {
    EXPECT_TRUE(f.menus.mnuSave->isEnabled());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Zakrutnik 1.65"));
}
// Startup stopped before its menu states: the window is as designed from there on.
void expectStoppedEarly(const MainWindow &f) {
    EXPECT_FALSE(f.menus.mnuSave->isEnabled());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Zakrutnik"));
    EXPECT_TRUE(f.menus.mnuAuto->isChecked());
    EXPECT_TRUE(f.textBox->text().empty());
    EXPECT_EQ(f.findChild<TipsWindow *>(), nullptr);
}

// With nothing stored, startup applies every default and writes four of them back to the store.
TEST_F(StartupTest, AFirstRunWithAnEmptyStore) {
    clearStore();
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    const Menus &m = f.menus;

    EXPECT_EQ(stored(QStringLiteral("Akt_skin"), QStringLiteral("Skin")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("Mod")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("Asci")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("Text")), QStringLiteral("0"));

    // Skin 1 with its picture.
    EXPECT_EQ(checkedSkins(), QList<QAction *>{m.mnuSk[1]});
    EXPECT_EQ(s.skin.skin(), QStringLiteral("/Skin1.skn"));
    EXPECT_FALSE(f.background->picture().isNull());
    EXPECT_EQ(boxBack(), 0xC0FFC0u);
    // A smooth progress bar, shown; the last-file line shown.
    EXPECT_FALSE(m.mnuStandardP->isChecked());
    EXPECT_FALSE(progress_bar_look::isSegmented(*f.progressBar));
    EXPECT_FALSE(f.progressBar->isHidden());
    EXPECT_FALSE(f.lastFileLine->isHidden());
    EXPECT_EQ(m.mnuInf->text(), QStringLiteral("Skryť info o &poslednom súbore"));
    // This is the height with both the progress bar and the last-file line shown. The hiding rows
    // are measured against it: 5310 - 5020 = 290 for the bar and 5310 - 5190 = 120 for the info
    // line.
    EXPECT_EQ(f.windowHeight(), 5310);
    // Mode 1, the ASCII method, no typing into coded text.
    EXPECT_EQ(s.coding.modd(), 1);
    EXPECT_EQ(s.coding.method(), CodingState::Method::Ascii);
    EXPECT_TRUE(m.mnuMod1->isChecked());
    EXPECT_FALSE(m.mnuMod2->isChecked());
    EXPECT_TRUE(m.mnuASCII->isChecked());
    EXPECT_FALSE(m.mnuXor->isChecked());
    EXPECT_FALSE(m.mnuText->isChecked());
    // Automatic <nedekodovat> on, Enter coded, no EOF protection, no autostart.
    EXPECT_TRUE(m.mnuAutoNedek->isChecked());
    EXPECT_FALSE(m.mnuEnter->isChecked());
    EXPECT_FALSE(m.mnuEOF->isChecked());
    EXPECT_FALSE(m.mnuSpust->isChecked());
    // The design font.
    EXPECT_EQ(f.textBox->font().family(), QStringLiteral("Tahoma"));
    // 8.25 survives exactly, while the table's stored sizes 9.75 and 12.5 come out as 10 and 12,
    // and "11" stays 11.
    EXPECT_EQ(f.textBox->font().pointSizeF(), 8.25);
    EXPECT_FALSE(f.textBox->font().bold());
    // Menu states and working variables.
    expectFinished(f);
    EXPECT_FALSE(m.mnuAuto->isChecked());
    for (const QAction *a : {m.mnuKod, m.mnuDiak2, m.mnuVyb, m.mnuVyb2, m.mnuRiadky2}) EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(s.files.lastOpened().has_value());
    EXPECT_FALSE(s.files.lastAdded().has_value());
    EXPECT_FALSE(s.files.lastSaved().has_value());
    // The typed code starts as the one-character string "0", not as an empty string.
    EXPECT_EQ(s.coding.typedCode(), QStringLiteral("0"));
    EXPECT_EQ(s.coding.encoded(), false);
    EXPECT_TRUE(s.session.startTime().isValid());
    // The welcome text, recorded by the text-change step; the tips window.
    EXPECT_EQ(f.textBox->text(), welcomeText());
    EXPECT_TRUE(text(f).startsWith(QStringLiteral("Dnes je: ")));
    EXPECT_TRUE(text(f).endsWith(kWelcomeEnd));
    EXPECT_EQ(s.session.tex(), f.textBox->text());
    EXPECT_TRUE(m.mnuHlaska->isChecked());
    ASSERT_NE(tipsWindow(), nullptr);
    EXPECT_TRUE(tipsWindow()->isVisible());
    // A clean first run raises no message box at all.
    EXPECT_TRUE(platform.messages.empty());
}

struct StoredCase {
    const char *key;
    const char *value;
    std::function<void(const MainWindow &, const AppContext &)> check;
};

// Readable values. Each row is stored alone, so every other option keeps its default. Rows without
// their own line cover Enter, which is inverted (stored "0" checks mnuEnter, "1" unchecks it), and
// the font rows.
const StoredCase kStoredCases[] = {
    {"Akt_skin", "5", [](const MainWindow &f, const AppContext &s) {
         EXPECT_TRUE(f.menus.mnuSk[5]->isChecked());
         // Skin 5 brings its own colour table, so the text colour differs from what skin 1 would
         // give.
         EXPECT_EQ(s.skin.colors().farba_textu, 0xFFFFFFu);
         EXPECT_FALSE(f.background->picture().isNull());
     }},
    {"Klasicky_indikator", "1", [](const MainWindow &f, const AppContext &) {
         EXPECT_TRUE(f.menus.mnuStandardP->isChecked());
         EXPECT_TRUE(progress_bar_look::isSegmented(*f.progressBar));
     }},
    {"Klasicky_indikator", "0", [](const MainWindow &f, const AppContext &) {
         EXPECT_FALSE(f.menus.mnuStandardP->isChecked());
         EXPECT_FALSE(progress_bar_look::isSegmented(*f.progressBar));
     }},
    {"Skryt_indikator", "1", [](const MainWindow &f, const AppContext &) {
         EXPECT_TRUE(f.progressBar->isHidden());
         EXPECT_EQ(f.menus.mnuProgress->text(), QStringLiteral("&Zobraziť indikátor priebehu"));
         EXPECT_EQ(f.windowHeight(), 5020);
         for (QWidget *l : {f.statusLine, f.charCounter, f.selectionCounter, f.lineCounter}) EXPECT_EQ(f.topOf(l), 4790);
         // The classic-bar choice is disabled while the bar is hidden and enabled again in the "0"
         // row.
         EXPECT_FALSE(f.menus.mnuStandardP->isEnabled());
     }},
    {"Skryt_indikator", "0", [](const MainWindow &f, const AppContext &) {
         EXPECT_FALSE(f.progressBar->isHidden());
         EXPECT_EQ(f.menus.mnuProgress->text(), QStringLiteral("&Skryť indikátor priebehu"));
         EXPECT_EQ(f.windowHeight(), 5310);
         EXPECT_TRUE(f.menus.mnuStandardP->isEnabled());
     }},
    {"Skryt_info", "1", [](const MainWindow &f, const AppContext &) {
         EXPECT_TRUE(f.lastFileLine->isHidden());
         EXPECT_EQ(f.menus.mnuInf->text(), QStringLiteral("Zobraziť info o &poslednom súbore"));
         EXPECT_EQ(f.topOf(f.textBox), 120);
         EXPECT_EQ(f.topOf(f.progressBar), 4635);
         EXPECT_EQ(f.topOf(f.selectionCounter), 4920);
         EXPECT_EQ(f.windowHeight(), 5190);
     }},
    {"Skryt_info", "0", [](const MainWindow &f, const AppContext &) {
         EXPECT_FALSE(f.lastFileLine->isHidden());
         EXPECT_EQ(f.menus.mnuInf->text(), QStringLiteral("Skryť info o &poslednom súbore"));
     }},
    {"Mod", "1", [](const MainWindow &f, const AppContext &s) {
         // A stored "1" selects mode 2. Startup leaves the stored text as "1", read back through
         // the settings object with its application, section and key.
         EXPECT_EQ(s.coding.modd(), 2);
         EXPECT_TRUE(f.menus.mnuMod2->isChecked());
         EXPECT_FALSE(f.menus.mnuMod1->isChecked());
         EXPECT_EQ(s.settings.get(QStringLiteral("Zakrutnik"), QStringLiteral("Nastavenia"), QStringLiteral("Mod")), QStringLiteral("1"));
     }},
    {"Asci", "1", [](const MainWindow &f, const AppContext &s) {
         // Asci "1" switches the method from ASCII to XOR, and the two menu items stay mutually
         // exclusive.
         EXPECT_EQ(s.coding.method(), CodingState::Method::Xor);
         EXPECT_TRUE(f.menus.mnuXor->isChecked());
         EXPECT_FALSE(f.menus.mnuASCII->isChecked());
     }},
    {"Text", "1", [](const MainWindow &f, const AppContext &s) {
         EXPECT_TRUE(f.menus.mnuText->isChecked());
         EXPECT_EQ(s.settings.get(QStringLiteral("Zakrutnik"), QStringLiteral("Nastavenia"), QStringLiteral("Text")), QStringLiteral("1"));
     }},
    {"Text", "0", [](const MainWindow &f, const AppContext &s) {
         EXPECT_FALSE(f.menus.mnuText->isChecked());
         EXPECT_EQ(s.settings.get(QStringLiteral("Zakrutnik"), QStringLiteral("Nastavenia"), QStringLiteral("Text")), QStringLiteral("0"));
     }},
    {"Nedek", "0", [](const MainWindow &f, const AppContext &) { EXPECT_FALSE(f.menus.mnuAutoNedek->isChecked()); }},
    {"Nedek", "1", [](const MainWindow &f, const AppContext &) { EXPECT_TRUE(f.menus.mnuAutoNedek->isChecked()); }},
    {"Enter", "0", [](const MainWindow &f, const AppContext &) { EXPECT_TRUE(f.menus.mnuEnter->isChecked()); }},
    {"Enter", "1", [](const MainWindow &f, const AppContext &) { EXPECT_FALSE(f.menus.mnuEnter->isChecked()); }},
    {"EOF", "1", [](const MainWindow &f, const AppContext &) { EXPECT_TRUE(f.menus.mnuEOF->isChecked()); }},
    {"EOF", "0", [](const MainWindow &f, const AppContext &) { EXPECT_FALSE(f.menus.mnuEOF->isChecked()); }},
    {"Kor", "1", [](const MainWindow &f, const AppContext &) { EXPECT_TRUE(f.menus.mnuSpust->isChecked()); }},
    {"Kor", "0", [](const MainWindow &f, const AppContext &) { EXPECT_FALSE(f.menus.mnuSpust->isChecked()); }},
    {"FontName", "DejaVu Serif", [](const MainWindow &f, const AppContext &) { EXPECT_EQ(f.textBox->font().family(), QStringLiteral("DejaVu Serif")); }},
    {"FontSize", "9.75", [](const MainWindow &f, const AppContext &) { EXPECT_EQ(f.textBox->font().pointSizeF(), 10.0); }},
    {"FontSize", "8.25", [](const MainWindow &f, const AppContext &) { EXPECT_EQ(f.textBox->font().pointSizeF(), 8.25); }},
    {"FontSize", "12.5", [](const MainWindow &f, const AppContext &) { EXPECT_EQ(f.textBox->font().pointSizeF(), 12.0); }},
    {"FontSize", "11", [](const MainWindow &f, const AppContext &) { EXPECT_EQ(f.textBox->font().pointSizeF(), 11.0); }},
    {"FontBold", "True", [](const MainWindow &f, const AppContext &) { EXPECT_TRUE(f.textBox->font().bold()); }},
    {"FontBold", "False", [](const MainWindow &f, const AppContext &) { EXPECT_FALSE(f.textBox->font().bold()); }},
    {"FontItalic", "True", [](const MainWindow &f, const AppContext &) { EXPECT_TRUE(f.textBox->font().italic()); }},
    {"Hlaska", "0", [](const MainWindow &f, const AppContext &) {
         EXPECT_TRUE(f.textBox->text().empty());
         EXPECT_FALSE(f.menus.mnuHlaska->isChecked());
     }},
    {"Hlaska", "2", [](const MainWindow &f, const AppContext &) {
         EXPECT_TRUE(f.textBox->text().empty());
         EXPECT_FALSE(f.menus.mnuHlaska->isChecked());
     }},
    {"Tipy", "0", [](const MainWindow &f, const AppContext &) { EXPECT_EQ(f.findChild<TipsWindow *>(), nullptr); }},
    {"Tipy", "2", [](const MainWindow &f, const AppContext &) { EXPECT_NE(f.findChild<TipsWindow *>(), nullptr); }},
};

// Every row gets a fresh start. SCOPED_TRACE labels any failure with the key and value that caused
// it.
TEST_F(StartupTest, EachStoredValueIsApplied) {
    for (const StoredCase &c : kStoredCases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        const MainWindow &f = startWith({{QString::fromLatin1(c.key), QString::fromUtf8(c.value)}});
        [[maybe_unused]] const AppContext &s = state();
        c.check(f, state());
        // A readable value never stops startup early or raises a message, whichever option it
        // sets.
        expectFinished(f);
        EXPECT_TRUE(platform.messages.empty());
    }
}

// A stored value that cannot be read (no number, or a number the option does
// not know) counts as absent: the option gets its default, the later steps
// go on, and the stored text stays as it was.
const StoredCase kUnreadableCases[] = {
    {"Akt_skin", "zelený", nullptr}, {"Akt_skin", "0", nullptr}, {"Akt_skin", "10", nullptr}, {"Akt_skin", "-3", nullptr},
    {"Klasicky_indikator", "x", [](const MainWindow &f, const AppContext &) {
         // For this option the non-number "x" and the out-of-range "2" fall back to the same
         // default as an empty store.
         EXPECT_FALSE(f.menus.mnuStandardP->isChecked());
         EXPECT_FALSE(progress_bar_look::isSegmented(*f.progressBar));
     }},
    {"Klasicky_indikator", "2", [](const MainWindow &f, const AppContext &) {
         EXPECT_FALSE(f.menus.mnuStandardP->isChecked());
         EXPECT_FALSE(progress_bar_look::isSegmented(*f.progressBar));
     }},
    {"Skryt_indikator", "x", [](const MainWindow &f, const AppContext &) {
         EXPECT_FALSE(f.progressBar->isHidden());
         EXPECT_EQ(f.windowHeight(), 5310);
         // The character counter's top with the bar shown. It lies 250 below the 4790 it takes
         // when the bar is hidden.
         EXPECT_EQ(f.topOf(f.charCounter), 5040);
         EXPECT_TRUE(f.menus.mnuStandardP->isEnabled());
     }},
    {"Skryt_indikator", "2", [](const MainWindow &f, const AppContext &) { EXPECT_FALSE(f.progressBar->isHidden()); }},
    {"Skryt_info", "áno", [](const MainWindow &f, const AppContext &) {
         EXPECT_FALSE(f.lastFileLine->isHidden());
         EXPECT_EQ(f.menus.mnuInf->text(), QStringLiteral("Skryť info o &poslednom súbore"));
         EXPECT_EQ(f.topOf(f.textBox), 240);
     }},
    {"Skryt_info", "2", [](const MainWindow &f, const AppContext &) {
         EXPECT_EQ(f.menus.mnuInf->text(), QStringLiteral("Skryť info o &poslednom súbore"));
     }},
    {"Mod", "x", [](const MainWindow &f, const AppContext &s) {
         EXPECT_EQ(s.coding.modd(), 1);
         EXPECT_TRUE(f.menus.mnuMod1->isChecked());
         EXPECT_FALSE(f.menus.mnuMod2->isChecked());
     }},
    {"Mod", "3", [](const MainWindow &f, const AppContext &s) {
         // Mode numbers other than the known ones fall back to mode 1 rather than being clamped or
         // kept.
         EXPECT_EQ(s.coding.modd(), 1);
         EXPECT_FALSE(f.menus.mnuMod2->isChecked());
     }},
    {"Asci", "x", [](const MainWindow &f, const AppContext &s) {
         EXPECT_EQ(s.coding.method(), CodingState::Method::Ascii);
         EXPECT_TRUE(f.menus.mnuASCII->isChecked());
         EXPECT_FALSE(f.menus.mnuXor->isChecked());
     }},
    {"Asci", "2", [](const MainWindow &f, const AppContext &s) {
         EXPECT_EQ(s.coding.method(), CodingState::Method::Ascii);
         EXPECT_FALSE(f.menus.mnuXor->isChecked());
     }},
    {"Text", "x", [](const MainWindow &f, const AppContext &) { EXPECT_FALSE(f.menus.mnuText->isChecked()); }},
    {"Text", "4", [](const MainWindow &f, const AppContext &) { EXPECT_FALSE(f.menus.mnuText->isChecked()); }},
    {"Nedek", "x", [](const MainWindow &f, const AppContext &) { EXPECT_TRUE(f.menus.mnuAutoNedek->isChecked()); }},
    {"Nedek", "2", [](const MainWindow &f, const AppContext &) { EXPECT_TRUE(f.menus.mnuAutoNedek->isChecked()); }},
    {"Enter", "x", [](const MainWindow &f, const AppContext &) { EXPECT_FALSE(f.menus.mnuEnter->isChecked()); }},
    {"Enter", "5", [](const MainWindow &f, const AppContext &) { EXPECT_FALSE(f.menus.mnuEnter->isChecked()); }},
    {"EOF", "x", [](const MainWindow &f, const AppContext &) { EXPECT_FALSE(f.menus.mnuEOF->isChecked()); }},
    {"EOF", "9", [](const MainWindow &f, const AppContext &) { EXPECT_FALSE(f.menus.mnuEOF->isChecked()); }},
    {"Kor", "x", [](const MainWindow &f, const AppContext &) { EXPECT_FALSE(f.menus.mnuSpust->isChecked()); }},
    {"Kor", "2", [](const MainWindow &f, const AppContext &) { EXPECT_FALSE(f.menus.mnuSpust->isChecked()); }},
    {"FontSize", "veľké", [](const MainWindow &f, const AppContext &) { EXPECT_EQ(f.textBox->font().pointSizeF(), 8.25); }},
    {"FontSize", "0", [](const MainWindow &f, const AppContext &) { EXPECT_EQ(f.textBox->font().pointSizeF(), 8.25); }},
    {"FontSize", "73", [](const MainWindow &f, const AppContext &) { EXPECT_EQ(f.textBox->font().pointSizeF(), 8.25); }},
    {"FontSize", "-5", [](const MainWindow &f, const AppContext &) { EXPECT_EQ(f.textBox->font().pointSizeF(), 8.25); }},
    {"FontBold", "áno", [](const MainWindow &f, const AppContext &) { EXPECT_FALSE(f.textBox->font().bold()); }},
    {"FontItalic", "áno", [](const MainWindow &f, const AppContext &) { EXPECT_FALSE(f.textBox->font().italic()); }},
    {"Hlaska", "x", [](const MainWindow &f, const AppContext &) {
         // "x" counts as absent, so the welcome text appears and the option stays checked, unlike
         // the readable "0" and "2".
         EXPECT_EQ(f.textBox->text(), welcomeText());
         EXPECT_TRUE(f.menus.mnuHlaska->isChecked());
     }},
    {"Tipy", "x", nullptr}, // the tips window opens
};

// Each unreadable value is tested alone in a fresh start. The common checks after the row's own
// check prove that the remaining steps still ran.
TEST_F(StartupTest, AnUnreadableValueCountsAsAbsentAndTheLaterStepsGoOn) {
    for (const StoredCase &c : kUnreadableCases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        const QString key = QString::fromLatin1(c.key);
        const QString section = key == QLatin1String("Akt_skin") ? QStringLiteral("Skin") : QStringLiteral("Nastavenia");
        // The tips window only where it is the step under test: it is slow to open.
        const bool tips = key == QLatin1String("Tipy");
        const MainWindow &f = tips ? startWith({{key, QString::fromUtf8(c.value)}})
                              : startWith({{key, QString::fromUtf8(c.value)}, {"Tipy", "0"}});
        if (c.check) c.check(f, state());
        // Skin 1 whatever the skin number: its picture and colours everywhere.
        EXPECT_EQ(checkedSkins(), QList<QAction *>{f.menus.mnuSk[1]});
        // Skin 1's colours must reach both the skin state and the status line's text colour, not
        // just the menu check mark.
        EXPECT_EQ(skinState().colors().farba_textu_textboxu, skin_table::colorsOf(1).farba_textu_textboxu);
        EXPECT_FALSE(f.background->picture().isNull());
        EXPECT_EQ(textColor(f.statusLine), skin_table::colorsOf(1).farba_textu);
        // Every step ran, to the tips window.
        expectFinished(f);
        EXPECT_EQ(coding().method(), CodingState::Method::Ascii);
        // The box is never empty here because Hlaska is either absent or unreadable in every row,
        // and both show the welcome text.
        EXPECT_FALSE(f.textBox->text().empty());
        EXPECT_EQ(tipsWindow() != nullptr, tips);
        EXPECT_TRUE(platform.messages.empty());
        // Nothing was written over the stored text.
        EXPECT_EQ(stored(key, section), QString::fromUtf8(c.value));
    }
}

// 12 is outside the known skin numbers. Tipy is not stored, so the tips window opens and can be
// inspected.
TEST_F(StartupTest, AnUnreadableSkinNumberGivesTheTipsWindowSkinOnesColours) {
    const MainWindow &f = startWith({{QStringLiteral("Akt_skin"), QStringLiteral("12")}});
    ASSERT_NE(tipsWindow(), nullptr);
    const auto *tip = tipsWindow()->findChild<QLabel *>(QStringLiteral("lblTipText"));
    ASSERT_NE(tip, nullptr);
    // The tip label takes skin 1's text-box text colour, and the next line checks that this colour
    // differs from the label's own window background colour.
    EXPECT_EQ(textColor(tip), skin_table::colorsOf(1).farba_textu_textboxu);
    EXPECT_NE(textColor(tip), numberFromColor(tip->palette().color(QPalette::Window)));
    // The user's choice of a skin is stored again.
    form->click(f.menus.mnuSk[4]);
    EXPECT_EQ(stored(QStringLiteral("Akt_skin"), QStringLiteral("Skin")), QStringLiteral("4"));
}

// Readable and unreadable values are mixed, so that each unreadable one sits between options that
// must still be applied.
TEST_F(StartupTest, TheOptionsAroundAnUnreadableValueAreApplied) {
    const MainWindow &f = startWith({{"Skryt_info", "áno"},
                                {"Skryt_indikator", "1"},
                                {"Nedek", "x"},
                                {"Mod", "1"},
                                {"Asci", "?"},
                                {"Enter", "0"},
                                {"FontSize", "veľké"},
                                {"FontBold", "True"}});
    EXPECT_TRUE(f.progressBar->isHidden());
    EXPECT_FALSE(f.lastFileLine->isHidden());
    // Mod "1" still gives mode 2, even though Skryt_info and Nedek were read and rejected before
    // it.
    EXPECT_EQ(coding().modd(), 2);
    EXPECT_EQ(coding().method(), CodingState::Method::Ascii);
    EXPECT_TRUE(f.menus.mnuEnter->isChecked());
    EXPECT_TRUE(f.menus.mnuAutoNedek->isChecked());
    EXPECT_TRUE(f.textBox->font().bold());
    // The unreadable FontSize keeps the design size, while the FontBold stored with it is still
    // applied.
    EXPECT_EQ(f.textBox->font().pointSizeF(), 8.25);
    expectFinished(f);
    // The mode written back; the unreadable method left until the user chooses one.
    EXPECT_EQ(stored(QStringLiteral("Mod")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("Asci")), QStringLiteral("?"));
    form->click(f.menus.mnuXor);
    EXPECT_EQ(stored(QStringLiteral("Asci")), QStringLiteral("1"));
}

// For skins 1 and 3 alike, a missing picture raises exactly one warning and ends the program from
// inside makeForm. No tips window opens and no launch count is written.
TEST_F(StartupTest, AMissingSkinPictureIsReportedAndEndsTheProgramWithoutUnload) {
    for (const int n : {1, 3}) {
        SCOPED_TRACE(n);
        // The file is removed before the store is reset. The preset skin number then decides which
        // missing file startup runs into.
        removeProgramFile(QStringLiteral("Skin%1.skn").arg(n));
        clearStore();
        preset(QStringLiteral("Akt_skin"), QString::number(n), QStringLiteral("Skin"));
        platform.messages.clear();
        EXPECT_THROW(makeForm(), ScriptedPlatform::ProgramEnded);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, QStringLiteral("Vyskytla sa chyba pri spúšťaní! Chýba súbor: Skin%1.skn").arg(n));
        EXPECT_EQ(platform.messages[0].title, QStringLiteral("Nie je prítomný súbor"));
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(tipsWindow(), nullptr);
        EXPECT_EQ(counter(), QStringLiteral("<absent>"));
        app.reset(); form = nullptr;
        EXPECT_EQ(counter(), QStringLiteral("<absent>"));
    }
}

TEST_F(StartupTest, ASkinPictureThatIsNoPictureStopsStartupSilently) {
    // The file exists but its contents are no picture. Startup gives no message and sets no exit
    // status, yet stops before its menu step.
    writeProgramFile(QStringLiteral("Skin1.skn"), "GIF? no");
    const MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(platform.exitStatus.has_value());
    expectStoppedEarly(f);
}

// Toggling the welcome option stores the new value at once but leaves the current text alone. Only
// the next start honours it.
TEST_F(StartupTest, TheWelcomeOptionTakesEffectAtTheNextStart) {
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    const std::string welcome = f.textBox->text();
    f.menus.mnuHlaska->trigger();
    EXPECT_FALSE(f.menus.mnuHlaska->isChecked());
    EXPECT_EQ(stored(QStringLiteral("Hlaska")), QStringLiteral("0"));
    EXPECT_EQ(f.textBox->text(), welcome);
    // makeForm builds a new window, and form then refers to it. f belongs to the earlier window
    // and is not used again.
    makeForm();
    EXPECT_TRUE(form->textBox->text().empty());

    form->menus.mnuHlaska->trigger();
    EXPECT_TRUE(form->menus.mnuHlaska->isChecked());
    EXPECT_EQ(stored(QStringLiteral("Hlaska")), QStringLiteral("1"));
    // Turning the option back on stores "1" but does not insert the welcome text into the running
    // window.
    EXPECT_TRUE(form->textBox->text().empty());
}

// Each close of the window advances the stored launch counter by one. Ending through the exit
// command throws ProgramEnded and leaves the counter at 2, even after the application is
// destroyed.
TEST_F(StartupTest, TheCloseBoxAdvancesTheLaunchCounterAndTheExitCommandDoesNot) {
    makeForm();
    form->close();
    EXPECT_EQ(counter(), QStringLiteral("1"));
    makeForm();
    form->close();
    EXPECT_EQ(counter(), QStringLiteral("2"));
    // The counter has its own file beside the program's settings.
    EXPECT_TRUE(QFile::exists(paths.configDir + QStringLiteral("/CounterApp.ini")));
    EXPECT_TRUE(QFile::exists(paths.configDir + QStringLiteral("/Zakrutnik.ini")));

    makeForm();
    EXPECT_THROW(form->click(form->menus.mnuKoniec), ScriptedPlatform::ProgramEnded);
    app.reset(); form = nullptr;
    EXPECT_EQ(counter(), QStringLiteral("2"));
}

// Each row stores a counter text, starts and closes once, then compares the result. Non-numbers,
// the empty text and 2147483647 stay unchanged, "41.5" becomes "42", and "-1" becomes "0".
TEST_F(StartupTest, ALaunchCounterThatIsNoCountStaysAsItIs) {
    const struct {
        const char *stored, *after;
    } cases[] = {{"pätnásť", "pätnásť"}, {"", ""}, {"2147483647", "2147483647"}, {"41.5", "42"}, {"-1", "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // The counter is written directly into its own settings file (CounterApp, section Counts,
        // key NumTimes) before each start.
        SettingsStore(paths.configDir).save("CounterApp", "Counts", "NumTimes", QString::fromUtf8(c.stored));
        makeForm();
        form->close();
        EXPECT_EQ(counter(), QString::fromUtf8(c.after));
    }
}

TEST_F(StartupTest, UnloadClosesTheAuxiliaryWindowsInTheirOrder) {
    // Stand-ins for the windows other commands open, named as the program names them.
    struct CloseRecorder : QObject {
        QStringList order;
        // Only close events are recorded. Returning false lets each event through, so the windows
        // really close.
        bool eventFilter(QObject *o, QEvent *e) override {
            if (e->type() == QEvent::Close) order << o->objectName();
            return false;
        }
    } recorder;
    // Tipy "1" makes startup open the tips window, so that it takes part in the close order.
    preset(QStringLiteral("Tipy"), QStringLiteral("1"));
    makeForm(); // opens the tips window
    std::vector<std::unique_ptr<QWidget>> others;
    // These windows are created in an order different from the expected close order, so the
    // recorded order comes from the window's close, not from creation.
    for (const char *name : {"Licencia", "Nájsť", "About", "Kódy", "ASCII", "info"}) {
        auto w = std::make_unique<QWidget>();
        w->setObjectName(QString::fromUtf8(name));
        w->show();
        w->installEventFilter(&recorder);
        others.push_back(std::move(w));
    }
    // QPointer turns null once the tips window is deleted, which the last check relies on.
    QPointer<TipsWindow> tips = tipsWindow();
    ASSERT_FALSE(tips.isNull());
    tips->installEventFilter(&recorder);

    form->close();

    // The tips window appears under the object name "Tipy", fifth in the order, between "Nájsť"
    // and "Licencia".
    EXPECT_EQ(recorder.order, (QStringList{"About", "info", "Kódy", "ASCII", "Nájsť", "Tipy", "Licencia"}));
    for (const auto &w : others) EXPECT_FALSE(w->isVisible());
    // The other windows are only hidden, since their unique_ptrs still own them. After closed
    // windows are deleted, the tips pointer must be null, so the tips window was deleted and not
    // merely closed.
    deleteClosedWindows();
    EXPECT_TRUE(tips.isNull());
}

} // namespace
