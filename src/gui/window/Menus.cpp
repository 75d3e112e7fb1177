/*
 * Builds the main window's menu bar in code and keeps every menu and action it makes in a Menus
 * value, which the caller holds on to. Each action gets an object name, a caption, an optional
 * shortcut and a design state for its check mark and enabled flag. The calls run in the order the
 * menus show their entries, with separators placed between the calls. A command group is a fixed
 * list of these stored actions, and enable() switches every action in one group together.
 */
#include "window/Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Bit flags. Checked and Checkable both make an action checkable, but only Checked also sets its
// mark. Disabled greys the action out.
enum Design { Plain = 0, Checked = 1, Disabled = 2, Checkable = 4 };

// Items whose check mark is program state are checkable; the window turns off
// Qt's own toggling on a click, since every handler sets the mark itself.
QAction *item(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {},
              int design = Plain) {
    auto *a = menu->addAction(caption);
    a->setObjectName(QString::fromUtf8(name));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    // For example, Checkable (4) gives a checkable, unchecked action, Checked (1) gives a checked
    // one, and Plain (0) leaves it without a check mark.
    if (design & (Checked | Checkable)) {
        a->setCheckable(true);
        // `design & Checked` is 0 or 1 and converts to the bool that setChecked takes.
        a->setChecked(design & Checked);
    }
    // The enabled flag is always written, so an action without Disabled is explicitly enabled.
    a->setEnabled(!(design & Disabled));
    return a;
}

// Adds a top-level menu to the bar. Submenus are built inline instead, as they hang from another
// menu.
QMenu *menu(QMenuBar *bar, const char *name, const QString &caption) {
    QMenu *m = bar->addMenu(caption);
    m->setObjectName(QString::fromUtf8(name));
    // The menu's own action carries the same object name, so a search over actions by name also
    // finds the menu's entry.
    m->menuAction()->setObjectName(QString::fromUtf8(name));
    return m;
}

} // namespace

