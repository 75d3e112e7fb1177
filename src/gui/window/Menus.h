#pragma once

#include <cstdint>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

// The menu items that the program enables or disables together. Each group
// is one table of the program's behaviour, written once here.
enum class CommandGroup {
    // Switched off while the text is encoded in mode 1, on again by decoding.
    LockedWhileEncoded,
    // Switched on when decoding returns the text to the plain state.
    FreedByDecoding,
    // Switched on by the reset in mode 1.
    FreedByReset,
    // Switched off while automatic coding codes what the user types.
    LockedWhileAutoCoding,
    // Decoding, the search for a forgotten code and the reset: they need a
    // coded text (mode 1) or a file (mode 2).
    DecodeAndReset,
    // Need encoded text: decoding, the search for its code, inserting the
    // code, the reset.
    EncodedOnly,
    // Change an encoded text; follow the typing permission.
    EncodedTextEditing,
    // Switched on for an encoded text that may be typed into.
    EncodedTypingAllowed,
    // Switched off for an encoded text that may not be typed into.
    EncodedTypingLocked,
    // Work on the whole text; need a text.
    WholeText,
    // Off when startup ends: they need a selection or an encoded text.
    OffAfterStartup,
    // Belong to the ASCII method: fences, automatic coding, EOF protection.
    AsciiOnly,
    // The coding method and mode.
    MethodAndMode,
    // Rewrite the selection of a plain text; a mouse move over the text box
    // enables them for a selection.
    SelectionOfPlainText,
};

// The command groups an item belongs to, as a set: `LockedWhileEncoded | WholeText`.
class CommandGroups {
public:
    constexpr CommandGroups() = default;
    constexpr CommandGroups(CommandGroup group) : m_bits(bit(group)) {}
    constexpr CommandGroups operator|(CommandGroups other) const { return CommandGroups(m_bits | other.m_bits); }
    constexpr bool has(CommandGroup group) const { return (m_bits & bit(group)) != 0; }
    constexpr bool empty() const { return m_bits == 0; }

private:
    constexpr explicit CommandGroups(std::uint32_t bits) : m_bits(bits) {}
    static constexpr std::uint32_t bit(CommandGroup group) { return std::uint32_t{1} << static_cast<unsigned>(group); }
    std::uint32_t m_bits = 0;
};

constexpr CommandGroups operator|(CommandGroup a, CommandGroup b) { return CommandGroups(a) | b; }

// The menus of the main window, built from the menu table (MenuTable.cpp).
// The objectName of each action is the item's name; a few names carry Slovak
// letters there (mnuZakódovať, mnuDekódovať, mnuDátum, mnuKód), and their C++
// members drop the accents. An item that only its own handler names has no
// member: item("mnuX") finds it.
struct Menus {
    QMenu *mnuSubor, *kodov, *mnuUpravy, *mnuOptions, *mnuSkiny, *mnuAbout1;

    // Súbor
    QAction *mnuOpen, *mnuPaste, *mnuSave, *mnuSaveAs, *mnuInfo, *mnuAS, *mnuKody, *mnuPrint, *mnuKoniec;
    // Súbor > Kódovanie súboru
    QMenu *mnuKodovanieSuboru;
    QAction *mnuUtf8, *mnuCp1250, *mnuIso88592, *mnuIbm852, *mnuUtf16Le, *mnuUtf16Be;
    // Kódovanie
    QAction *mnuZakodovat, *mnuDekodovat, *mnuNajstKod, *mnuNew, *mnuAuto, *mnuAutoNedek, *mnuEnter, *mnuEOF, *mnuASCII, *mnuXor,
        *mnuMod1, *mnuMod2;
    // Úpravy
    QAction *mnuSpat, *mnuFind, *mnuCas, *mnuDatum, *mnuKod, *mnuNekod, *mnuCopy, *mnuDelete, *mnuCely, *mnuDiak,
        *mnuDiak2, *mnuRiadky, *mnuRiadky2, *mnuP, *mnuVyb, *mnuVyb2;
    // Nastavenia
    QAction *mnuText, *mnuStandardP, *mnuProgress, *mnuInf, *mnuSpust, *mnuHlaska, *mnuFontBox, *o25, *mnuFontColor,
        *mnuBackColor, *mnuPovSK;
    // Skiny
    QAction *mnuSk[10]; // mnuSk[1] .. mnuSk[9]
    // Pomocník
    QAction *mnuHelp, *mnuTipy, *mnuLicencia, *mnuAbout;

    // Builds the whole menu tree in its design state.
    static Menus create(QMenuBar *bar);

    // The item with this object name; a name the table lacks ends the program
    // at once, so the first window test finds a misspelt one.
    QAction *item(const char *objectName) const;

    // The items of a group, and one way to switch them all.
    std::vector<QAction *> group(CommandGroup group) const;
    void enable(CommandGroup group, bool on) const;

private:
    QMenuBar *m_bar = nullptr;
    struct GroupedItem {
        QAction *item;
        CommandGroups groups;
    };
    std::vector<GroupedItem> m_grouped; // the items that follow a group, in menu order
};
