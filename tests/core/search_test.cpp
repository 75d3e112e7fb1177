/*
 * Tests `zk::findText` and `zk::searchBarAtStart` on texts of single-byte characters with 0-based
 * positions. A forward search tries each start from the end of the selection onwards. A backward
 * search tries only occurrences that end at or before the selection start, stepping back one
 * character at a time, and neither direction wraps around. The outcome distinguishes a hit, a
 * miss, an empty term and a caret too far along for a backward search. A randomized test compares
 * every case with a literal 1-based candidate loop, and a last test checks stretched searching
 * with a progress callback.
 */
#include "core/search.h"

#include "core/cp1250.h"
#include "core/letter_case.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using zk::SearchDirection;
using zk::SearchOutcome;
using zk::SearchRequest;
using zk::SearchResult;

constexpr auto kDown = SearchDirection::Forwards;
constexpr auto kUp = SearchDirection::Backwards;

// Letters outside ASCII become one byte each, so positions in the letter-case test count letters:
// in "xx abc ábc ŽĽ" the á is at 7 and the Ž at 11.
std::string cp(const char *utf8) { return zk::cp1250::fromUtf8(utf8); }

// Searches are case-insensitive unless a test passes true.
SearchResult find(std::string_view text, std::string_view term, std::size_t selStart, std::size_t selLength,
                  SearchDirection direction, bool caseSensitive = false) {
    return zk::findText(SearchRequest{text, term, selStart, selLength, direction, caseSensitive});
}

// A hit at a 0-based start, or a miss.
void expectHit(const SearchResult &r, std::size_t start, std::size_t length) {
    // An assert stops the test here, so start and length are never compared on a miss.
    ASSERT_EQ(r.outcome, SearchOutcome::Found);
    EXPECT_EQ(r.start, start);
    EXPECT_EQ(r.length, length);
}

TEST(Search, ForwardsWalksThroughTheOccurrencesAndStops) {
    const std::string text = "abc abc";
    // Passing the previous hit back as the selection continues after it: hit 0+3 searches from 3
    // and finds 4, and hit 4+3 searches from 7 and finds nothing.
    SearchResult r = find(text, "abc", 0, 0, kDown);
    expectHit(r, 0, 3);
    r = find(text, "abc", r.start, r.length, kDown);
    expectHit(r, 4, 3);
    EXPECT_EQ(find(text, "abc", r.start, r.length, kDown).outcome, SearchOutcome::NotFound);
}

TEST(Search, BackwardsWalksThroughTheOccurrencesAndStops) {
    const std::string text = "abc abc";
    SearchResult r = find(text, "abc", 7, 0, kUp);
    expectHit(r, 4, 3);
    // Backwards the selection length is not used: with the selection at 4, candidates must end by
    // 4, so only the start at 0 fits.
    r = find(text, "abc", r.start, r.length, kUp);
    expectHit(r, 0, 3);
    EXPECT_EQ(find(text, "abc", r.start, r.length, kUp).outcome, SearchOutcome::NotFound);
}

TEST(Search, BackwardsSkipsTheOccurrenceTheCaretIsIn) {
    const std::string text = "abc abc";
    // From caret 5 the first candidate starts at 5-3=2 ("c a"), then 1, then 0, which matches.
    expectHit(find(text, "abc", 5, 0, kUp), 0, 3);
    expectHit(find(text, "abc", 6, 0, kUp), 0, 3);
    expectHit(find(text, "abc", 7, 0, kUp), 4, 3);
    // Forwards the occurrence the caret is in has begun already.
    EXPECT_EQ(find(text, "abc", 5, 0, kDown).outcome, SearchOutcome::NotFound);
    expectHit(find(text, "abc", 4, 0, kDown), 4, 3);
}

TEST(Search, NoWrapAroundAtEitherEnd) {
    EXPECT_EQ(find("abc abc", "abc", 0, 0, kUp).outcome, SearchOutcome::NotFound);
    EXPECT_EQ(find("abc abc", "abc", 7, 0, kDown).outcome, SearchOutcome::NotFound);
    // The caret just before the last character: that last position is compared.
    expectHit(find("abc", "c", 2, 0, kDown), 2, 1);
    // A term longer than the text misses in both directions instead of reading past either end.
    EXPECT_EQ(find("ab", "abc", 0, 0, kDown).outcome, SearchOutcome::NotFound);
    EXPECT_EQ(find("ab", "abc", 2, 0, kUp).outcome, SearchOutcome::NotFound);
}

