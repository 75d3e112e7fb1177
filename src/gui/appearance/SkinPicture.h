#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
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
    // `shown`: the most of the picture any window shows (from the top-left
    // corner); a QOI picture is decoded only as far down as that.
    static SkinPicture load(const QString &path, QSize shown = {});

    // The same in two halves: decode() reads and decodes the file and may run
    // on any thread; fromDecoded() makes the picture a window can draw, on
    // the window's thread.
    struct Decoded {
        Outcome outcome = Outcome::NotFound;
        QImage image; // set when Loaded
    };
    static Decoded decode(const QString &path, QSize shown = {});
    static SkinPicture fromDecoded(const Decoded &decoded);

    bool loaded() const { return outcome == Outcome::Loaded; }
};
