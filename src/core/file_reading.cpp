/*
 * Reads a whole regular file into memory, up to a byte limit. The result is the bytes, or an
 * errno-style error (kNotRegularFile for a file that is neither regular nor a directory), or a
 * too-large flag with the size found.
 */
#include "core/file_reading.h"

#include "core/file_replacement.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zk::files {

ReadResult readSmallFile(const std::string &path, std::size_t limit) {
    ReadResult result;
    // Without O_NONBLOCK a pipe's open would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // When fstat fails, st stays zero-filled, so st_mode is 0 and the errno from fstat is
        // reported. When fstat succeeds, a directory gives EISDIR and any other non-regular file
        // gives kNotRegularFile.
        result.error = S_ISDIR(st.st_mode) ? EISDIR : st.st_mode != 0 ? kNotRegularFile : errno;
        ::close(fd);
        return result;
    }
    std::string bytes;
    // The stat size is only a hint, so the reservation never exceeds limit + 1.
    if (st.st_size > 0) bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), limit + 1));
    // The loop reads until the end of the file or until the bytes pass the limit. For example,
    // with a limit of 100 and a 150-byte file, one read returns 150, the loop stops and the file
    // is reported too large.
    char buffer[65536];
    // Whole pieces (some files of /proc refuse odd sizes): at most one piece
    // past the limit is read.
    while (bytes.size() <= limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is simply retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = errno;
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (bytes.size() > limit) {
        result.tooLarge = true;
        // The stat size may be smaller than what was actually read, so the larger of the two is
        // reported.
        result.size = std::max<std::int64_t>(st.st_size, static_cast<std::int64_t>(bytes.size()));
        return result;
    }
    result.size = static_cast<std::int64_t>(bytes.size());
    result.bytes = std::move(bytes);
    return result;
}

} // namespace zk::files