TEST(Search, OverlappingOccurrencesAreSkippedForwards) {
    SearchResult r = find("aaaa", "aa", 0, 0, kDown);
    expectHit(r, 0, 2);
    // Continuing from 0+2 starts at 2, so the overlapping "aa" at 1 is never returned forwards.
    // Backwards from 3 it is the first candidate, 3-2=1.
    r = find("aaaa", "aa", r.start, r.length, kDown);
    expectHit(r, 2, 2);
    EXPECT_EQ(find("aaaa", "aa", r.start, r.length, kDown).outcome, SearchOutcome::NotFound);
    expectHit(find("aaaa", "aa", 3, 0, kUp), 1, 2);
}

TEST(Search, LetterCase) {
    const std::string text = cp("xx abc ábc ŽĽ");
    expectHit(find(text, "ABC", 0, 0, kDown), 3, 3);
    expectHit(find(text, cp("Ábc"), 0, 0, kDown), 7, 3);
    expectHit(find(text, cp("žľ"), text.size(), 0, kUp), 11, 2);
    // The case-sensitive searches miss, because the text holds lower case "abc", "ábc" and upper
    // case "ŽĽ".
    EXPECT_EQ(find(text, "ABC", 0, 0, kDown, true).outcome, SearchOutcome::NotFound);
    EXPECT_EQ(find(text, cp("Ábc"), 0, 0, kDown, true).outcome, SearchOutcome::NotFound);
    EXPECT_EQ(find(text, cp("žľ"), text.size(), 0, kUp, true).outcome, SearchOutcome::NotFound);
    expectHit(find(text, cp("ábc"), 0, 0, kDown, true), 7, 3);
}

TEST(Search, EmptyTermDoesNothing) {
    EXPECT_EQ(find("abc", "", 0, 0, kDown).outcome, SearchOutcome::NothingToSearch);
    // The empty term is reported before the position limit that a backward search from 32766 would
    // otherwise hit.
    EXPECT_EQ(find(std::string(32766, 'a'), "", 32766, 0, kUp).outcome, SearchOutcome::NothingToSearch);
    EXPECT_FALSE(zk::searchBarAtStart({"abc", "", 0, 0, kDown}).has_value());
}

TEST(Search, BackwardsAfterThe32766thCharacterOverflows) {
    const std::string full = std::string(32760, 'a') + "needle";
    ASSERT_EQ(full.size(), 32766u);
    // One character earlier, 32765, is still searched backwards, and forward searches from 32766
    // are unaffected.
    EXPECT_EQ(find(full, "needle", 32766, 0, kUp).outcome, SearchOutcome::PositionOverflow);
    EXPECT_FALSE(zk::searchBarAtStart({full, "needle", 32766, 0, kUp}).has_value());
    EXPECT_EQ(find(full, "needl", 32765, 0, kUp).outcome, SearchOutcome::Found);
    EXPECT_EQ(find(full, "needle", 32766, 0, kDown).outcome, SearchOutcome::NotFound);
    expectHit(find(full, "needle", 0, 0, kDown), 32760, 6);
}

TEST(Search, ProgressBarAtStart) {
    const auto down = zk::searchBarAtStart({"abc abc", "b", 2, 3, kDown});
    ASSERT_TRUE(down);
    // Forwards the range runs from the first 1-based candidate, 2+3+1=6, to the text size 7.
    // Backwards it runs from 1 to 2+2=4, where the reference loop's position starts. Both begin at
    // their minimum.
    EXPECT_EQ(down->minimum, 6u);
    EXPECT_EQ(down->maximum, 7u);
    EXPECT_EQ(down->value, 6u);
    const auto up = zk::searchBarAtStart({"abc abc", "b", 2, 3, kUp});
    ASSERT_TRUE(up);
    EXPECT_EQ(up->minimum, 1u);
    EXPECT_EQ(up->maximum, 4u);
    EXPECT_EQ(up->value, 1u);
}

// The find loop written out as the window's users count: 1-based positions,
// one candidate at a time.
std::optional<std::size_t> referenceFind(const std::string &text, const std::string &term, std::size_t selStart,
                                         std::size_t selLength, SearchDirection direction, bool caseSensitive) {
    // i and start1 are 1-based. substr clamps at the end of the text, so a piece shorter than the
    // term never equals it.
    const std::size_t n = text.size(), l = term.size();
    const auto equal = [&](std::size_t start1) {
        const std::string piece = text.substr(start1 - 1, l);
        return caseSensitive ? piece == term : zk::toLowerCase(piece) == zk::toLowerCase(term);
    };
    if (direction == kDown) {
        for (std::size_t i = selStart + selLength + 1; i <= n; ++i)
            if (equal(i)) return i - 1;
        return std::nullopt;
    }
    // pos starts two past the caret, so after its first decrement the candidate ends exactly at
    // the caret. For caret 5 and length 3, pos becomes 6 and start becomes 3, which is 0-based 2.
    long long pos = static_cast<long long>(selStart) + 2;
    while (pos > 1) {
        --pos;
        const long long start = pos - static_cast<long long>(l);
        // Once the start drops below 1 no earlier candidate exists, so the loop ends with a miss.
        if (start < 1) return std::nullopt;
        if (equal(static_cast<std::size_t>(start))) return static_cast<std::size_t>(start - 1);
    }
    return std::nullopt;
}

