// Right-to-left preparation of text for display, through FriBidi.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Languages written right to left, by the names the game gives languages ("Arabic", "Hebrew" ...).
bool is_right_to_left_language(std::string_view name);

// Turns UTF-8 text from logical (typing) order into visual order for a right-to-left paragraph,
// line by line: right-to-left runs are reversed while embedded Latin words and numbers keep their
// reading order, brackets are mirrored, and Arabic letters take their joined presentation forms.
// The result is drawn left to right glyph by glyph, with no further bidirectional pass (a renderer
// that runs its own must be given the logical text instead). Text that is not UTF-8 comes back as it is.
std::string prepare_rtl(std::string_view logical);

}  // namespace platform
