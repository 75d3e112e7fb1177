#pragma once
// The find window's search (Nájsť): one click of its button, as a pure
// function over the main text.
//
// Positions are 0-based byte offsets (a caret position is the number of
// characters before the caret); the window's progress bar uses the 1-based
// positions its users see, as said at SearchBar. Texts are code page 1250
// bytes.
//
// Candidates:
// - forwards ("Dole"): every start from the end of the selection (the caret
//   when nothing is selected) to the end of the text, first to last;
// - backwards ("Hore"): the occurrence that ends at the selection start
//   first, then one position towards the start at a time; an occurrence that
//   reaches past the selection start is never found.
// The first candidate that equals the term is the hit. The search never wraps
// around to the other end of the text. Without case sensitivity the text and
// the term are compared in small letters of the code page (zk::toLowerByte),
// so "ABC" finds "abc" and "Ábc" finds "ábc".
//
// The search is linear in the text's length whatever the term (a
// Boyer-Moore search over the candidates, never a rescan per candidate).

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace zk {

// Search positions are 16-bit signed integers in the find window, 1-based.
inline constexpr std::size_t kLargestSearchPosition = 32767;

enum class SearchDirection {
    Forwards,  // "Dole", stored as "1" under "Hla"
    Backwards, // "Hore", stored as "2" under "Hla"
};

enum class SearchOutcome {
    // The term is empty: the click does nothing at all.
    NothingToSearch,
    // The term was found at SearchResult::start; select term.size() bytes
    // there, turn the button into "&Hľadať ďalej", empty the progress bar.
    Found,
    // No candidate matched: empty the progress bar and show the miss message;
    // the selection and the button stay as they were.
    NotFound,
    // A backwards search begun with the caret after the 32766th character:
    // its 1-based positions do not fit 16 bits. Show "Pretečenie zásobníka.
    // V textboxe sa nachádza príliš veľa znakov!"; nothing else changes (the
    // progress bar was never set).
    PositionOverflow,
};

struct SearchRequest {
    std::string_view text;            // the main text box
    std::string_view term;            // the text to look for
    std::size_t selectionStart = 0;   // the main text box's selection, 0-based;
    std::size_t selectionLength = 0;  // cut to the text when it reaches past it
    SearchDirection direction = SearchDirection::Forwards;
    bool caseSensitive = false;       // capitals told apart
};

struct SearchResult {
    SearchOutcome outcome = SearchOutcome::NothingToSearch;
    std::size_t start = 0;  // 0-based start of the hit (Found only)
    std::size_t length = 0; // term.size() on a hit, else 0
};

// The progress bar as a search sets it when it begins, in the find window's
// 1-based positions:
// - forwards: minimum and value the first candidate (selection end + 1),
//   maximum the text length. With the caret at the very end the minimum is
//   above the maximum; there is no candidate and the search misses at once.
//   With the caret just before the last character minimum and maximum are
//   equal, and that last position is still compared.
// - backwards: minimum and value 1, maximum the selection start + 2.
struct SearchBar {
    std::size_t minimum = 0;
    std::size_t maximum = 0;
    std::size_t value = 0;
};

// The bar at the start of the search, or nothing when the search ends before
// it touches the bar (an empty term, PositionOverflow).
std::optional<SearchBar> searchBarAtStart(const SearchRequest &request);

// Progress of a running search: the bar's value after a stretch of rejected
// candidates (forwards the 1-based position of the last rejected candidate,
// backwards 1 + the number of rejected candidates). Called about every
// kSearchProgressInterval candidates, never per candidate; an empty function
// is never called and the search then runs in one piece.
using SearchProgressFn = std::function<void(std::size_t value)>;
inline constexpr std::size_t kSearchProgressInterval = 4096;

SearchResult findText(const SearchRequest &request, const SearchProgressFn &progress = {});

} // namespace zk