Menus Menus::create(QMenuBar *bar) {
    // `{}` value-initialises the struct, so any pointer member not assigned below stays null
    // rather than indeterminate.
    Menus m{};
    // Captions hold Slovak letters, so they are read as UTF-8 rather than Latin-1.
    const auto S = [](const char *text) { return QString::fromUtf8(text); };

    m.mnuSubor = menu(bar, "mnuSúbor", S("&Súbor"));
    m.mnuOpen = item(m.mnuSubor, "mnuOpen", S("&Otvoriť"), QKeySequence(Qt::CTRL | Qt::Key_O));
    m.mnuPaste = item(m.mnuSubor, "mnuPaste", S("P&ridať"), QKeySequence(Qt::CTRL | Qt::Key_R));
    m.mnuSubor->addSeparator();
    m.mnuSave = item(m.mnuSubor, "mnuSave", S("&Uložiť"), QKeySequence(Qt::CTRL | Qt::Key_U), Disabled);
    m.mnuSaveAs = item(m.mnuSubor, "mnuSaveAs", S("Uložiť &ako..."));
    // A submenu of Súbor. It is named by hand in the same two places that menu() sets.
    m.mnuKodovanieSuboru = m.mnuSubor->addMenu(S("Kó&dovanie súboru"));
    m.mnuKodovanieSuboru->setObjectName(QStringLiteral("mnuKodovanieSuboru"));
    m.mnuKodovanieSuboru->menuAction()->setObjectName(QStringLiteral("mnuKodovanieSuboru"));
    // In the file-encoding submenu, UTF-8 starts checked and Windows-1250 starts checkable but
    // unchecked.
    m.mnuUtf8 = item(m.mnuKodovanieSuboru, "mnuUtf8", S("&UTF-8 (Linux)"), {}, Checked);
    m.mnuCp1250 = item(m.mnuKodovanieSuboru, "mnuCp1250", S("&Windows-1250 (CR LF)"), {}, Checkable);
    m.mnuSubor->addSeparator();
    m.mnuInfo = item(m.mnuSubor, "mnuInfo", S("I&nformácie"), QKeySequence(Qt::Key_F4));
    m.mnuSubor->addSeparator();
    m.mnuAS = item(m.mnuSubor, "mnuAS", S("&ASCII tabuľka"), QKeySequence(Qt::Key_F5));
    m.mnuKody = item(m.mnuSubor, "mnuKody", S("ASCII &kódy"), QKeySequence(Qt::Key_F6));
    m.mnuSubor->addSeparator();
    m.mnuPrint = item(m.mnuSubor, "mnuPrint", S("Vy&tlačiť"), QKeySequence(Qt::CTRL | Qt::Key_T));
    m.mnuSubor->addSeparator();
    m.mnuKoniec = item(m.mnuSubor, "mnuKoniec", S("Koni&ec"), QKeySequence(Qt::CTRL | Qt::Key_E));

    m.kodov = menu(bar, "kodov", S("&Kódovanie"));
    // Object names with accents are kept as written, while the C++ members drop the accents.
    m.mnuZakodovat = item(m.kodov, "mnuZakódovať", S("&Zakódovať"), QKeySequence(Qt::Key_F2));
    m.mnuDekodovat = item(m.kodov, "mnuDekódovať", S("&Dekódovať"), QKeySequence(Qt::Key_F3));
    m.mnuNajstKod = item(m.kodov, "mnuNajstKod", S("Ná&jsť zabudnutý kód…"));
    m.kodov->addSeparator();
    m.mnuNew = item(m.kodov, "mnuNew", S("Vy&nulovať"));
    m.kodov->addSeparator();
    m.mnuAuto = item(m.kodov, "mnuAuto", S("Automatické ASCII &kódovanie"), {}, Checked);
    m.mnuAutoNedek = item(m.kodov, "mnuAutoNedek", S("Automaticky &vkladať <nedekodovat>"), {}, Checked);
    m.kodov->addSeparator();
    m.mnuEnter = item(m.kodov, "mnuEnter", S("Nezakódovať klávesu &enter"), {}, Checked);
    m.kodov->addSeparator();
    m.mnuEOF = item(m.kodov, "mnuEOF", S("&Ochrana proti znaku EOF"), {}, Checked);
    m.kodov->addSeparator();
    m.mnuASCII = item(m.kodov, "mnuASCII", S("&ASCII kódovanie"), {}, Checked);
    m.mnuXor = item(m.kodov, "mnuXor", S("&Xor kódovanie"), {}, Checked);
    m.kodov->addSeparator();
    m.mnuMod1 = item(m.kodov, "mnuMod1", S("Mód &1"), {}, Checked);
    m.mnuMod2 = item(m.kodov, "mnuMod2", S("Mód &2"), {}, Checked);

    m.mnuUpravy = menu(bar, "mnuUpravy", S("Úp&ravy"));
    m.mnuSpat = item(m.mnuUpravy, "mnuSpat", S("S&päť"));
    m.mnuUpravy->addSeparator();
    m.mnuFind = item(m.mnuUpravy, "mnuFind", S("&Hľadať"), QKeySequence(Qt::Key_F7));
    m.mnuUpravy->addSeparator();
    m.mnuCas = item(m.mnuUpravy, "mnuCas", S("Vložiť Ča&s"));
    m.mnuDatum = item(m.mnuUpravy, "mnuDátum", S("Vložiť &Dátum"));
    m.mnuUpravy->addSeparator();
    m.mnuKod = item(m.mnuUpravy, "mnuKód", S("Vložiť &ASCII kód"));
    m.mnuNekod = item(m.mnuUpravy, "mnuNekod", S("Vložiť <nekodov&at>"), QKeySequence(Qt::CTRL | Qt::Key_A));
    m.mnuUpravy->addSeparator();
    m.mnuCopy = item(m.mnuUpravy, "mnuCopy", S("Kopírovať &celý text"));
    m.mnuDelete = item(m.mnuUpravy, "mnuDelete", S("Vy&mazať celý text"));
    m.mnuCely = item(m.mnuUpravy, "mnuCely", S("Vyb&rať celý text"));
    m.mnuUpravy->addSeparator();
    m.mnuDiak = item(m.mnuUpravy, "mnuDiak", S("Ods&trániť diakritiku v celom texte"));
    m.mnuDiak2 = item(m.mnuUpravy, "mnuDiak2", S("Odstrániť diakritiku vo vý&bere"));
    m.mnuUpravy->addSeparator();
    m.mnuRiadky = item(m.mnuUpravy, "mnuRiadky", S("Odstrániť všetky prázdne riad&ky"));
    m.mnuRiadky2 = item(m.mnuUpravy, "mnuRiadky2", S("Odstrániť prázdne riadky v&o výbere"));
    m.mnuUpravy->addSeparator();
    m.mnuP = item(m.mnuUpravy, "mnuP", S("Zmeniť &všetky písmená na VEĽKÉ"));
    m.mnuVyb = item(m.mnuUpravy, "mnuVyb", S("Zmeniť písm&ená vo výbere na VEĽKÉ"));
    m.mnuVyb2 = item(m.mnuUpravy, "mnuVyb2", S("Zme&niť písmená vo výbere na malé"));

    m.mnuOptions = menu(bar, "mnuOptions", S("N&astavenia"));
    m.mnuText = item(m.mnuOptions, "mnuText", S("Umožniť písanie pri zakódovanom &texte"), {}, Checked);
    m.mnuOptions->addSeparator();
    m.mnuStandardP = item(m.mnuOptions, "mnuStandardP", S("&Klasický indikátor priebehu"), {}, Checked);
    m.mnuProgress = item(m.mnuOptions, "mnuProgress", S("&Skryť indikátor priebehu"));
    m.mnuInf = item(m.mnuOptions, "mnuInf", S("Skryť &info o poslednom súbore"));
    m.mnuOptions->addSeparator();
    m.mnuSpust = item(m.mnuOptions, "mnuSpust", S("Automaticky spúšťať po &štarte PC"), {}, Checked);
    m.mnuOptions->addSeparator();
    m.mnuHlaska = item(m.mnuOptions, "mnuHlaska", S("Zobrazovať &privítanie po spustení"), {}, Checked);
    m.mnuOptions->addSeparator();
    m.mnuFontBox = item(m.mnuOptions, "mnuFontBox", S("Pí&smo textboxu"));
    m.o25 = item(m.mnuOptions, "o25", S("Pô&vodné písmo textboxu"));
    m.mnuOptions->addSeparator();
    m.mnuFontColor = item(m.mnuOptions, "mnuFontColor", S("Farba &písma textboxu"));
    m.mnuBackColor = item(m.mnuOptions, "mnuBackColor", S("Farba pozadia text&boxu"));
    m.mnuPovSK = item(m.mnuOptions, "mnuPovSK", S("Pôvodné &farby skinu"));

    m.mnuSkiny = menu(bar, "mnuSkiny", S("S&kiny"));
    // Index n-1 holds the colour word for skin n.
    const char *skinCaptions[] = {"zelený", "tmavý", "červený", "žltý", "fialový", "modrý", "oranžový", "sivý", "ružový"};
    // Slot 0 is kept null so that the skin number can be used directly as the index.
    m.mnuSk[0] = nullptr;
    // Builds nine items. For n = 3 the name is "mnuSk3" and the caption is "Skin &3 - červený",
    // which makes the digit the access letter.
    for (int n = 1; n <= 9; ++n) {
        // The name is kept in a local QByteArray so its constData() pointer stays valid during the
        // item() call.
        const QByteArray name = "mnuSk" + QByteArray::number(n);
        m.mnuSk[n] = item(m.mnuSkiny, name.constData(),
                          S("Skin &") + QString::number(n) + S(" - ") + S(skinCaptions[n - 1]), {}, Checkable);
    }

    m.mnuAbout1 = menu(bar, "mnuAbout1", S("&Pomocník"));
    m.mnuHelp = item(m.mnuAbout1, "mnuHelp", S("Nápoved&a"), QKeySequence(Qt::Key_F1));
    m.mnuTipy = item(m.mnuAbout1, "mnuTipy", S("&Viete, že..."));
    m.mnuAbout1->addSeparator();
    m.mnuLicencia = item(m.mnuAbout1, "mnuLicencia", S("&Licencia"));
    m.mnuAbout1->addSeparator();
    m.mnuAbout = item(m.mnuAbout1, "mnuAbout", S("O &programe"));
    return m;
}

