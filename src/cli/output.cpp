#include "cli/output.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zk::cli {
namespace {

std::string reason() { return std::strerror(errno); }

class StandardOutput final : public Output {
public:
    explicit StandardOutput(int fd) : fd_(fd) {}
    bool write(std::string_view data) override {
        if (writeAll(fd_, data)) return true;
        error_ = "štandardný výstup: " + reason();
        return false;
    }
    bool commit() override { return true; }

private:
    int fd_;
};

// A device, a pipe or a socket: written into directly, as `sort -o` does,
// since replacing it by a file would take it away from whoever uses it.
class DirectOutput final : public Output {
public:
    DirectOutput(std::string target, int fd) : target_(std::move(target)), fd_(fd) {}
    ~DirectOutput() override {
        if (fd_ >= 0) ::close(fd_);
    }
    bool write(std::string_view data) override {
        if (writeAll(fd_, data)) return true;
        error_ = target_ + ": " + reason();
        return false;
    }
    bool commit() override {
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) == 0) return true;
        error_ = target_ + ": " + reason();
        return false;
    }

private:
    std::string target_;
    int fd_;
};

// The name of a temporary file that has one, kept where a signal handler can
// remove it.
std::array<char, PATH_MAX + 1> g_temporary{};

extern "C" void removeTemporaryAndDie(int signal) {
    if (g_temporary[0] != '\0') ::unlink(g_temporary.data());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void rememberTemporary(const std::string &name) {
    if (name.size() < g_temporary.size()) std::memcpy(g_temporary.data(), name.c_str(), name.size() + 1);
}
void forgetTemporary() { g_temporary[0] = '\0'; }

// A temporary name beside the target, ".NAME.XXXXXX", with NAME cut so that
// the whole stays within the file system's limit for a name, as rsync does.
std::string temporaryPattern(const std::string &folder, const std::string &name) {
    constexpr std::size_t kSuffix = 8; // the leading "." and ".XXXXXX"
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    const std::size_t nameMax = limit > static_cast<long>(kSuffix) ? static_cast<std::size_t>(limit) : NAME_MAX;
    return folder + "." + name.substr(0, std::min(name.size(), nameMax - kSuffix)) + ".XXXXXX";
}

// Fills the pattern's XXXXXX with random letters (mkstemp's alphabet).
std::string fillPattern(std::string pattern) {
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 random{std::random_device{}()};
    for (std::size_t i = pattern.size() - 6; i < pattern.size(); ++i) pattern[i] = kLetters[random() % kLetters.size()];
    return pattern;
}

// A file that replaces the target in one rename when the whole result is in
// it. Where the file system allows, it has no name until then (O_TMPFILE),
// so a run that is killed leaves nothing behind; elsewhere it is a hidden
// file beside the target that a failure or an ending signal removes.
class ReplacedFile final : public Output {
public:
    ReplacedFile(std::string target, std::string pattern, int fd, std::string named)
        : target_(std::move(target)), pattern_(std::move(pattern)), fd_(fd), named_(std::move(named)) {}

    ~ReplacedFile() override {
        if (fd_ >= 0) ::close(fd_);
        if (!named_.empty()) {
            ::unlink(named_.c_str());
            forgetTemporary();
        }
    }

    bool write(std::string_view data) override {
        if (writeAll(fd_, data)) return true;
        error_ = target_ + ": " + reason();
        return false;
    }

    bool commit() override {
        if (::fsync(fd_) != 0) return fail();
        if (named_.empty() && !giveName()) return fail();
        if (::close(std::exchange(fd_, -1)) != 0) return fail();
        if (::rename(named_.c_str(), target_.c_str()) != 0) return fail();
        named_.clear();
        forgetTemporary();
        syncFolder();
        return true;
    }

private:
    bool fail() {
        error_ = target_ + ": " + reason();
        return false;
    }

    // Links the unnamed file under a free temporary name for the rename.
    // (No call replaces a file by an unnamed one in one step.)
    bool giveName() {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = fillPattern(pattern_);
            rememberTemporary(name);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                named_ = std::move(name);
                return true;
            }
            forgetTemporary();
            if (errno != EEXIST) return false;
        }
        return false;
    }

    // The rename itself reaches the disk with the folder.
    void syncFolder() const {
        const auto slash = target_.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }

    std::string target_;
    std::string pattern_;
    int fd_;
    std::string named_; // the temporary file's name while it has one
};

// The new file gets the old file's owner, group and mode where the process
// may give them (as `install` and `rsync` do: the owner as root, the group
// when the user is in it); a new file gets what the umask lets it have.
void takeOver(int fd, const struct stat *old) {
    if (old == nullptr) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        return;
    }
    // Before the mode: a change of owner clears the set-user-ID bit.
    // Where the owner cannot be given, the group alone; where neither can,
    // the file stays the user's, which is no failure.
    if (::fchown(fd, old->st_uid, old->st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0) {
    }
    ::fchmod(fd, old->st_mode & 07777);
}

} // namespace

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::unique_ptr<Output> Output::open(const std::string &path, int standardOutput, std::string &error) {
    if (path == "-") return std::make_unique<StandardOutput>(standardOutput);

    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        error = path + ": je priečinok";
        return nullptr;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            error = path + ": " + reason();
            return nullptr;
        }
        return std::make_unique<DirectOutput>(path, fd);
    }

    // A link to a file: the file it names is replaced, the link stays.
    std::string target = path;
    struct stat link {};
    if (exists && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char *resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string pattern = temporaryPattern(folder, name);

    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    std::string named;
    if (fd < 0) {
        // The file system has no unnamed files: a named one, removed on failure.
        named = pattern;
        fd = ::mkostemp(named.data(), O_CLOEXEC);
        if (fd < 0) {
            error = path + ": " + reason();
            return nullptr;
        }
        rememberTemporary(named);
    }
    takeOver(fd, exists ? &st : nullptr);
    return std::make_unique<ReplacedFile>(std::move(target), pattern, fd, std::move(named));
}

void removeTemporaryOnSignals() {
    // A write beyond the file size limit fails with its error instead of
    // ending the program, so the failure is reported and cleaned up.
    std::signal(SIGXFSZ, SIG_IGN);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // A signal ignored by whoever started the program (nohup) stays ignored.
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        std::signal(signal, removeTemporaryAndDie);
    }
}

} // namespace zk::cli
