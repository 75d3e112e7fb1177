#include "MainWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

struct Item {
    const char *name; // "-" for a separator
    const char *caption;
    const char *shortcut;
    bool checked;
    bool enabled;
};

struct MenuSpec {
    const char *name;
    const char *caption;
    std::vector<Item> items;
};

const Item sep{"-", "", "", false, true};

// The menu tree as it stands before startup changes it.
const std::vector<MenuSpec> kDesign = {
    {"mnuSúbor", "&Súbor",
     {{"mnuOpen", "&Otvoriť", "Ctrl+O", false, true},
      {"mnuPaste", "P&ridať", "Ctrl+R", false, true},
      sep,
      {"mnuSave", "&Uložiť", "Ctrl+U", false, false},
      {"mnuSaveAs", "Uložiť &ako...", "", false, true},
      {"mnuKodovanieSuboru", "Kó&dovanie súboru", "", false, true},
      sep,
      {"mnuInfo", "I&nformácie", "F4", false, true},
      sep,
      {"mnuAS", "&ASCII tabuľka", "F5", false, true},
      {"mnuKody", "ASCII &kódy", "F6", false, true},
      sep,
      {"mnuPrint", "Vy&tlačiť", "Ctrl+T", false, true},
      sep,
      {"mnuKoniec", "Koni&ec", "Ctrl+E", false, true}}},
    {"kodov", "&Kódovanie",
     {{"mnuZakódovať", "&Zakódovať", "F2", false, true},
      {"mnuDekódovať", "&Dekódovať", "F3", false, true},
      {"mnuNajstKod", "Ná&jsť zabudnutý kód…", "", false, true},
      sep,
      {"mnuNew", "Vy&nulovať", "", false, true},
      sep,
      {"mnuAuto", "Automatické ASCII &kódovanie", "", true, true},
      {"mnuAutoNedek", "Automaticky &vkladať <nedekodovat>", "", true, true},
      sep,
      {"mnuEnter", "Nezakódovať klávesu &enter", "", true, true},
      sep,
      {"mnuEOF", "&Ochrana proti znaku EOF", "", true, true},
      sep,
      {"mnuASCII", "&ASCII kódovanie", "", true, true},
      {"mnuXor", "&Xor kódovanie", "", true, true},
      sep,
      {"mnuMod1", "Mód &1", "", true, true},
      {"mnuMod2", "Mód &2", "", true, true}}},
    {"mnuUpravy", "Úp&ravy",
     {{"mnuSpat", "S&päť", "", false, true},
      sep,
      {"mnuFind", "&Hľadať", "F7", false, true},
      sep,
      {"mnuCas", "Vložiť Ča&s", "", false, true},
      {"mnuDátum", "Vložiť &Dátum", "", false, true},
      sep,
      {"mnuKód", "Vložiť &ASCII kód", "", false, true},
      {"mnuNekod", "Vložiť <nekodov&at>", "Ctrl+A", false, true},
      sep,
      {"mnuCopy", "Kopírovať &celý text", "", false, true},
      {"mnuDelete", "Vy&mazať celý text", "", false, true},
      {"mnuCely", "Vyb&rať celý text", "", false, true},
      sep,
      {"mnuDiak", "Ods&trániť diakritiku v celom texte", "", false, true},
      {"mnuDiak2", "Odstrániť diakritiku vo vý&bere", "", false, true},
      sep,
      {"mnuRiadky", "Odstrániť všetky prázdne riad&ky", "", false, true},
      {"mnuRiadky2", "Odstrániť prázdne riadky v&o výbere", "", false, true},
      sep,
      {"mnuP", "Zmeniť &všetky písmená na VEĽKÉ", "", false, true},
      {"mnuVyb", "Zmeniť písm&ená vo výbere na VEĽKÉ", "", false, true},
      {"mnuVyb2", "Zme&niť písmená vo výbere na malé", "", false, true}}},
    {"mnuOptions", "N&astavenia",
     {{"mnuText", "Umožniť písanie pri zakódovanom &texte", "", true, true},
      sep,
      {"mnuStandardP", "&Klasický indikátor priebehu", "", true, true},
      {"mnuProgress", "&Skryť indikátor priebehu", "", false, true},
      {"mnuInf", "Skryť &info o poslednom súbore", "", false, true},
      sep,
      {"mnuSpust", "Automaticky spúšťať po &štarte PC", "", true, true},
      sep,
      {"mnuHlaska", "Zobrazovať &privítanie po spustení", "", true, true},
      sep,
      {"mnuFontBox", "Pí&smo textboxu", "", false, true},
      {"o25", "Pô&vodné písmo textboxu", "", false, true},
      sep,
      {"mnuFontColor", "Farba &písma textboxu", "", false, true},
      {"mnuBackColor", "Farba pozadia text&boxu", "", false, true},
      {"mnuPovSK", "Pôvodné &farby skinu", "", false, true}}},
    {"mnuSkiny", "S&kiny",
     {{"mnuSk1", "Skin &1 - zelený", "", false, true},
      {"mnuSk2", "Skin &2 - tmavý", "", false, true},
      {"mnuSk3", "Skin &3 - červený", "", false, true},
      {"mnuSk4", "Skin &4 - žltý", "", false, true},
      {"mnuSk5", "Skin &5 - fialový", "", false, true},
      {"mnuSk6", "Skin &6 - modrý", "", false, true},
      {"mnuSk7", "Skin &7 - oranžový", "", false, true},
      {"mnuSk8", "Skin &8 - sivý", "", false, true},
      {"mnuSk9", "Skin &9 - ružový", "", false, true}}},
    {"mnuAbout1", "&Pomocník",
     {{"mnuHelp", "Nápoved&a", "F1", false, true},
      {"mnuTipy", "&Viete, že...", "", false, true},
      sep,
      {"mnuLicencia", "&Licencia", "", false, true},
      sep,
      {"mnuAbout", "O &programe", "", false, true}}},
};

