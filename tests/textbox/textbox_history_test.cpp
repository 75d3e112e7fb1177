// The box's one undo step, without a box: which changes join a run and what
// one undo takes back.

#include "textbox/TextBoxHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = TextBoxHistory::Kind;

// One edit fed to the history; when endRunBefore is set, endRun is called before it is recorded.
struct Change {
    TextSplice splice;
    Kind kind;
    bool endRunBefore = false; // the caret moved before it
};

// The text a case starts from, the changes applied to it in order, and the text expected after one
// undo.
struct Case {
    const char *name;
    std::string text;
    std::vector<Change> changes;
    std::string afterUndo; // the text the step takes back to
};

// Each case applies its changes to a copy of the text, records each after applying it, and then
// reverts only the current step.
TEST(TextBoxHistoryTest, OneUndoTakesBackTheLastChangeOrTheRunItBelongsTo) {
    const Case cases[] = {
        {"typing is one run", "ab", {{{2, "", "c"}, Kind::Typing}, {{3, "", "d"}, Kind::Typing}}, "ab"},
        {"typing elsewhere starts anew", "ab", {{{2, "", "c"}, Kind::Typing}, {{0, "", "d"}, Kind::Typing}}, "abc"},
        {"a caret move ends the run", "ab",
         {{{2, "", "c"}, Kind::Typing}, {{3, "", "d"}, Kind::Typing, true}}, "abc"},
        {"Backspace joins backwards", "abcd", {{{3, "d", ""}, Kind::Backspace}, {{2, "c", ""}, Kind::Backspace}}, "abcd"},
        {"Backspace over a line end", "a\r\nb", {{{3, "b", ""}, Kind::Backspace}, {{1, "\r\n", ""}, Kind::Backspace}},
         "a\r\nb"},
        {"Delete joins at one place", "abcd", {{{1, "b", ""}, Kind::Delete}, {{1, "c", ""}, Kind::Delete}}, "abcd"},
        {"Delete after Backspace is a new step", "abcd",
         {{{3, "d", ""}, Kind::Backspace}, {{1, "b", ""}, Kind::Delete}}, "abc"},
        {"a paste is a step of its own", "ab", {{{2, "", "c"}, Kind::Typing}, {{3, "", "xyz"}, Kind::None}}, "abc"},
        {"typing after a paste does not join it", "ab", {{{2, "", "xy"}, Kind::None}, {{4, "", "c"}, Kind::Typing}},
         "abxy"},
        {"typing over a selection is a new step", "abcd",
         {{{4, "", "e"}, Kind::Typing}, {{0, "ab", "x"}, Kind::Typing}}, "abcde"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextBoxHistory history;
        std::string text = c.text;
        for (const Change &change : c.changes) {
            if (change.endRunBefore) history.endRun();
            // The splice must fit the text as it stands; if it does not, the case itself is wrong.
            ASSERT_TRUE(change.splice.fitsIn(text));
            change.splice.applyTo(text);
            // Recorded after it is applied, as the box does once a change is in the text.
            history.record(change.splice, change.kind);
        }
        // Every case leaves a step to undo.
        ASSERT_TRUE(history.hasStep());
        history.step().revertIn(text);
        EXPECT_EQ(text, c.afterUndo);
    }
}

TEST(TextBoxHistoryTest, UndoingAgainBringsTheChangeBack) {
    TextBoxHistory history;
    std::string text = "ab";
    const TextSplice typed{2, "", "c"};
    typed.applyTo(text);
    history.record(typed, Kind::Typing);
    const std::string before = text;
    history.step().revertIn(text);
    // The splice from the text before the undo to the text after it is handed back, so the next
    // step redoes the change.
    history.undone(TextSplice::between(before, text)); // from the text before the undo to after it
    // Reverting that step puts the typed "c" back.
    history.step().revertIn(text);
    EXPECT_EQ(text, "abc");
    // A change after the undo does not join what it brought back.
    history.record({3, "", "d"}, Kind::Typing);
    // The new step holds only "d"; the brought-back "c" stays out of its run.
    EXPECT_EQ(history.step().inserted, "d");
    // After forget nothing is left to undo.
    history.forget();
    EXPECT_FALSE(history.hasStep());
}

} // namespace
