#include "cli/coder_run.h"

#include "cli/output.h"
#include "cli/roundtrip_watch.h"
#include "cli/utf8_pieces.h"
#include "core/cp1250.h"
#include "core/numbers.h"
#include "core/stream_coders.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace zk::cli {
namespace {

// A coded text ends with a line end, as the window's coded files do.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kStandardInput = "štandardný vstup";

AsciiEncodeOptions encodeOptions(const Options &o) {
    return {.enterPlain = o.enter, .eofProtection = o.eof, .autoNedekodovat = o.nedekodovat};
}

// The ASCII encoder checks its output for the round-trip watch as it codes.
std::unique_ptr<CodingStream> makeCoder(const Options &o) {
    const bool encode = o.direction == Direction::Encode;
    if (o.method == Method::Xor) return encode ? makeXorEncodeStream(o.code, o.enter) : makeXorDecodeStream(o.code);
    if (encode) return makeAsciiEncodeStream(o.code, encodeOptions(o), o.codeText);
    return o.simple ? makeAsciiDecodeSimpleStream(o.code) : makeAsciiDecodeFullStream(o.code, o.codeText);
}

// Encoding is watched: its output is decoded again and compared with the input.
std::unique_ptr<RoundTripWatch> makeWatch(const Options &o) {
    if (o.direction != Direction::Encode) return nullptr;
    return std::make_unique<RoundTripWatch>(o.method == Method::Xor ? CodingMethod::Xor : CodingMethod::Ascii, o.code,
                                            o.codeText, encodeOptions(o));
}

class Run {
public:
    Run(const Options &options, std::size_t pieceSize, const Streams &streams, const ReadAhead *readAhead)
        : options_(options), streams_(streams), readAhead_(readAhead), encode_(options.direction == Direction::Encode), pieceSize_(pieceSize),
          coder_(makeCoder(options)), asciiEncoder_(dynamic_cast<const AsciiEncodeStream *>(coder_.get())),
          watch_(makeWatch(options)) {
        // Bytes the coder holds back are few; the reader remembers a piece and more.
        // --utf8 is the window's form "UTF-8 (Linux)": LF line ends.
        if (options.utf8 && encode_) reader_.emplace(pieceSize + 4096, true);
    }

    int operator()() {
        std::string error;
        output_ = Output::open(options_.output, streams_.out, error);
        if (!output_) {
            complain(error);
            return 1;
        }
        auto buffer = std::make_unique_for_overwrite<char[]>(pieceSize_);
        for (const std::string &input : options_.inputs)
            if (!readInput(input, buffer.get())) return 1;
        if (!finish()) return 1;
        if (!output_->commit()) {
            complain(output_->error());
            return 1;
        }
        if (!irreversible_.empty()) complain("varovanie: " + irreversible_);
        if (reader_ && reader_->uncarriedCount() > 0)
            complain("varovanie: " + locateInput(reader_->firstUncarried()) +
                     ": znaky, ktoré nie sú platné UTF-8 alebo v kódovej stránke 1250 chýbajú, sú zakódované ako \"?\" (počet: " +
                     std::to_string(reader_->uncarriedCount()) + ")");
        return 0;
    }

private:
    void complain(const std::string &message) const { streams_.err << "zakrutnik-kod: " << message << '\n'; }

