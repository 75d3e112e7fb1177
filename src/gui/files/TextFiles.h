#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

class QFileDevice;

// The program's one file layer. Files are code page 1250 text read and
// written byte for byte: no line-end conversion, no other encoding.

// `FileText`: the whole content of a file, byte for byte; nothing when it
// cannot be opened or read.
std::optional<std::string> FileText(const QString &filename);

// Writing puts one CR LF after a text; opening takes it off again.
void dropWrittenLineEnd(std::string &content);

// The largest text file any command reads: a full text box in UTF-8 (four
// bytes a character at most), a byte-order mark and a closing line end.
inline constexpr qint64 kLargestTextFile = 4 * 32766 + 4;

// The same with the reason when it fails, in the user's words
// (readableReason). Only ordinary files are read: a folder, a device or a
// pipe is refused, as reading one may never end. Reading stops past `limit`
// bytes whatever size the file claims (a file of /proc says 0 and never
// ends): `size` then says how large it is at least.
struct ReadOutcome {
    std::optional<std::string> text;
    QString reason;
    qint64 size = 0;
    int error = 0; // the system's error number when it could not be read (core/file_reading.h)
    bool tooLarge() const { return !text && size > 0; }
};
ReadOutcome readTextFile(const QString &filename, qint64 limit = kLargestTextFile);

// The outcome of a write: ok, or the reason it failed in the user's words
// (readableReason).
struct WriteOutcome {
    bool ok = false;
    QString reason;
    explicit operator bool() const { return ok; }
};

// Text files as the program writes them: the text (code page bytes)
// followed by one CR LF, replacing the file. The new content goes to a
// temporary file that reaches the disk and is then renamed into place, or
// the file is written in place with its old content kept aside until the
// write is complete (core/file_replacement.h): a failed write leaves any
// existing file as it was and no temporary file behind; links stay links,
// and the file keeps its owner, group, mode, ACL and extended attributes. A
// file that exists but may not be written, a folder, a device or a pipe is
// refused. A failure's reason comes from the system's error number.

// The folder with its missing parents (the data folder before its files).
WriteOutcome makeFolder(const QString &folder);

// For the user's files.
WriteOutcome writeTextFile(const QString &path, std::string_view text);
// The same for a file whose bytes are complete (a text with its closing line
// end in the file's own form): nothing is added.
WriteOutcome writeFileBytes(const QString &path, std::string_view bytes);

// For the program's own files (the Xor code file, the blank-line scratch
// file): the same replacement, flushed like every other write.
WriteOutcome replaceTextFile(const QString &path, std::string_view text);

// Why no file can have this name, which reading and writing refuse (a NUL
// byte, where every system call would cut it); empty for a name that may
// be tried.
QString unusableNameReason(const QString &path);

// Why a file operation failed, short and in Slovak ("Na zariadení nie je
// miesto"): from the system's error number, or from a Qt file that failed.
// A missing file's reason is its folder's when writing, its own when reading
// (readReason).
QString readableReason(int error);
QString readReason(int error);
QString readableReason(const QFileDevice &file);
