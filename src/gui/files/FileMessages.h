#pragma once

#include <QString>

#include <cstddef>

class Platform;

// The warnings of the file commands when the disk refuses them. Both name
// the file and the system's reason, so the user never believes a text was
// saved or opened when it was not.

// "Súbor sa nepodarilo uložiť: <path> (<reason>)": a write that failed and
// left any earlier file as it was.
void warnNotSaved(Platform &platform, const QString &path, const QString &reason);

// "Súbor sa nepodarilo otvoriť: <path> (<reason>)": a file that could not
// be read.
void warnNotOpened(Platform &platform, const QString &path, const QString &reason);

// "Súbor zaberá viac ako 32766 bajtov presne: <size> bajtov. ...": a file too
// large for the text box, refused before it is read.
void warnFileTooLarge(Platform &platform, qint64 size);

// "Viac ako 32766 znakov nie je možné napísať!": a text longer than the text
// box holds was refused.
void warnTextBoxFull(Platform &platform);

// "1 znak", "3 znaky", "5 znakov".
QString characterCount(std::size_t count);

// A file holds characters that code page 1250 lacks: how many and the first
// one. True for "Áno" (open it with "?" in their place); "Nie" is the default.
bool askOpenWithUnknownCharacters(Platform &platform, std::size_t count, char32_t first);

// The file holds NUL bytes or starts like a program, a picture or an
// archive. True for "Áno" (open it byte for byte); "Nie" is the default.
bool askOpenNonText(Platform &platform);

// The text holds a character that the file's form lacks (ISO-8859-2 and
// IBM 852 lack a few of code page 1250's): it is not saved in that form.
void warnCharacterNotInForm(Platform &platform, const QString &formName, char32_t character);

// A pasted or dropped text held characters that code page 1250 lacks; they
// became "?".
void tellPastedUnknownCharacters(Platform &platform, std::size_t count);

// The file at the save path is no longer what this program last wrote
// there: another program changed or replaced it. True for "Áno" (overwrite
// it); "Nie", the default, cancels the save.
bool askOverwriteChanged(Platform &platform, const QString &path);
