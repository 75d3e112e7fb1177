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

// The same with the reason when it fails, in the user's words
// (readableReason). Only ordinary files are read: a folder, a device or a
// pipe is refused, as reading one may never end.
struct ReadOutcome {
    std::optional<std::string> text;
    QString reason;
};
ReadOutcome readTextFile(const QString &filename);

// The outcome of a write: ok, or the reason it failed in the user's words
// (readableReason).
struct WriteOutcome {
    bool ok = false;
    QString reason;
    explicit operator bool() const { return ok; }
};

// Text files as the program writes them: the text (code page bytes)
// followed by one CR LF, replacing the file. The new content goes to a
// temporary file that reaches the disk and is then renamed into place, so a
// failed write leaves any existing file as it was and no temporary file
// behind; the new file keeps the old one's owner, group and mode where the
// process may give them. A file that exists but may not be written is not
// replaced. A failure's reason comes from the system's error number.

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

// Why a file operation failed, short and in Slovak ("Na zariadení nie je
// miesto"): from the system's error number, or from a Qt file that failed.
QString readableReason(int error);
QString readableReason(const QFileDevice &file);
