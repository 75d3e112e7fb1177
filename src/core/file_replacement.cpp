#include "core/file_replacement.h"

#include <acl/libacl.h>
#include <attr/libattr.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <algorithm>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zk::files {
namespace {

// The named temporary file of the pending replacement, where a signal
// handler can find it.
std::array<char, PATH_MAX + 1> g_pendingTemporary{};

void rememberTemporary(const std::string &name) {
    if (name.size() < g_pendingTemporary.size()) std::memcpy(g_pendingTemporary.data(), name.c_str(), name.size() + 1);
}
void forgetTemporary() { g_pendingTemporary[0] = '\0'; }

std::string folderOf(const std::string &path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// "NAME.XXXXXX" beside the target, hidden, NAME cut so that the whole fits
// the file system's limit for a name (as rsync does), the X's random.
std::string temporaryName(const std::string &target) {
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 random{std::random_device{}()};
    constexpr std::size_t kSuffix = 8; // the leading "." and ".XXXXXX"
    const std::string folder = folderOf(target);
    const auto slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t nameMax = limit > static_cast<long>(kSuffix) ? static_cast<std::size_t>(limit) : NAME_MAX;
    std::string result = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." +
                         name.substr(0, std::min(name.size(), nameMax - kSuffix)) + ".";
    for (int i = 0; i < 6; ++i) result += kLetters[random() % kLetters.size()];
    return result;
}

// A file without a name in `folder`; on a file system that has no such
// files, a named one whose name is in `named`.
int unnamedFile(const std::string &folder, mode_t mode, std::string *named) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryName(folder + "/x");
        const int file = ::open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, mode);
        if (file >= 0) {
            if (named != nullptr) {
                *named = std::move(name);
                rememberTemporary(*named);
            } else {
                ::unlink(name.c_str());
            }
            return file;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

std::string scratchFolder() {
    const char *tmp = std::getenv("TMPDIR");
    return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

bool writeAllAt(int fd, const char *data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// Copies `from`'s bytes to the start of `to`, `most` of them at most; the
// number copied, or -1 with errno set. A plain loop: copy_file_range refuses
// to cross file systems on older kernels, and the two files may well be on
// different ones.
off_t copyContent(int from, int to, off_t most = std::numeric_limits<off_t>::max()) {
    std::array<char, 65536> buffer;
    off_t offset = 0;
    while (offset < most) {
        const auto want = static_cast<std::size_t>(std::min<off_t>(static_cast<off_t>(buffer.size()), most - offset));
        const ssize_t n = ::pread(from, buffer.data(), want, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) return offset;
        if (!writeAllAt(to, buffer.data(), static_cast<std::size_t>(n), offset)) return -1;
        offset += n;
    }
    return offset;
}

// The signals that end a process wait while a file is half written in place.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, s);
        ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld &) = delete;
    EndingSignalsHeld &operator=(const EndingSignalsHeld &) = delete;

private:
    sigset_t previous_;
};

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<std::string> followLinks(const std::string &path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT) return current; // a new file, or a dangling link's target
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) return current;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0) return std::nullopt;
        link.resize(static_cast<std::size_t>(n));
        current = link.starts_with('/') ? link : folderOf(current) + "/" + link;
    }
    errno = ELOOP;
    return std::nullopt;
}

std::optional<FileStamp> stampOf(const std::string &path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

void removePendingTemporary() noexcept {
    if (g_pendingTemporary[0] != '\0') ::unlink(g_pendingTemporary.data());
}

Replacement::~Replacement() { dropStaging(); }

void Replacement::dropStaging() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (!named_.empty()) {
        ::unlink(named_.c_str());
        named_.clear();
        forgetTemporary();
    }
}

bool Replacement::fail(int error) {
    error_ = error;
    return false;
}

