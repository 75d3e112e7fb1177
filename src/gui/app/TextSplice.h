#pragma once

#include <cstddef>
#include <string>

// One change of a text: at byte `at`, `removed` gave way to `inserted`. A
// typed character is a splice of a byte or two, whatever the text's length.
struct TextSplice {
    std::size_t at = 0;
    std::string removed;
    std::string inserted;

    // `text` is long enough to hold `removed` at `at`.
    bool fitsIn(const std::string &text) const { return at <= text.size() && removed.size() <= text.size() - at; }
    // Makes the change in `text`, which must hold `removed` at `at`.
    void applyTo(std::string &text) const { text.replace(at, removed.size(), inserted); }
    // Takes the change back in `text`, which must hold `inserted` at `at`.
    void revertIn(std::string &text) const { text.replace(at, inserted.size(), removed); }
};
