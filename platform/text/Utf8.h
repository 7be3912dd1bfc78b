// UTF-8 to code points and back, strict: no overlong forms, no surrogates, nothing past U+10FFFF.
// The one codec of the engine: typed text, table files and the texts the interface draws.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends the code points of `utf8` to `out`. Returns false at the first malformed sequence,
// with the code points before it appended.
bool decode_utf8(std::string_view utf8, std::u32string& out);
// The code points of `utf8`, a malformed sequence becoming U+FFFD with decoding going on after its
// first byte: for text that is drawn whatever it holds.
std::u32string decode_utf8_lossy(std::string_view utf8);
// Whether `utf8` is well-formed (no overlong forms, surrogates or values past U+10FFFF).
bool is_valid_utf8(std::string_view utf8);

// Appends the UTF-8 form of a code point (U+FFFD for one that is not a character).
void append_utf8(char32_t c, std::string& out);
std::string to_utf8(std::u32string_view text);

// Characters that are typed into a text, as opposed to controls (C0, DEL, C1), which never are.
bool is_typed_character(char32_t c);

}  // namespace platform
