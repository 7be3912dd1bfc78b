// Where interface text may break onto a new line, and the greedy wrap that uses it. Shared by the
// window's glyph cache and the label-fit test, so texts are measured as they are drawn.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Ideographs, kana, CJK punctuation and fullwidth forms: scripts written without spaces, where a
// line may break between two characters.
bool is_cjk_breakable(char32_t c);

// Closing punctuation (、。」）！？ and small kana, and their ASCII kin): never the first
// character of a line.
bool is_no_break_before(char32_t c);

// Opening brackets (「『（ and ASCII ( [ {): never the last character of a line.
bool is_no_break_after(char32_t c);

// Whether a line may break between `before` and `after` (neither a space nor a newline): when at
// least one of them is CJK, unless `after` is closing or `before` opening punctuation.
bool can_break_between(char32_t before, char32_t after);

// About how many columns `utf8` takes: one a character, two an ideograph or kana (they are about
// twice as wide), for sizing a text to its label without measuring its glyphs.
int text_columns(std::string_view utf8);

// Whether `text` holds Hebrew or Arabic letters (also in their presentation forms).
bool has_right_to_left_letters(std::u32string_view text);

// Splits `text` into lines: at every newline, and greedily wherever the next unbreakable piece
// would pass `wrap_width` (no wrapping when it is 0 or less). A line may break after spaces (they
// stay at the end of the line they close and are dropped there when it wraps) and where
// can_break_between allows. A piece wider than the whole width stands alone on its line and
// overflows. `advance` gives a character's width.
// Text with right-to-left letters is taken to be in visual order, as Localization prepares it:
// each paragraph is broken from its right end, where it begins, so the first line holds its
// first words; every line keeps left-to-right drawing order.
// NOTE: a left-to-right text with one Hebrew or Arabic word would be broken from the right too;
// the game's texts never mix them.
std::vector<std::u32string> break_lines(std::u32string_view text, float wrap_width,
                                        const std::function<float(char32_t)>& advance);

}  // namespace platform
