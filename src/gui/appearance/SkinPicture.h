#pragma once

#include <QPixmap>
#include <QString>

// Loads a skin picture. The files are ordinary pictures whatever their
// extension says (".skn"), so the format is read from the content; the
// program's own pictures are QOI files, which decode fastest (QoiImage.h).
struct SkinPicture {
    enum class Outcome { Loaded, NotFound, Unreadable };

    Outcome outcome = Outcome::NotFound;
    QPixmap picture; // set when Loaded

    // A path that names no file (nothing there, or a folder) is NotFound; a
    // file that is no picture the loader knows is Unreadable.
    static SkinPicture load(const QString &path);

    bool loaded() const { return outcome == Outcome::Loaded; }
};
