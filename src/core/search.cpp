#include "core/search.h"

#include "core/letter_case.h"
#include "core/text_edit.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

namespace zk {
namespace {

// The offset of the first match of the pattern in the haystack, both given by
// iterators, candidates in haystack order. Without progress the whole range is
// one search; with it the candidates go in stretches, each at least as long as
// the pattern, so the overlap between stretches keeps the work linear.
template <typename It>
std::optional<std::size_t> firstMatch(It hayFirst, It hayLast, It patFirst, It patLast,
                                      const std::function<void(std::size_t rejected)> &rejectedSoFar) {
    const auto hayLength = static_cast<std::size_t>(hayLast - hayFirst);
    const auto patLength = static_cast<std::size_t>(patLast - patFirst);
    if (patLength > hayLength) return std::nullopt;
    const std::size_t candidates = hayLength - patLength + 1;
    const std::boyer_moore_searcher searcher(patFirst, patLast);

    const std::size_t stretch = rejectedSoFar ? std::max(kSearchProgressInterval, patLength) : candidates;
    for (std::size_t first = 0; first < candidates; first += stretch) {
        const std::size_t last = std::min(candidates, first + stretch);
        const It from = hayFirst + static_cast<std::ptrdiff_t>(first);
        const It to = hayFirst + static_cast<std::ptrdiff_t>(last + patLength - 1);
        const It hit = searcher(from, to).first;
        if (hit != to) return static_cast<std::size_t>(hit - hayFirst);
        if (rejectedSoFar) rejectedSoFar(last);
    }
    return std::nullopt;
}

bool overflows(const SearchRequest &request, const TextRange &selection) {
    // The backwards loop starts from caret + 2 (1-based, one past the first
    // candidate's end), which must fit 16 bits.
    return request.direction == SearchDirection::Backwards && selection.start + 2 > kLargestSearchPosition;
}

} // namespace

std::optional<SearchBar> searchBarAtStart(const SearchRequest &request) {
    if (request.term.empty()) return std::nullopt;
    const TextRange sel = clampRange(request.text.size(), request.selectionStart, request.selectionLength);
    if (overflows(request, sel)) return std::nullopt;
    if (request.direction == SearchDirection::Forwards) {
        const std::size_t first = sel.start + sel.length + 1;
        return SearchBar{first, request.text.size(), first};
    }
    return SearchBar{1, sel.start + 2, 1};
}

SearchResult findText(const SearchRequest &request, const SearchProgressFn &progress) {
    const std::string_view term = request.term;
    if (term.empty()) return {};
    const TextRange sel = clampRange(request.text.size(), request.selectionStart, request.selectionLength);
    if (overflows(request, sel)) return {SearchOutcome::PositionOverflow};

    const bool forwards = request.direction == SearchDirection::Forwards;
    // Forwards the candidates lie after the selection, backwards before its
    // start; only that part of the text is ever compared.
    const std::size_t partStart = forwards ? sel.start + sel.length : 0;
    std::string_view part = forwards ? request.text.substr(partStart) : request.text.substr(0, sel.start);
    std::string_view pattern = term;
    std::string foldedPart, foldedTerm;
    if (!request.caseSensitive) {
        foldedPart = toLowerCase(part);
        foldedTerm = toLowerCase(term);
        part = foldedPart;
        pattern = foldedTerm;
    }

    std::function<void(std::size_t)> rejectedSoFar;
    if (progress) {
        if (forwards)
            rejectedSoFar = [&](std::size_t rejected) { progress(partStart + rejected); };
        else
            rejectedSoFar = [&](std::size_t rejected) { progress(rejected + 1); };
    }

    std::optional<std::size_t> hit;
    if (forwards) {
        hit = firstMatch(part.begin(), part.end(), pattern.begin(), pattern.end(), rejectedSoFar);
        if (hit) *hit += partStart;
    } else {
        // Backwards is forwards over the reversed text before the caret with
        // the reversed term: the first match there ends nearest the caret.
        hit = firstMatch(part.rbegin(), part.rend(), pattern.rbegin(), pattern.rend(), rejectedSoFar);
        if (hit) *hit = part.size() - *hit - pattern.size();
    }
    if (!hit) return {SearchOutcome::NotFound};
    return {SearchOutcome::Found, *hit, term.size()};
}

} // namespace zk
