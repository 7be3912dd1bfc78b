// The engine's UTF-8 codec.
#include "platform/text/Utf8.h"

namespace platform {

namespace {

// Converts between UTF-8 and code points. decode_utf8, decode_utf8_lossy and is_valid_utf8 walk
// the bytes with sequence_at, which alone decides what is well formed; on its length 0 they either
// stop with false or put in kReplacement and go on. to_utf8 goes the other way through
// append_utf8. No state is kept between calls.
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool is_surrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

bool continuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// The well-formed sequence starting at `i`: its code point and byte length, or length 0.
struct Sequence {
  char32_t code = 0;
  std::size_t length = 0;
};

// `i` must be inside the text. The lead byte gives the length and the top bits, and each
// continuation byte adds six more: C3 A9 starts as 3 and becomes 0xE9.
Sequence sequence_at(std::string_view utf8, std::size_t i) {
  const auto lead = static_cast<unsigned char>(utf8[i]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t c = 0;
  char32_t least = 0;  // below this the form is overlong
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return {};
  }
  // Checked before the loop, which would otherwise read past a sequence cut off by the end.
  if (i + length > utf8.size()) return {};
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(utf8[i + k]);
    if (!continuation(b)) return {};
    c = (c << 6) | (b & 0x3F);
  }
  // Refuses C0 80 (0 in two bytes), ED A0 80 (surrogate 0xD800) and F4 90 80 80 (0x110000).
  if (c < least || c > kMaxCodePoint || is_surrogate(c)) return {};
  return {c, length};
}

}  // namespace

// Appends to `out`; on false, the characters before the bad sequence remain there.
bool decode_utf8(std::string_view utf8, std::u32string& out) {
  for (std::size_t i = 0; i < utf8.size();) {
    const Sequence s = sequence_at(utf8, i);
    if (s.length == 0) return false;
    out.push_back(s.code);
    i += s.length;
  }
  return true;
}

std::u32string decode_utf8_lossy(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const Sequence s = sequence_at(utf8, i);
    out.push_back(s.length ? s.code : kReplacement);
    // Skips a single byte on a fault, so a good character right after it is still found: E2 82 41
    // gives two replacements and "A".
    i += s.length ? s.length : 1;
  }
  return out;
}

bool is_valid_utf8(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const Sequence s = sequence_at(utf8, i);
    if (s.length == 0) return false;
    i += s.length;
  }
  return true;
}

void append_utf8(char32_t c, std::string& out) {
  // Replaced before encoding, so the bytes appended are always well formed.
  if (c > kMaxCodePoint || is_surrogate(c)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // For example, 0x20AC becomes E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string to_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) append_utf8(c, out);
  return out;
}

// Refuses control characters, including tab, newline and delete, but accepts the space.
bool is_typed_character(char32_t c) {
  return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c <= kMaxCodePoint && !is_surrogate(c);
}

}  // namespace platform
