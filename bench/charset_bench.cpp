// Which way of telling the 8-bit character set of a Slovak text does best:
// libenca (for Czech and Slovak), libuchardet, and the program's own rule
// (zk::eightbit::guess). The texts are the Slovak messages of the system's
// .mo files (read directly, UTF-8), written with iconv in code page 1250,
// ISO-8859-2 and IBM 852: short ones (one line with a letter outside ASCII)
// and long ones (about 4 kB of consecutive messages). For each candidate and
// form: how often it names the form, how often the text it gives is the
// right one (a wrong name may still read the same letters), and what it
// costs per text. KOI8-CS2 is left out: iconv does not know it.
//
//     charset_bench [folder of .mo files]   (default /usr/share/locale/sk/LC_MESSAGES)

#include "core/cp1250.h"
#include "core/eight_bit.h"

#include <enca.h>
#include <uchardet/uchardet.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iconv.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using zk::eightbit::Charset;

std::uint32_t read32(const std::string &d, std::size_t at, bool swap) {
    std::uint32_t v = 0;
    std::memcpy(&v, d.data() + at, 4);
    return swap ? __builtin_bswap32(v) : v;
}

// The translations of a .mo file (each plural form apart), in file order.
std::vector<std::string> moStrings(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    const std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    if (d.size() < 28) return out;
    std::uint32_t magic = 0;
    std::memcpy(&magic, d.data(), 4);
    const bool swap = magic == 0xde120495u;
    if (!swap && magic != 0x950412deu) return out;
    const std::uint32_t count = read32(d, 8, swap), table = read32(d, 16, swap);
    for (std::uint32_t k = 1; k < count; ++k) { // entry 0 is the header
        const std::size_t at = table + 8u * k;
        if (at + 8 > d.size()) break;
        const std::uint32_t length = read32(d, at, swap), offset = read32(d, at + 4, swap);
        if (offset + length > d.size()) break;
        std::string s = d.substr(offset, length);
        for (std::size_t from = 0;;) {
            const std::size_t nul = s.find('\0', from);
            out.push_back(s.substr(from, nul - from));
            if (nul == std::string::npos) break;
            from = nul + 1;
        }
    }
    return out;
}

std::optional<std::string> convert(const std::string &utf8, const char *to) {
    const iconv_t cd = iconv_open(to, "UTF-8");
    std::string out(utf8.size() * 2 + 4, '\0');
    char *ip = const_cast<char *>(utf8.data()), *op = out.data();
    std::size_t il = utf8.size(), ol = out.size();
    const bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(out.size() - ol);
    return out;
}

bool hasHighByte(const std::string &s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

struct Sample {
    std::string utf8;
};

struct Candidate {
    const char *name;
    std::function<std::optional<Charset>(const std::string &)> detect; // nothing: no answer
};

std::optional<Charset> byName(const char *name) {
    if (name == nullptr) return std::nullopt;
    std::string n(name);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (n == "CP1250" || n == "WINDOWS-1250") return Charset::Cp1250;
    if (n == "ISO-8859-2" || n == "ISO8859-2" || n == "ISO_8859-2") return Charset::Iso8859_2;
    if (n == "CP852" || n == "IBM852" || n == "IBM-852") return Charset::Ibm852;
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "/usr/share/locale/sk/LC_MESSAGES";
    std::vector<std::filesystem::path> files;
    for (const auto &e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".mo") files.push_back(e.path());
    std::sort(files.begin(), files.end());

    // Texts that every form can hold, so that each form gets the same texts.
    std::vector<Sample> shortTexts, longTexts;
    std::string running;
    for (const auto &f : files) {
        for (const std::string &s : moStrings(f)) {
            if (!convert(s, "CP1250") || !convert(s, "ISO-8859-2") || !convert(s, "IBM852")) continue;
            std::size_t from = 0;
            for (;;) {
                const std::size_t nl = s.find('\n', from);
                const std::string line = s.substr(from, nl - from);
                if (line.size() >= 12 && hasHighByte(line)) shortTexts.push_back({line});
                if (nl == std::string::npos) break;
                from = nl + 1;
            }
            running += s;
            running += '\n';
            if (running.size() >= 4096) {
                if (hasHighByte(running)) longTexts.push_back({running});
                running.clear();
            }
        }
    }

    EncaAnalyser enca = enca_analyser_alloc("sk");
    enca_set_threshold(enca, 1.38);
    enca_set_multibyte(enca, 0);
    enca_set_ambiguity(enca, 1);
    enca_set_garbage_test(enca, 1);
    const Candidate candidates[] = {
        {"libenca (sk)",
         [&](const std::string &t) {
             const EncaEncoding e =
                 enca_analyse_const(enca, reinterpret_cast<const unsigned char *>(t.data()), t.size());
             return byName(enca_charset_name(e.charset, ENCA_NAME_STYLE_ICONV));
         }},
        {"libuchardet",
         [](const std::string &t) {
             uchardet_t u = uchardet_new();
             uchardet_handle_data(u, t.data(), t.size());
             uchardet_data_end(u);
             const auto r = byName(uchardet_get_charset(u));
             uchardet_delete(u);
             return r;
         }},
        {"own rule", [](const std::string &t) { return std::optional(zk::eightbit::guess(t)); }},
    };
    const std::pair<Charset, const char *> forms[] = {
        {Charset::Cp1250, "CP1250"}, {Charset::Iso8859_2, "ISO-8859-2"}, {Charset::Ibm852, "IBM852"}};

    std::printf("texts: %zu short (one line), %zu long (about 4 kB), from %zu .mo files\n\n", shortTexts.size(),
                longTexts.size(), files.size());
    std::printf("| candidate | texts | form | named right | read right | no answer | cost per text |\n");
    std::printf("| --- | --- | --- | --- | --- | --- | --- |\n");
    for (const Candidate &c : candidates) {
        for (const auto &[label, set] : {std::pair{"short", &shortTexts}, std::pair{"long", &longTexts}}) {
            for (const auto &[charset, name] : forms) {
                std::vector<std::string> encoded;
                for (const Sample &s : *set) encoded.push_back(*convert(s.utf8, name));
                std::size_t named = 0, read = 0, none = 0;
                const auto start = std::chrono::steady_clock::now();
                std::vector<std::optional<Charset>> answers;
                answers.reserve(encoded.size());
                for (const std::string &e : encoded) answers.push_back(c.detect(e));
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                for (std::size_t k = 0; k < encoded.size(); ++k) {
                    if (!answers[k]) ++none;
                    // Without an answer the program reads code page 1250.
                    const Charset taken = answers[k].value_or(Charset::Cp1250);
                    if (taken == charset) ++named;
                    if (zk::eightbit::toBox(encoded[k], taken).text ==
                        zk::eightbit::toBox(encoded[k], charset).text)
                        ++read;
                }
                const double n = static_cast<double>(encoded.size());
                std::printf("| %s | %s | %s | %.1f %% | %.1f %% | %.1f %% | %.1f µs |\n", c.name, label, name,
                            100.0 * static_cast<double>(named) / n, 100.0 * static_cast<double>(read) / n,
                            100.0 * static_cast<double>(none) / n, 1e6 * seconds / n);
            }
        }
    }
    enca_analyser_free(enca);
    return 0;
}