    bool readInput(const std::string &name, char *buffer) {
        const bool standard = name == "-";
        const int fd = readAhead_ ? readAhead_->fd
                       : standard ? streams_.in
                                  : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            complain(name + ": " + std::strerror(errno));
            return false;
        }
        const std::string shown = standard ? std::string(kStandardInput) : name;
        bool ok = true;
        bool first = true;
        if (reader_) reader_->beginInput();
        if (readAhead_ && !readAhead_->bytes.empty()) {
            inputs_.push_back({inputSize_, shown});
            first = false;
            inputSize_ += readAhead_->bytes.size();
            if (!take(readAhead_->bytes)) return false;
        }
        while (!(readAhead_ && readAhead_->ended)) {
            const ssize_t n = ::read(fd, buffer, pieceSize_);
            if (n < 0) {
                if (errno == EINTR) continue;
                complain(shown + ": " + std::strerror(errno));
                ok = false;
                break;
            }
            if (n == 0) break;
            if (first) inputs_.push_back({inputSize_, shown});
            first = false;
            inputSize_ += static_cast<std::uint64_t>(n);
            if (!take(std::string_view(buffer, static_cast<std::size_t>(n)))) {
                ok = false;
                break;
            }
        }
        if (!standard && !readAhead_) ::close(fd);
        return ok;
    }

    // A piece of the input as read.
    bool take(std::string_view piece) {
        if (reader_) {
            piece = reader_->convert(piece);
            if (!carried()) return false;
        }
        convertedSize_ += piece.size();
        if (encode_) return reader_ ? codeBeforeClosingLineEnd(piece) : code(piece);
        // Decoding leaves out one line end at the very end of the input, the
        // one that ends a coded file; so the last two bytes wait.
        if (piece.size() >= 2) {
            if (!code(tail_)) return false;
            tail_.assign(piece.substr(piece.size() - 2));
            return code(piece.substr(0, piece.size() - 2));
        }
        tail_ += piece;
        if (tail_.size() <= 2) return true;
        const std::string ready = tail_.substr(0, tail_.size() - 2);
        tail_.erase(0, tail_.size() - 2);
        return code(ready);
    }

    // A Linux text is read as the window opens it: its lines in CR LF, the
    // closing line end dropped (the coded text gets one of its own). So the
    // last line end of what came so far waits, and a CR for its LF.
    bool codeBeforeClosingLineEnd(std::string_view piece) {
        if (piece.empty()) return true;
        const auto held = [](std::string_view s) -> std::size_t {
            return s.ends_with("\r\n") ? 2 : s.ends_with('\r') ? 1 : 0;
        };
        if (piece.size() >= 2) {
            const std::size_t keep = held(piece);
            if (!code(closingLineEnd_)) return false;
            closingLineEnd_.assign(piece.substr(piece.size() - keep));
            return code(piece.substr(0, piece.size() - keep));
        }
        std::string joined = closingLineEnd_ + std::string(piece);
        const std::size_t keep = held(joined);
        closingLineEnd_.assign(joined.substr(joined.size() - keep));
        joined.resize(joined.size() - keep);
        return code(joined);
    }

    bool finish() {
        if (reader_) {
            const std::string_view rest = reader_->finish();
            convertedSize_ += rest.size();
            if (!carried() || !codeBeforeClosingLineEnd(rest)) return false;
            // A lone CR at the end is text; a line end is dropped.
            if (closingLineEnd_ == "\r" && !code(closingLineEnd_)) return false;
        }
        if (!encode_ && tail_ != kLineEnd && !code(tail_)) return false;
        const std::string_view rest = coder_->finish();
        if (coder_->failure()) return put(rest) && failed();
        if (watch_) {
            watch_->coded(rest);
            watch_->finish();
            if (!watched()) return false;
        }
        if (!put(rest)) return false;
        if (!encode_ && options_.utf8 && !write(writer_.convert(lines_.finish()))) return false;
        return !encode_ || put(kLineEnd);
    }

    // Codes bytes and writes what comes out.
    bool code(std::string_view bytes) {
        if (bytes.empty()) return true;
        if (watch_) watch_->plain(bytes);
        const std::string_view result = coder_->write(bytes);
        // The output of the input before a failure is written, whatever the pieces.
        if (coder_->failure()) return put(result) && failed();
        if (watch_) {
            watch_->coded(result, asciiEncoder_ != nullptr ? asciiEncoder_->decodesBack() : 0);
            if (!watched()) return false;
        }
        return put(result);
    }