TEST_F(MainWindowFixture, MenuTreeStandsAsDesigned) {
    MainWindow &f = makeForm(/*load=*/false);
    [[maybe_unused]] const AppContext &s = state();
    const QList<QAction *> top = f.menuBar()->actions();
    ASSERT_EQ(top.size(), static_cast<qsizetype>(kDesign.size()));
    for (std::size_t m = 0; m < kDesign.size(); ++m) {
        const MenuSpec &spec = kDesign[m];
        QMenu *menu = top[static_cast<qsizetype>(m)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QString::fromUtf8(spec.name));
        EXPECT_EQ(menu->title(), QString::fromUtf8(spec.caption));
        const QList<QAction *> items = menu->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(spec.items.size())) << spec.name;
        for (std::size_t i = 0; i < spec.items.size(); ++i) {
            const Item &want = spec.items[i];
            const QAction *a = items[static_cast<qsizetype>(i)];
            SCOPED_TRACE(std::string(spec.name) + " item " + std::to_string(i) + " " + want.name);
            if (std::string(want.name) == "-") {
                EXPECT_TRUE(a->isSeparator());
                continue;
            }
            EXPECT_EQ(a->objectName(), QString::fromUtf8(want.name));
            EXPECT_EQ(a->text(), QString::fromUtf8(want.caption));
            EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(want.shortcut)));
            EXPECT_EQ(a->isChecked(), want.checked);
            EXPECT_EQ(a->isEnabled(), want.enabled);
        }
    }
    // The forms of a text file, the Linux one for new texts.
    const QList<QAction *> forms = f.menus.mnuKodovanieSuboru->actions();
    ASSERT_EQ(forms.size(), 2);
    EXPECT_EQ(forms[0]->objectName(), QStringLiteral("mnuUtf8"));
    EXPECT_EQ(forms[0]->text(), QStringLiteral("&UTF-8 (Linux)"));
    EXPECT_TRUE(forms[0]->isChecked());
    EXPECT_EQ(forms[1]->objectName(), QStringLiteral("mnuCp1250"));
    EXPECT_EQ(forms[1]->text(), QStringLiteral("&Windows-1250 (CR LF)"));
    EXPECT_FALSE(forms[1]->isChecked());
    // Every item can be found by its name.
    EXPECT_EQ(f.findChild<QAction *>(QStringLiteral("mnuZakódovať")), f.menus.mnuZakodovat);
    EXPECT_EQ(f.findChild<QAction *>(QStringLiteral("mnuKód")), f.menus.mnuKod);
}

TEST_F(MainWindowFixture, WindowAndControlsStandAtTheirDesignPlaces) {
    MainWindow &f = makeForm(false);
    [[maybe_unused]] const AppContext &s = state();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Zakrutnik"));
    const Twips &t = f.twips();
    EXPECT_EQ(f.centralWidget()->size(), QSize(t.toPixels(7095), t.toPixels(5310)));
    EXPECT_EQ(f.textBox->geometry(), t.toPixels(QRect(120, 240, 6855, 4455)));
    EXPECT_EQ(f.progressBar->geometry(), t.toPixels(QRect(120, 4755, 6855, 225)));
    EXPECT_EQ(f.lastFileLine->text(), QString::fromUtf8("Posledný súbor: so žiadnym súborom sa zatiaľ nemanipulovalo"));
    EXPECT_EQ(f.statusLine->text(), QString::fromUtf8("ASCII kód: nezakódované"));
    EXPECT_EQ(f.charCounter->text(), QStringLiteral("Znaky: "));
    EXPECT_EQ(f.lineCounter->text(), QStringLiteral("Riadky: "));
    EXPECT_EQ(f.selectionCounter->text(), QString::fromUtf8("Vybraných znakov: "));
    EXPECT_EQ(f.selectionCounter->toolTip(), QString::fromUtf8("Tu sa zobrazuje celkový počet vybraných znakov z textu"));
    EXPECT_EQ(f.topOf(f.statusLine), 5040);
    EXPECT_EQ(f.textBox->font().pointSizeF(), 8.25);
    EXPECT_EQ(f.textBox->font().family(), QStringLiteral("Tahoma"));
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(MainWindowFixture, ExitEndsAtOnce) {
    MainWindow &f = makeForm();
    [[maybe_unused]] const AppContext &s = state();
    EXPECT_THROW(f.click(f.menus.mnuKoniec), ScriptedPlatform::ProgramEnded);
    EXPECT_EQ(platform.exitStatus, std::optional<int>(0));
}

} // namespace