TEST(Search, AgreesWithTheCandidateLoopOnRandomTexts) {
    const std::string alphabet = cp("aAbáÁ");
    // The fixed seed makes every round reproducible.
    std::mt19937 rng(4);
    const auto randomText = [&](std::size_t maxLength) {
        std::string s(rng() % (maxLength + 1), ' ');
        for (char &c : s) c = alphabet[rng() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 4000; ++round) {
        const std::string text = randomText(24);
        std::string term = randomText(4);
        // An empty term gives NothingToSearch, which the reference loop does not model.
        if (term.empty()) term = "a";
        const std::size_t selStart = rng() % (text.size() + 1);
        // The selection is kept inside the text: selStart+selLength never exceeds its size.
        const std::size_t selLength = rng() % (text.size() - selStart + 1);
        for (const auto direction : {kDown, kUp})
            for (const bool sensitive : {false, true}) {
                const auto want = referenceFind(text, term, selStart, selLength, direction, sensitive);
                const SearchResult got = find(text, term, selStart, selLength, direction, sensitive);
                // The failing case is shown in UTF-8 so that the CP1250 letters are readable.
                SCOPED_TRACE(zk::cp1250::toUtf8(text) + " / " + zk::cp1250::toUtf8(term) + " sel " +
                             std::to_string(selStart) + "+" + std::to_string(selLength) +
                             (direction == kDown ? " down" : " up") + (sensitive ? " case" : ""));
                if (want) {
                    expectHit(got, *want, term.size());
                } else {
                    EXPECT_EQ(got.outcome, SearchOutcome::NotFound);
                }
            }
    }
}

// With a progress function the search goes in stretches; an occurrence that
// spans two stretches must still be found, and the values only grow.
TEST(Search, ProgressInStretchesFindsOccurrencesAcrossThem) {
    const std::size_t interval = zk::kSearchProgressInterval;
    // These positions put "bcde" just before, across and right at a stretch boundary, and near the
    // end of the third stretch.
    for (const std::size_t at : {interval - 2, interval - 1, interval, 3 * interval - 3}) {
        std::string text(4 * interval, 'a');
        text.replace(at, 4, "bcde");
        for (const auto direction : {kDown, kUp}) {
            std::vector<std::size_t> values;
            // A backward search starts at the far end so that the whole text is covered.
            const std::size_t caret = direction == kDown ? 0 : text.size();
            // The term is upper case, so these hits also show that a request that leaves out the
            // case flag is case-insensitive.
            const SearchResult got = zk::findText({text, "BCDE", caret, 0, direction},
                                                  [&](std::size_t v) { values.push_back(v); });
            expectHit(got, at, 4);
            for (std::size_t k = 1; k < values.size(); ++k) EXPECT_GT(values[k], values[k - 1]);
        }
    }
    // A text with no occurrence makes the search run to the end, so progress is reported for every
    // stretch.
    std::string miss(5 * interval, 'a');
    std::vector<std::size_t> values;
    EXPECT_EQ(zk::findText({miss, "ab", 0, 0, kDown}, [&](std::size_t v) { values.push_back(v); }).outcome,
              SearchOutcome::NotFound);
    ASSERT_GE(values.size(), 4u);
    for (std::size_t k = 1; k < values.size(); ++k) EXPECT_GT(values[k], values[k - 1]);
    EXPECT_GE(values.front(), 1u);
    EXPECT_LE(values.back(), miss.size());
    values.clear();
    EXPECT_EQ(zk::findText({miss, "ab", miss.size(), 0, kUp}, [&](std::size_t v) { values.push_back(v); }).outcome,
              SearchOutcome::NotFound);
    ASSERT_GE(values.size(), 4u);
    // Backwards the reported values may reach two past the text size, as the reference loop's
    // starting position does.
    EXPECT_LE(values.back(), miss.size() + 2);
}

} // namespace
