#pragma once
// Reading a whole file that must stay small, whatever size it claims: a
// file in /proc says 0 and never ends, a growing file says less than it
// gives. Reading stops one byte past the limit. POSIX; no Qt.

#include <cstdint>
#include <optional>
#include <string>

namespace zk::files {

struct ReadResult {
    std::optional<std::string> bytes; // the whole content, when it could be read and fits
    int error = 0;                    // the error number when it could not be read (kNotRegularFile too)
    bool tooLarge = false;            // more than the limit: `size` is at least how large it is
    std::int64_t size = 0;
};

// Only a regular file is read: a folder is EISDIR, a pipe, device or socket
// kNotRegularFile (opening one does not wait for a writer).
ReadResult readSmallFile(const std::string &path, std::size_t limit);

} // namespace zk::files
