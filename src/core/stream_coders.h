#pragma once
// The coders in pieces: a coding stream takes its input one piece at a time,
// in constant memory, and gives exactly the result that the whole-text
// functions of ascii_coder.h and xor_coder.h give for the same input (they are
// built on the same passes). A fence, an EOF triple, a code marker, a line end
// or an Xor number that runs over the end of a piece is held back and coded
// with the next piece, just as if the input had come in one piece.
//
//     auto coder = zk::makeXorDecodeStream(7);
//     while (read a piece) write(coder->write(piece));
//     write(coder->finish());
//     if (coder->failure()) ...   // position: byte offset in the whole input
//
// The output of a call is a view into the coder's own buffer, valid until the
// next call on the same coder. The call that meets a failure returns the
// output of the bytes before it, so all output returned is what the whole-text
// coder gives for the input before the failure; every later call returns an
// empty view. No progress is reported.

#include "core/ascii_coder.h"
#include "core/coding_types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace zk {

class CodingStream {
public:
    virtual ~CodingStream() = default;

    // Codes the next piece of the input (any size, empty too).
    virtual std::string_view write(std::string_view piece) = 0;
    // Ends the input: codes what was held back. Call once, after the last write.
    virtual std::string_view finish() = 0;

    // The first failure, its position counted in bytes from the start of the
    // whole input; nothing while all is well.
    const std::optional<CodingFailure> &failure() const noexcept { return failure_; }

protected:
    std::optional<CodingFailure> failure_;
};

// The ASCII encoder in pieces, which can also check as it codes that its
// output decodes back.
class AsciiEncodeStream : public CodingStream {
public:
    // How many bytes at the start of the last write's output decode back one
    // for one into the same bytes of the piece written, as found while
    // coding them: none of them is held back, and the full decoder (with the
    // code text the stream was made with) decodes each into its plain byte,
    // with no sequence, fence or line end pair among them, when it reads
    // them at rest (see AsciiDecodeFullStream::takeDecodedBack). 0 when the
    // stream checks nothing (no code text given, line ends kept, a code
    // with a fraction) or the write started with bytes held back.
    std::size_t decodesBack() const noexcept { return decodesBack_; }

protected:
    std::size_t decodesBack_ = 0;
};

// The full ASCII decoder in pieces, which can also take coded bytes that are
// known to decode back, without decoding them.
class AsciiDecodeFullStream : public CodingStream {
public:
    // Takes `piece` as write() would, without decoding it, for bytes that
    // AsciiEncodeStream::decodesBack() counted; returns false, taking
    // nothing, when the decoder is not at rest for them: a fenced section is
    // open, bytes are held back, the piece starts with a line feed after a
    // carriage return, or decoding failed.
    virtual bool takeDecodedBack(std::string_view piece) = 0;
};

// The streaming forms of asciiEncode, asciiDecodeFull, asciiDecodeSimple,
// xorEncode and xorDecode, with the same arguments and rules. The code text
// of the full ASCII decoder is copied.
// With `checkedCodeText` (the code as typed) the ASCII encoder checks its
// output against the full decoder with that code text.
std::unique_ptr<AsciiEncodeStream> makeAsciiEncodeStream(double code, const AsciiEncodeOptions &options,
                                                         std::optional<std::string_view> checkedCodeText = std::nullopt);
std::unique_ptr<AsciiDecodeFullStream> makeAsciiDecodeFullStream(double code, std::string_view codeText);
std::unique_ptr<CodingStream> makeAsciiDecodeSimpleStream(double code);
std::unique_ptr<CodingStream> makeXorEncodeStream(double code, bool enterPlain);
std::unique_ptr<CodingStream> makeXorDecodeStream(double code);

} // namespace zk
