#pragma once

#include <span>
#include <string_view>

namespace story {

// One narrated line of a page: the text its label shows, the voice it speaks and the
// time from its start to the start of the next line (for line 4: to the end).
struct NarrationLine {
    int page;
    int line;
    std::string_view voice;
    std::string_view text;
    float waitAfter;
};

inline constexpr int kLinesPerPage = 4;
inline constexpr int kStoryPages = 9;
// Line 1 starts this long after the narration starts.
inline constexpr float kNarrationLead = 0.5f;

// All 36 lines, page by page, top to bottom.
std::span<const NarrationLine> narrationScript();
// The four lines of one page (1 to 9); empty for any other number.
std::span<const NarrationLine> narrationOf(int page);

} // namespace story
