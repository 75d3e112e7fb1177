#pragma once
// Where the result goes: standard output; a device or a pipe, written into
// directly; or a file, written as the window saves one (core/file_replacement.h):
// only when the whole result is ready does it take the file's place, so a
// failed run never leaves half a file there nor a temporary file beside it;
// links are kept and the file keeps its owner, group, mode, ACL and extended
// attributes.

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