    // A coding that would not decode back: refused with --check, else
    // reported once the result is written.
    bool watched() {
        const auto &difference = watch_->difference();
        if (!difference || !irreversible_.empty()) return true;
        irreversible_ = locate(difference->position) + ": zakódovaný text sa nedá presne dekódovať";
        const std::string reason = roundTripReasonText(difference->reason);
        if (!reason.empty()) irreversible_ += " (" + cp1250::toUtf8(reason) + ")";
        if (!options_.check) return true;
        complain(irreversible_);
        return false;
    }

    // UTF-8 input that becomes "?": refused with --check, else reported at the end.
    bool carried() {
        if (!options_.check || reader_->uncarriedCount() == 0) return true;
        complain(locateInput(reader_->firstUncarried()) +
                 ": znak nie je platné UTF-8 alebo v kódovej stránke 1250 chýba");
        return false;
    }

    bool put(std::string_view result) {
        if (!encode_ && options_.utf8) result = writer_.convert(lines_.convert(result));
        return write(result);
    }

    bool write(std::string_view bytes) {
        if (output_->write(bytes)) return true;
        complain(output_->error());
        return false;
    }

    // Reports the coder's failure at its place in the input files.
    bool failed() {
        const CodingFailure &f = *coder_->failure();
        complain(locate(f.position) + ": " + describe(f));
        return false;
    }

    // "file: bajt n" for a position of the coded input (code page 1250 bytes
    // after --utf8); the end of the input is the end of the last file.
    std::string locate(std::uint64_t position) const {
        if (reader_) position = position < convertedSize_ ? reader_->inputOffsetOf(position) : inputSize_;
        return locateInput(position);
    }

    // The same for a position of the input as read.
    std::string locateInput(std::uint64_t position) const {
        std::string where = options_.inputs.front() == "-" ? std::string(kStandardInput) : options_.inputs.front();
        for (auto it = inputs_.rbegin(); it != inputs_.rend(); ++it)
            if (it->start <= position) {
                where = it->name;
                position -= it->start;
                break;
            }
        return where + ": bajt " + std::to_string(position);
    }

    std::string describe(const CodingFailure &f) const {
        switch (f.kind) {
        case CodingFailureKind::CannotEncode:
            return "znak sa nedá zakódovať číslom " + options_.codeText + " (vyšiel by kód " + formatNumber(f.value, '.') +
                   ")";
        case CodingFailureKind::CannotDecode:
            return "znak sa nedá dekódovať číslom " + options_.codeText + " (vyšiel by kód " + formatNumber(f.value, '.') +
                   ")";
        case CodingFailureKind::NotXorCoded:
        case CodingFailureKind::NumberOverflow:
            break;
        }
        return "tento súbor nie je zakódovaný Xor kódom";
    }

    struct InputStart {
        std::uint64_t start;  // offset of the input's first byte in all the input read
        std::string name;
    };

    const Options &options_;
    const Streams &streams_;
    const ReadAhead *readAhead_;
    const bool encode_;
    const std::size_t pieceSize_;
    std::unique_ptr<CodingStream> coder_;
    const AsciiEncodeStream *asciiEncoder_; // the coder, when it is one: it tells the watch what decodes back
    std::unique_ptr<RoundTripWatch> watch_;
    std::string irreversible_; // the warning about a coding that does not decode back
    std::uint64_t convertedSize_ = 0;
    std::unique_ptr<Output> output_;
    std::optional<Utf8Reader> reader_;
    std::vector<InputStart> inputs_;
    std::uint64_t inputSize_ = 0;
    LinuxLineWriter lines_;
    Utf8Writer writer_;
    std::string tail_;
    std::string closingLineEnd_; // --utf8 encoding: the last line end so far, or a CR that may begin one
};

} // namespace

int runCoder(const Options &options, std::size_t pieceSize, const Streams &streams, const ReadAhead *readAhead) {
    return Run(options, pieceSize, streams, readAhead)();
}

} // namespace zk::cli
