#pragma once

#include "platform/Platform.h"

class FileHistory;

// The main window's file dialog `Cmm` as the text-file commands set it up:
// the seven text filters and one for every file, the folder of the last
// file handled (the home folder before the first) and the file name the
// dialog keeps between uses.
namespace cmm {

// "Textové súbory (*.txt)|*.txt|...|Súbory Zakrutnika (*.kod)|*.kod|Všetky súbory (*)|*"
QString textFilter();

// Open and Add: the file must exist; no read-only check box.
FileDialogRequest openRequest(const FileHistory &files, const QString &title);
// Save and Save as: asks before an existing file is overwritten.
FileDialogRequest saveRequest(const FileHistory &files, const QString &title);

} // namespace cmm
