#include "cli/output.h"

#include "core/file_replacement.h"

#include <cerrno>
#include <csignal>
#include <cstring>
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

// A file, a device or a pipe: written as the window saves a file (links
// and attributes kept, a failure leaves the old file), a device or a pipe
// written into directly, as `sort -o` does, since replacing it by a file
// would take it away from whoever uses it.
class FileOutput final : public Output {
public:
    explicit FileOutput(std::string shown) : shown_(std::move(shown)) {}
    bool open() { return file_.open(shown_, {.writeIntoDevices = true}) || fail(); }
    bool write(std::string_view data) override { return file_.write(data) || fail(); }
    bool commit() override { return file_.commit() || fail(); }

private:
    bool fail() {
        const int error = file_.error();
        error_ = shown_ + (error == EISDIR                       ? ": je priečinok"
                           : error == zk::files::kNotRegularFile ? ": nie je obyčajný súbor"
                                                                 : ": " + std::string(std::strerror(error)));
        return false;
    }

    std::string shown_;
    zk::files::Replacement file_;
};

extern "C" void removeTemporaryAndDie(int signal) {
    zk::files::removePendingTemporary();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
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

    auto file = std::make_unique<FileOutput>(path);
    if (!file->open()) {
        error = file->error();
        return nullptr;
    }
    return file;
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
