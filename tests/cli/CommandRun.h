#pragma once
// What the command-line tests share: the outcome of a run, files read whole,
// files without names for the command's streams, and the command run in the
// test process on them.

#include "cli/coder_run.h"
#include "cli/command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace cli_test {

// A folder of the test's own, removed with all it holds. mkdtemp names it,
// so no two tests (nor two runs) share one, whatever a test's name holds:
// a parameterised test's name has a "/" in it.
class TestFolder {
public:
    TestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zakrutnik-kod-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TestFolder(const TestFolder &) = delete;
    TestFolder &operator=(const TestFolder &) = delete;

    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string readFile(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file with no name, for the command's standard streams.
inline int anonymousFile(std::string_view bytes = {}) {
    const int fd = ::memfd_create("zakrutnik-kod-test", MFD_CLOEXEC);
    if (fd >= 0 && !bytes.empty()) {
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::lseek(fd, 0, SEEK_SET);
    }
    return fd;
}

inline std::string contentsOf(int fd) {
    std::string bytes;
    char buffer[65536];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
    return bytes;
}

// The command run in the test process with `input` as its standard input,
// read in pieces of `pieceSize` bytes (0: the program's own size).
inline Outcome runCommand(const std::vector<std::string> &args, std::string_view input = {}, std::size_t pieceSize = 0,
                          char decimalSeparator = '.') {
    const int in = anonymousFile(input), out = anonymousFile();
    std::ostringstream err;
    const zk::cli::Environment environment{decimalSeparator, pieceSize ? pieceSize : zk::cli::kDefaultPieceSize};
    const int status = zk::cli::runCommand(args, environment, {in, out, err});
    Outcome outcome{status, contentsOf(out), err.str()};
    ::close(in);
    ::close(out);
    return outcome;
}

} // namespace cli_test
