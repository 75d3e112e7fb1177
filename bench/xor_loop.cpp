// The baseline for zakrutnik-kod's Xor speed: a plain loop that formats
// (encode) or parses (decode) the same numbers with std::to_chars and
// std::from_chars, from standard input to standard output.
//
//     xor_loop encode CODE < plain > coded
//     xor_loop decode CODE < coded > plain

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kPiece = std::size_t{1} << 18;

bool writeAll(const char *data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(1, data, size);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

int encode(int code) {
    std::vector<char> in(kPiece), out(kPiece * 12);
    for (ssize_t n; (n = ::read(0, in.data(), in.size())) > 0;) {
        char *o = out.data();
        for (ssize_t k = 0; k < n; ++k) {
            *o++ = ' ';
            o = std::to_chars(o, o + 11, code ^ static_cast<unsigned char>(in[static_cast<std::size_t>(k)])).ptr;
        }
        if (!writeAll(out.data(), static_cast<std::size_t>(o - out.data()))) return 1;
    }
    return 0;
}

int decode(int code) {
    std::string carry;
    std::vector<char> in(kPiece), out(kPiece);
    for (;;) {
        const ssize_t n = ::read(0, in.data(), in.size());
        if (n < 0) return 1;
        carry.append(in.data(), static_cast<std::size_t>(n));
        const char *p = carry.data(), *end = p + carry.size();
        // A number cut by the end of the piece waits for the next one.
        const char *last = end;
        if (n > 0)
            while (last > p && last[-1] != ' ' && last[-1] != '\r' && last[-1] != '\n') --last;
        char *o = out.data();
        while (p < last) {
            if (*p == ' ' || *p == '\r' || *p == '\n') {
                ++p;
                continue;
            }
            int v = 0;
            p = std::from_chars(p, last, v).ptr;
            *o++ = static_cast<char>(code ^ v);
        }
        if (!writeAll(out.data(), static_cast<std::size_t>(o - out.data()))) return 1;
        carry.erase(0, static_cast<std::size_t>(last - carry.data()));
        if (n == 0) return 0;
        if (out.size() < carry.size() + kPiece) out.resize(carry.size() + kPiece);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fputs("usage: xor_loop encode|decode CODE\n", stderr);
        return 2;
    }
    const std::string_view what = argv[1];
    const int code = std::atoi(argv[2]);
    return what == "encode" ? encode(code) : decode(code);
}
