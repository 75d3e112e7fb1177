#pragma once

#include "app/AppContext.h"

#include <QString>

// Writes the text of the box to a file as "&Uložiť" and "Uložiť &ako..." do:
// a plain text in the form it came in (or the form chosen for it), a coded
// text byte for byte in code page 1250 followed by CR LF, as this program,
// zakrutnik-kod and the peers' programs decode it.
class TextSaver {
public:
    explicit TextSaver(const AppContext &context) : m_ctx(context) {}

    // To the save path without asking once there is one; asks for a name
    // before. True when the text is in the file.
    bool save();
    // Always asks for a name, makes it the save path and writes there.
    bool saveAs();

private:
    bool askAndWrite(const QString &title);
    bool write(const QString &path);

    AppContext m_ctx;
};
