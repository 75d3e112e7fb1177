#pragma once

#include <QString>

class QAction;
class QMenu;
class QMenuBar;

// Every menu item of the main window. The objectName of each action is the
// item's name; a few names carry Slovak letters there (mnuZakódovať,
// mnuDekódovať, mnuDátum, mnuKód), and their C++ members drop the accents.
struct Menus {
    QMenu *mnuSubor, *kodov, *mnuUpravy, *mnuOptions, *mnuSkiny, *mnuAbout1;

    // Súbor
    QAction *mnuOpen, *mnuPaste, *mnuSave, *mnuSaveAs, *mnuInfo, *mnuAS, *mnuKody, *mnuPrint, *mnuKoniec;
    // Kódovanie
    QAction *mnuZakodovat, *mnuDekodovat, *mnuNew, *mnuAuto, *mnuAutoNedek, *mnuEnter, *mnuEOF, *mnuASCII, *mnuXor,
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
};
