#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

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

    // The smallest change that turns `before` into `after`: the bytes both
    // begin and end with are left out.
    static TextSplice between(std::string_view before, std::string_view after) {
        std::size_t prefix = 0;
        const std::size_t shorter = std::min(before.size(), after.size());
        while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
        std::size_t suffix = 0;
        while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
            ++suffix;
        return {prefix, std::string(before.substr(prefix, before.size() - prefix - suffix)),
                std::string(after.substr(prefix, after.size() - prefix - suffix))};
    }
};
