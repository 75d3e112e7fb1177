#include "cli/output.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The temporary file's name, kept where a signal handler can remove it.
std::array<char, 4096> g_temporary{};

extern "C" void removeTemporaryAndDie(int signal) {
    if (g_temporary[0] != '\0') ::unlink(g_temporary.data());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class ReplacedFile final : public Output {
public:
    ReplacedFile(std::string target, std::string temporary, int fd)
        : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd) {}

    ~ReplacedFile() override {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_) ::unlink(temporary_.c_str());
        g_temporary[0] = '\0';
    }

    bool write(std::string_view data) override {
        if (writeAll(fd_, data)) return true;
        error_ = target_ + ": " + reason();
        return false;
    }

    bool commit() override {
        if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
            fd_ = -1;
            error_ = target_ + ": " + reason();
            return false;
        }
        fd_ = -1;
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            error_ = target_ + ": " + reason();
            return false;
        }
        committed_ = true;
        syncFolder();
        return true;
    }

private:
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
    std::string temporary_;
    int fd_;
    bool committed_ = false;
};

// The mode of the new file: the old file's, or what the umask lets a new file have.
mode_t modeFor(const std::string &target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        error = path + ": je priečinok";
        return nullptr;
    }
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = folder + "." + name + ".XXXXXX";
    if (temporary.size() >= g_temporary.size()) {
        error = path + ": príliš dlhé meno";
        return nullptr;
    }
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = path + ": " + reason();
        return nullptr;
    }
    ::fchmod(fd, modeFor(path));

    std::memcpy(g_temporary.data(), temporary.c_str(), temporary.size() + 1);
    return std::make_unique<ReplacedFile>(path, std::move(temporary), fd);
}

void removeTemporaryOnSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, removeTemporaryAndDie);
}

} // namespace zk::cli