bool Replacement::open(const std::string &path, ReplaceOptions options) {
    dropStaging();
    error_ = 0;
    committed_ = false;
    const std::optional<std::string> followed = followLinks(path);
    if (!followed) return fail(errno);
    target_ = *followed;
    folder_ = folderOf(target_);

    struct stat old {};
    if (::stat(target_.c_str(), &old) != 0) {
        if (errno != ENOENT) return fail(errno);
        // A new file gets what a new file gets in that folder: the umask or
        // the folder's default ACL decides.
        way_ = Way::NewFile;
        fd_ = unnamedFile(folder_, options.newFileMode, &named_);
        return fd_ >= 0 || fail(errno);
    }
    if (S_ISDIR(old.st_mode)) return fail(EISDIR);
    if (!S_ISREG(old.st_mode)) {
        if (!options.writeIntoDevices) return fail(kNotRegularFile);
        way_ = Way::Direct;
        fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        return fd_ >= 0 || fail(errno);
    }
    // A file that may not be written is not replaced either.
    if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return fail(errno);

    if (old.st_nlink == 1) {
        way_ = Way::Replace;
        fd_ = unnamedFile(folder_, 0600, &named_);
        if (fd_ >= 0 && takeOverAttributes(old)) return true;
        if (fd_ < 0 && errno != EACCES && errno != EPERM) return fail(errno);
        dropStaging();
    }
    // In place: the new content waits in a file of its own until commit.
    way_ = Way::InPlace;
    fd_ = unnamedFile(folder_, 0600, nullptr);
    if (fd_ < 0) fd_ = unnamedFile(scratchFolder(), 0600, nullptr);
    return fd_ >= 0 || fail(errno);
}

// Owner and group first (a change of owner clears the set-user-ID bit),
// then the mode with the ACL, then the extended attributes, as
// `cp --preserve=all` does. False when any of them cannot be kept.
bool Replacement::takeOverAttributes(const struct stat &old) {
    if (::fchown(fd_, old.st_uid, old.st_gid) != 0) return false;
    const Descriptor source(::open(target_.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (source.get() < 0) return false;
    const std::string shown = named_.empty() ? target_ : named_;
    return ::perm_copy_fd(target_.c_str(), source.get(), shown.c_str(), fd_, nullptr) == 0 &&
           ::attr_copy_fd(target_.c_str(), source.get(), shown.c_str(), fd_, nullptr, nullptr) == 0;
}

bool Replacement::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool Replacement::commit() {
    if (committed_) return true;
    bool ok = false;
    switch (way_) {
    case Way::Direct: ok = ::close(std::exchange(fd_, -1)) == 0 || fail(errno); break;
    case Way::NewFile:
    case Way::Replace: ok = commitReplace(); break;
    case Way::InPlace: ok = commitInPlace(); break;
    }
    committed_ = ok;
    dropStaging();
    return ok;
}

bool Replacement::commitReplace() {
    if (::fsync(fd_) != 0) return fail(errno);
    if (named_.empty()) {
        // No call puts an unnamed file in another's place in one step: it
        // gets a free temporary name first.
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < 100 && named_.empty(); ++attempt) {
            std::string name = temporaryName(target_);
            rememberTemporary(name);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) named_ = name;
            else if (errno != EEXIST) {
                forgetTemporary();
                return fail(errno);
            }
        }
        if (named_.empty()) return fail(EEXIST);
    }
    if (::close(std::exchange(fd_, -1)) != 0) return fail(errno);
    if (::rename(named_.c_str(), target_.c_str()) != 0) return fail(errno);
    named_.clear();
    forgetTemporary();
    // The rename reaches the disk with the folder.
    const Descriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) ::fsync(folder.get());
    return true;
}

bool Replacement::commitInPlace() {
    const Descriptor file(::open(target_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return fail(errno);
    // The old content is safe first. A file with more content than its size
    // says (those of /proc) is no file to write in place: nothing could put
    // it back.
    struct stat old {};
    if (::fstat(file.get(), &old) != 0) return fail(errno);
    const Descriptor backup(unnamedFile(scratchFolder(), 0600, nullptr));
    if (backup.get() < 0) return fail(errno);
    const off_t oldSize = copyContent(file.get(), backup.get(), old.st_size + 1);
    if (oldSize < 0) return fail(errno);
    if (oldSize > old.st_size) return fail(kNotRegularFile);

    const EndingSignalsHeld held;
    const off_t newSize = copyContent(fd_, file.get());
    if (newSize >= 0 && ::ftruncate(file.get(), newSize) == 0 && ::fsync(file.get()) == 0) return true;
    const int error = errno;
    // Undone: the old content back, as long as it was.
    // (Nothing more can be done when this fails too: the error is the first one.)
    if (copyContent(backup.get(), file.get()) == oldSize && ::ftruncate(file.get(), oldSize) == 0) ::fsync(file.get());
    return fail(error);
}

int replaceFile(const std::string &path, std::string_view bytes, ReplaceOptions options) {
    Replacement replacement;
    if (!replacement.open(path, options) || !replacement.write(bytes) || !replacement.commit())
        return replacement.error();
    return 0;
}

} // namespace zk::files
