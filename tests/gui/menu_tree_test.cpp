/*
 * Checks that the main window holds the menu tree written out in kDesign, that its window and
 * controls sit at their design places, and that Koniec ends the program with status 0. readDesign
 * turns the design text into DesignMenu records, each with its DesignItem rows in table order. The
 * first test walks those records in order. It takes each bar menu from the next menu-bar action
 * and each nested menu by object name, then hands each pair to expectItems for an item-by-item
 * comparison. Because of this, bar menus in the design must appear in the same order as on the
 * bar.
 */
#include "MainWindowFixture.h"

#include "window/Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

namespace {

// The menu tree as it stands before startup changes it, in the form the
// program's design documents give it: a table per menu, items top to
// bottom, a dash for a separator. The window must build exactly this.
constexpr const char *kDesign = R"design(
Menu `mnuSúbor` "&Súbor":

| Item | Caption | Shortcut | Design state |
|---|---|---|---|
| `mnuOpen` | "&Otvoriť" | Ctrl+O | |
| `mnuPaste` | "P&ridať" | Ctrl+R | |
| — | | | |
| `mnuSave` | "&Uložiť" | Ctrl+U | disabled |
| `mnuSaveAs` | "Uložiť &ako..." | | |
| `mnuKodovanieSuboru` | "Kó&dovanie súboru" | | |
| — | | | |
| `mnuInfo` | "I&nformácie" | F4 | |
| — | | | |
| `mnuAS` | "&ASCII tabuľka" | F5 | |
| `mnuKody` | "ASCII &kódy" | F6 | |
| — | | | |
| `mnuPrint` | "Vy&tlačiť" | Ctrl+T | |
| — | | | |
| `mnuKoniec` | "Koni&ec" | Ctrl+E | |

Menu `mnuKodovanieSuboru` "Kó&dovanie súboru" in `mnuSúbor`:

| Item | Caption | Shortcut | Design state |
|---|---|---|---|
| `mnuUtf8` | "&UTF-8 (Linux)" | | checked |
| `mnuCp1250` | "&Windows-1250 (CR LF)" | | |
| `mnuIso88592` | "&ISO-8859-2 (Linux)" | | |
| `mnuIbm852` | "IBM &852 (DOS)" | | |
| `mnuUtf16Le` | "UTF-16 &LE" | | |
| `mnuUtf16Be` | "UTF-16 &BE" | | |

Menu `kodov` "&Kódovanie":

| Item | Caption | Shortcut | Design state |
|---|---|---|---|
| `mnuZakódovať` | "&Zakódovať" | F2 | |
| `mnuDekódovať` | "&Dekódovať" | F3 | |
| `mnuNajstKod` | "Ná&jsť zabudnutý kód…" | | |
| — | | | |
| `mnuNew` | "Vy&nulovať" | | |
| — | | | |
| `mnuAuto` | "Automatické ASCII &kódovanie" | | checked |
| `mnuAutoNedek` | "Automaticky &vkladať <nedekodovat>" | | checked |
| — | | | |
| `mnuEnter` | "Nezakódovať klávesu &enter" | | checked |
| — | | | |
| `mnuEOF` | "&Ochrana proti znaku EOF" | | checked |
| — | | | |
| `mnuASCII` | "&ASCII kódovanie" | | checked |
| `mnuXor` | "&Xor kódovanie" | | checked |
| — | | | |
| `mnuMod1` | "Mód &1" | | checked |
| `mnuMod2` | "Mód &2" | | checked |

Menu `mnuUpravy` "Úp&ravy":

| Item | Caption | Shortcut | Design state |
|---|---|---|---|
| `mnuSpat` | "S&päť" | | |
| — | | | |
| `mnuFind` | "&Hľadať" | F7 | |
| — | | | |
| `mnuCas` | "Vložiť Ča&s" | | |
| `mnuDátum` | "Vložiť &Dátum" | | |
| — | | | |
| `mnuKód` | "Vložiť &ASCII kód" | | |
| `mnuNekod` | "Vložiť <nekodov&at>" | Ctrl+A | |
| — | | | |
| `mnuCopy` | "Kopírovať &celý text" | | |
| `mnuDelete` | "Vy&mazať celý text" | | |
| `mnuCely` | "Vyb&rať celý text" | | |
| — | | | |
| `mnuDiak` | "Ods&trániť diakritiku v celom texte" | | |
| `mnuDiak2` | "Odstrániť diakritiku vo vý&bere" | | |
| — | | | |
| `mnuRiadky` | "Odstrániť všetky prázdne riad&ky" | | |
| `mnuRiadky2` | "Odstrániť prázdne riadky v&o výbere" | | |
| — | | | |
| `mnuP` | "Zmeniť &všetky písmená na VEĽKÉ" | | |
| `mnuVyb` | "Zmeniť písm&ená vo výbere na VEĽKÉ" | | |
| `mnuVyb2` | "Zme&niť písmená vo výbere na malé" | | |

Menu `mnuOptions` "N&astavenia":

| Item | Caption | Shortcut | Design state |
|---|---|---|---|
| `mnuText` | "Umožniť písanie pri zakódovanom &texte" | | checked |
| — | | | |
| `mnuStandardP` | "&Klasický indikátor priebehu" | | checked |
| `mnuProgress` | "&Skryť indikátor priebehu" | | |
| `mnuInf` | "Skryť &info o poslednom súbore" | | |
| — | | | |
| `mnuSpust` | "Automaticky spúšťať po &štarte PC" | | checked |
| — | | | |
| `mnuHlaska` | "Zobrazovať &privítanie po spustení" | | checked |
| — | | | |
| `mnuFontBox` | "Pí&smo textboxu" | | |
| `o25` | "Pô&vodné písmo textboxu" | | |
| — | | | |
| `mnuFontColor` | "Farba &písma textboxu" | | |
| `mnuBackColor` | "Farba pozadia text&boxu" | | |
| `mnuPovSK` | "Pôvodné &farby skinu" | | |

Menu `mnuSkiny` "S&kiny":

| Item | Caption | Shortcut | Design state |
|---|---|---|---|
| `mnuSk1` | "Skin &1 - zelený" | | |
| `mnuSk2` | "Skin &2 - tmavý" | | |
| `mnuSk3` | "Skin &3 - červený" | | |
| `mnuSk4` | "Skin &4 - žltý" | | |
| `mnuSk5` | "Skin &5 - fialový" | | |
| `mnuSk6` | "Skin &6 - modrý" | | |
| `mnuSk7` | "Skin &7 - oranžový" | | |
| `mnuSk8` | "Skin &8 - sivý" | | |
| `mnuSk9` | "Skin &9 - ružový" | | |

Menu `mnuAbout1` "&Pomocník":

| Item | Caption | Shortcut | Design state |
|---|---|---|---|
| `mnuHelp` | "Nápoved&a" | F1 | |
| `mnuTipy` | "&Viete, že..." | | |
| — | | | |
| `mnuLicencia` | "&Licencia" | | |
| — | | | |
| `mnuAbout` | "O &programe" | | |
)design";