// Builds a new vector on each call. An action may sit in several groups; mnuZakodovat, for
// instance, is in the first four.
std::vector<QAction *> Menus::group(CommandGroup group) const {
    switch (group) {
    // This list and the next three overlap heavily but not fully. Each is its own table, so
    // changing an item in one does not change the others.
    case CommandGroup::LockedWhileEncoded:
        return {mnuZakodovat, mnuEOF, mnuEnter, mnuNekod, mnuAuto, mnuMod1, mnuMod2, mnuASCII, mnuXor, mnuP,
                mnuDiak, mnuDiak2, mnuDatum, mnuCas, mnuOpen, mnuPaste, mnuDelete, mnuSpat, mnuVyb, mnuVyb2};
    case CommandGroup::FreedByDecoding:
        return {mnuZakodovat, mnuRiadky, mnuEnter, mnuMod1, mnuMod2, mnuASCII, mnuXor, mnuP, mnuDiak,
                mnuDiak2, mnuDatum, mnuCas, mnuOpen, mnuPaste, mnuDelete, mnuSpat, mnuVyb, mnuVyb2};
    case CommandGroup::FreedByReset:
        return {mnuMod1, mnuMod2, mnuASCII, mnuXor, mnuCely, mnuDiak, mnuDiak2, mnuZakodovat,
                mnuDatum, mnuCas, mnuOpen, mnuPaste, mnuDelete, mnuSpat};
    case CommandGroup::LockedWhileAutoCoding:
        return {mnuNekod, mnuAutoNedek, mnuZakodovat, mnuASCII, mnuXor, mnuMod1, mnuMod2, mnuOpen, mnuPaste,
                mnuDelete, mnuSpat, mnuVyb, mnuVyb2, mnuDiak, mnuDiak2, mnuDatum, mnuCas, mnuP};
    case CommandGroup::DecodeAndReset: return {mnuDekodovat, mnuNajstKod, mnuNew};
    case CommandGroup::EncodedOnly: return {mnuDekodovat, mnuNajstKod, mnuKod, mnuNew};
    case CommandGroup::EncodedTextEditing:
        return {mnuSpat, mnuOpen, mnuPaste, mnuKod, mnuDatum, mnuCas, mnuNekod, mnuRiadky};
    case CommandGroup::EncodedTypingAllowed: return {mnuSpat, mnuPaste, mnuOpen, mnuKod, mnuRiadky};
    case CommandGroup::EncodedTypingLocked: return {mnuDelete, mnuNekod, mnuRiadky};
    case CommandGroup::WholeText: return {mnuDelete, mnuCopy, mnuCely};
    case CommandGroup::OffAfterStartup: return {mnuKod, mnuDiak2, mnuVyb, mnuVyb2, mnuRiadky2};
    case CommandGroup::AsciiOnly: return {mnuAuto, mnuNekod, mnuAutoNedek, mnuEOF};
    case CommandGroup::MethodAndMode: return {mnuASCII, mnuXor, mnuMod1, mnuMod2};
    case CommandGroup::SelectionOfPlainText: return {mnuDiak2, mnuVyb, mnuVyb2};
    }
    // Reached only for a value outside the enumerators. It returns an empty list, so enable() then
    // does nothing.
    return {};
}

// Const because it changes the stored actions, not the Menus value itself.
void Menus::enable(CommandGroup group, bool on) const {
    // `this->` is needed here: the parameter named group hides the member function of the same
    // name.
    for (QAction *item : this->group(group)) item->setEnabled(on);
}
