#pragma once

#include <string_view>

// Moving over the box's bytes by characters and words. A CR LF pair is one
// character: no position falls inside it.
namespace textnav {

// A position not inside a CR LF pair: the nearer side in the given direction.
int snapped(std::string_view bytes, int position, bool forward);
int nextPosition(std::string_view bytes, int position);
int previousPosition(std::string_view bytes, int position);
// Ctrl+Right: to the start of the next word, past this word (or run of
// marks) and the blanks after it; a line break is a stop of its own.
int nextWord(std::string_view bytes, int position);
// Ctrl+Left: to the start of this word, or of the one before the blanks.
int previousWord(std::string_view bytes, int position);

} // namespace textnav