// One row of a design table. A separator row gives a default-built item with every field empty,
// and expectItems recognises it by its empty name alone.
struct DesignItem {
    QString name; // empty for a separator
    QString caption;
    QString shortcut;
    // expectItems reads this as two flags: checked only for "checked", disabled only for
    // "disabled". An empty state therefore means unchecked and enabled.
    QString state; // "", "checked" or "disabled"
};

struct DesignMenu {
    QString name;
    QString caption;
    // Decides how the test finds the menu: an empty value takes the next menu-bar action, any
    // other value looks the menu up by name and checks its parent.
    QString in; // the menu it stands in; empty for the menu bar
    std::vector<DesignItem> items;
};

// Each header line opens a new DesignMenu, and each item or dash row goes to the last one opened.
// A row that comes before any header would call back() on an empty vector. Table heads, rule rows
// and blank lines match no branch and are skipped.
std::vector<DesignMenu> readDesign(const QString &text) {
    // The third group is optional. For the line Menu `kodov` "&Kódovanie": it does not take part,
    // so captured(3) is empty, which is what marks a menu on the bar.
    static const QRegularExpression menuLine(QStringLiteral(R"re(^Menu `([^`]+)` "([^"]+)"(?: in `([^`]+)`)?:$)re"));
    // The last two cells are lazy with an optional trailing space, so an empty cell "| |" captures
    // nothing. For example, the mnuSave row gives shortcut "Ctrl+U" and state "disabled". A first
    // cell without backticks, such as the header "| Item |", does not match.
    static const QRegularExpression itemLine(
        QStringLiteral(R"re(^\| `([^`]+)` \| "([^"]+)" \| ([^|]*?) ?\| ([^|]*?) ?\|$)re"));
    std::vector<DesignMenu> menus;
    // The raw string begins with a newline, so the first piece is an empty line, which falls
    // through every branch.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (const auto m = menuLine.match(line); m.hasMatch()) {
            menus.push_back({m.captured(1), m.captured(2), m.captured(3), {}});
        } else if (const auto i = itemLine.match(line); i.hasMatch()) {
            menus.back().items.push_back({i.captured(1), i.captured(2), i.captured(3).trimmed(), i.captured(4).trimmed()});
        } else if (line.startsWith(QString::fromUtf8("| — |"))) {
            menus.back().items.push_back({});
        }
    }
    return menus;
}

