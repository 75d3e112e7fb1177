#pragma once
// Writing a file so that it stays the file it was: the one way both the
// window and zakrutnik-kod put a new content into a file.
//
// - A symbolic link (or a chain of them) stays; the file it finally names is
//   what gets the new content.
// - A file normally gets a new content by a temporary file in its folder that
//   reaches the disk and is then renamed into its place, so a failure or a
//   killed process leaves the old file whole. The temporary file takes the
//   old one's owner, group, mode, ACL and extended attributes first; when any
//   of them cannot be given to it, or the file has other hard links, or its
//   folder may not be written, the file is written in place instead, as vim
//   (backupcopy=auto) and GLib's file replacement do: the new content is put
//   together elsewhere first, the old content is copied aside, and a write
//   that fails halfway puts the old content back.
// - A device or a pipe is written into directly when the caller allows it
//   (a command's output); otherwise it is refused.
// Failures are the system's error numbers, or kNotRegularFile.
//
// POSIX and libacl/libattr; no Qt.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace zk::files {

// An error number for a target that is neither a regular file nor a folder
// (a pipe, a device, a socket) where only a regular file will do.
inline constexpr int kNotRegularFile = -1;

// How the content gets into the target.
enum class Way { NewFile, Replace, InPlace, Direct };

struct ReplaceOptions {
    // A device, pipe or socket at the path is written into; otherwise refused.
    bool writeIntoDevices = false;
    // The mode a new file asks for (the umask and a default ACL still apply).
    mode_t newFileMode = 0666;
};

class Replacement {
public:
    Replacement() = default;
    ~Replacement(); // an uncommitted replacement leaves the target as it was
    Replacement(const Replacement &) = delete;
    Replacement &operator=(const Replacement &) = delete;

    // Prepares to write `path`; false with error() when it cannot be written.
    bool open(const std::string &path, ReplaceOptions options = {});
    // Appends to the new content.
    bool write(std::string_view bytes);
    // Puts the new content in place: true when the whole of it is there.
    bool commit();

    int error() const { return error_; }
    Way way() const { return way_; }
    // The file that gets the content: the path with its links followed.
    const std::string &target() const { return target_; }

private:
    bool fail(int error);
    bool openStaging(bool inFolder);
    bool takeOverAttributes(const struct stat &old);
    bool commitReplace();
    bool commitInPlace();
    void dropStaging();

    std::string target_;
    std::string folder_;
    Way way_ = Way::NewFile;
    int fd_ = -1;       // where write() goes
    std::string named_; // the temporary file's name while it has one
    bool stagingInFolder_ = true;
    int error_ = 0;
    bool committed_ = false;
};

// The whole content at once; the error number, 0 on success.
int replaceFile(const std::string &path, std::string_view bytes, ReplaceOptions options = {});

// Follows a chain of symbolic links to the path they finally name (which
// need not exist); the path itself when it is no link. Nothing on a loop or
// an unreadable link, with errno set.
std::optional<std::string> followLinks(const std::string &path);

// What a file is on the disk: which file it is and how it was last written.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    bool operator==(const FileStamp &) const = default;
};
// The stamp of the file a path names (links followed); nothing when there is none.
std::optional<FileStamp> stampOf(const std::string &path);

// The ending signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) remove a named
// temporary file of a pending replacement: call from such a handler (it
// only unlinks). One pending replacement per process is remembered.
void removePendingTemporary() noexcept;

} // namespace zk::files
