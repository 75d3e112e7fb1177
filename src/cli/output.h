#pragma once
// Where the result goes: standard output; a device or a pipe, written into
// directly; or a file that is written through a temporary file in the same
// folder and renamed over the target only when the whole result is on disk,
// so a failed run never leaves half a file in its place, and leaves no
// temporary file behind (the temporary file has no name until it is complete
// where the file system allows). The new file keeps the old one's owner,
// group and mode where the process may give them.

#include <memory>
#include <string>
#include <string_view>

namespace zk::cli {

class Output {
public:
    virtual ~Output() = default;
    // false on a write error; error() then says what happened.
    virtual bool write(std::string_view data) = 0;
    // The result is complete: put it in place.
    virtual bool commit() = 0;
    const std::string &error() const { return error_; }

    // "-" is `standardOutput`. Nothing on failure, with the reason in `error`.
    static std::unique_ptr<Output> open(const std::string &path, int standardOutput, std::string &error);

protected:
    std::string error_;
};

// For the program, not for a library user: the signals that end it remove a
// named temporary file of an output first; a signal its parent ignored stays
// ignored; a write beyond the file size limit fails instead of ending it.
void removeTemporaryOnSignals();

// Writes all of `data` to `fd`; false with errno set when it cannot.
bool writeAll(int fd, std::string_view data);

} // namespace zk::cli