// Counts are compared with ASSERT before any indexing, so a list of the wrong length stops here
// instead of reading past want.items. In a void helper the ASSERT returns only from the helper,
// and the caller goes on to the next menu.
void expectItems(const QMenu *menu, const DesignMenu &want) {
    const QList<QAction *> items = menu->actions();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(want.items.size())) << want.name.toStdString();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const DesignItem &w = want.items[static_cast<std::size_t>(i)];
        const QAction *a = items[i];
        // The trace names the menu, the index and the item, for example "kodov item 3" for a
        // separator with an empty name, so a failure points to its design row.
        SCOPED_TRACE(want.name.toStdString() + " item " + std::to_string(i) + " " + w.name.toStdString());
        if (w.name.isEmpty()) {
            EXPECT_TRUE(a->isSeparator());
            continue;
        }
        EXPECT_EQ(a->objectName(), w.name);
        EXPECT_EQ(a->text(), w.caption);
        // An empty shortcut string builds an empty QKeySequence, so an item with no shortcut in
        // the design must have none in the window.
        EXPECT_EQ(a->shortcut(), QKeySequence(w.shortcut));
        EXPECT_EQ(a->isChecked(), w.state == QLatin1String("checked"));
        EXPECT_EQ(a->isEnabled(), w.state != QLatin1String("disabled"));
    }
}

// The design comment says the tree is compared as it stands before startup changes it.
TEST_F(MainWindowFixture, MenuTreeStandsAsDesigned) {
    MainWindow &f = makeForm(/*load=*/false);
    const std::vector<DesignMenu> design = readDesign(QString::fromUtf8(kDesign));
    // Six menus on the bar and the file-form menu inside Súbor.
    ASSERT_EQ(design.size(), 7u);

    const QList<QAction *> bar = f.menuBar()->actions();
    // Index of the next unused menu-bar action. After the loop it must equal the bar's size, so
    // the bar holds no menu beyond the design.
    qsizetype onBar = 0;
    for (const DesignMenu &want : design) {
        SCOPED_TRACE(want.name.toStdString());
        const QMenu *menu = nullptr;
        if (want.in.isEmpty()) {
            ASSERT_LT(onBar, bar.size());
            menu = bar[onBar++]->menu();
            ASSERT_NE(menu, nullptr);
        } else {
            // The nested menu is searched for by object name anywhere under the menu bar. Its
            // parent must then be the menu named in `in`.
            menu = f.menuBar()->findChild<QMenu *>(want.name);
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->parent(), f.menuBar()->findChild<QMenu *>(want.in));
        }
        EXPECT_EQ(menu->objectName(), want.name);
        EXPECT_EQ(menu->title(), want.caption);
        expectItems(menu, want);
    }
    EXPECT_EQ(onBar, bar.size());

    // Every item can be found by its name, Slovak letters and all.
    EXPECT_EQ(f.menus.item("mnuZakódovať"), f.menus.mnuZakodovat);
    EXPECT_EQ(f.menus.item("mnuKód"), f.menus.mnuKod);
    // mnuSk is indexed by skin number, so entry 9 is the action named mnuSk9.
    EXPECT_EQ(f.menus.item("mnuSk9"), f.menus.mnuSk[9]);
}

// Sizes and positions are given in twips, as in the design.
TEST_F(MainWindowFixture, WindowAndControlsStandAtTheirDesignPlaces) {
    MainWindow &f = makeForm(false);
    [[maybe_unused]] const AppContext &s = state();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Zakrutnik"));
    const Twips &t = f.twips();
    // Expected sizes go through the window's own Twips, so both sides share one conversion. For
    // example, the central widget is 7095 by 5310 twips.
    EXPECT_EQ(f.centralWidget()->size(), QSize(t.toPixels(7095), t.toPixels(5310)));
    EXPECT_EQ(f.textBox->geometry(), t.toPixels(QRect(120, 240, 6855, 4455)));
    EXPECT_EQ(f.progressBar->geometry(), t.toPixels(QRect(120, 4755, 6855, 225)));
    EXPECT_EQ(f.lastFileLine->text(), QString::fromUtf8("Posledný súbor: so žiadnym súborom sa zatiaľ nemanipulovalo"));
    EXPECT_EQ(f.statusLine->text(), QString::fromUtf8("ASCII kód: nezakódované"));
    EXPECT_EQ(f.charCounter->text(), QStringLiteral("Znaky: "));
    EXPECT_EQ(f.lineCounter->text(), QStringLiteral("Riadky: "));
    EXPECT_EQ(f.selectionCounter->text(), QString::fromUtf8("Vybraných znakov: "));
    EXPECT_EQ(f.selectionCounter->toolTip(), QString::fromUtf8("Tu sa zobrazuje celkový počet vybraných znakov z textu"));
    // topOf answers in twips, so the value is compared with the design number itself. The status
    // line starts below the progress bar, which ends at 4755 + 225 = 4980.
    EXPECT_EQ(f.topOf(f.statusLine), 5040);
    EXPECT_EQ(f.textBox->font().pointSizeF(), 8.25);
    EXPECT_EQ(f.textBox->font().family(), QStringLiteral("Tahoma"));
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(MainWindowFixture, ExitEndsAtOnce) {
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    // The scripted platform ends the program by throwing ProgramEnded, so the click never returns.
    // The exit status it recorded must then be 0.
    EXPECT_THROW(f.click(f.menus.mnuKoniec), ScriptedPlatform::ProgramEnded);
    EXPECT_EQ(platform.exitStatus, std::optional<int>(0));
}

} // namespace
