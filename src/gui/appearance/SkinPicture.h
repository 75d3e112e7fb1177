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

    // Far more than a window's background takes in any format (the program's
    // own are under 1 MB); a larger file is not read, whatever size it claims.
    static constexpr qint64 kLargestFile = 16 << 20;

    Outcome outcome = Outcome::NotFound;
    QPixmap picture; // set when Loaded
    // Why an Unreadable file could not be read, in the user's words ("Súbor
    // je príliš veľký", "Nie je to obyčajný súbor"); empty when it was read
    // and is no picture.
    QString reason;

    // A path that names no file (nothing there, or a folder) is NotFound; a
    // file that cannot be read whole within kLargestFile (a pipe, a device,
    // a file of /proc) or is no picture the loader knows is Unreadable.
    // `shown`: the most of the picture any window shows (from the top-left
    // corner); a QOI picture is decoded only as far down as that.
    static SkinPicture load(const QString &path, QSize shown = {});

    // The same in two halves: decode() reads and decodes the file and may run
    // on any thread; fromDecoded() makes the picture a window can draw, on
    // the window's thread.
    struct Decoded {
        Outcome outcome = Outcome::NotFound;
        QImage image; // set when Loaded
        QString reason;
    };
    static Decoded decode(const QString &path, QSize shown = {});
    static SkinPicture fromDecoded(const Decoded &decoded);

    bool loaded() const { return outcome == Outcome::Loaded; }
};
