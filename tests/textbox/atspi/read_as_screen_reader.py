#!/usr/bin/python3
"""Reads the text box host through AT-SPI as a screen reader does: the text,
the caret and the word at the caret (what Orca asks while the user types),
with keys typed into the real window by xdotool. Exit 0: all seen as
expected; 1: a difference; a hang ends by the caller's time limit."""

import subprocess
import sys
import time

import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


# Orca's own calls, which libatspi marks as old.
warnings.filterwarnings("ignore", category=DeprecationWarning)


def wait_for(what, condition, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        # Let events arrive.
        GLib.MainContext.default().iteration(False)
        time.sleep(0.02)
    sys.exit(f"not seen within {seconds} s: {what}")


def find_text(node, depth=0):
    if node is None or depth > 12:
        return None
    if node.get_role() == Atspi.Role.TEXT or node.get_name() == "txtNote":
        return node
    for i in range(node.get_child_count()):
        found = find_text(node.get_child_at_index(i), depth + 1)
        if found:
            return found
    return None


def host_text():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "textbox_host":
            return find_text(app)
    return None


def main():
    window = sys.argv[1]
    Atspi.init()
    heard = []

    def on_event(event):
        heard.append((event.type, event.detail1))

    listener = Atspi.EventListener.new(on_event)
    listener.register("object:text-caret-moved")
    listener.register("object:text-changed:insert")

    box = wait_for("the box in the accessibility tree", host_text)
    Atspi.Accessible.clear_cache(box)
    count = lambda: Atspi.Text.get_character_count(box)
    content = lambda: Atspi.Text.get_text(box, 0, count())
    caret = lambda: Atspi.Text.get_caret_offset(box)
    # What Orca asks (GetTextAtOffset with WORD_START and SENTENCE_START).
    word_at = lambda offset: Atspi.Text.get_text_at_offset(box, offset, Atspi.TextBoundaryType.WORD_START).content
    sentence_at = lambda offset: Atspi.Text.get_text_at_offset(
        box, offset, Atspi.TextBoundaryType.SENTENCE_START).content

    wait_for("the starting text", lambda: content() == "Dobrý deň")
    # The caret at the end of the text: the questions that used to hang the program.
    print("caret", caret(), "word", repr(word_at(caret())), "sentence", repr(sentence_at(caret())))

    # Keys go where the focus is, as the user's do (no window manager here).
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    started = time.monotonic()
    for typed, expected_word in ((" svet", "svet"), ("!", "!")):
        subprocess.run(["xdotool", "type", "--delay", "20", typed], check=True)
        wait_for(f"the text after typing {typed!r}", lambda: content().endswith(typed))
        wait_for("the caret at the end", lambda: caret() == count())
        word = word_at(caret() - 1)
        print("typed", repr(typed), "text", repr(content()), "caret", caret(), "word", repr(word))
        if word.strip() != expected_word:
            sys.exit(f"the word at the caret is {word!r}, not {expected_word!r}")
        word_at(caret())
        sentence_at(caret())
    wait_for("caret moves heard while typing", lambda: any(t == "object:text-caret-moved" for t, _ in heard))
    moves = [d for t, d in heard if t == "object:text-caret-moved"]
    print("caret moves heard:", moves[-3:], "in", round(time.monotonic() - started, 2), "s")
    if moves[-1] != count():
        sys.exit(f"the last caret move heard is {moves[-1]}, the caret is at {count()}")
    # Shift+Left selects; the caret move is heard too.
    heard.clear()
    subprocess.run(["xdotool", "key", "shift+Left"], check=True)
    wait_for("a caret move heard after Shift+Left",
             lambda: any(t == "object:text-caret-moved" and d == count() - 1 for t, d in heard))
    print("Shift+Left: caret move heard at", count() - 1)


if __name__ == "__main__":
    main()
