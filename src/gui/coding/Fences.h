#pragma once

#include <string>
#include <string_view>

// Whether a coding pass that reached `end` is inside a fenced section: each
// marker before that point toggles the fence (1 inside, 0 outside).
inline int fenceStateAt(const std::string &text, std::string_view marker, std::size_t end) {
    int state = 0;
    for (std::size_t at = text.find(marker); at != std::string::npos && at < end;
         at = text.find(marker, at + marker.size()))
        state ^= 1;
    return state;
}
