// Putting text of unknown origin into a log line safely: quoted, control characters escaped, cut short.
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t kLogTextLimit = 160;

// Appends `ch` to `out`, a line break as \n and any other control character as \xNN: text of
// unknown origin can then never break a log line in two.
inline void append_log_char(std::string& out, char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (c == '\n') {
    out += "\\n";
  } else if (c < 0x20 || c == 0x7F) {
    out += fmt::format("\\x{:02x}", c);
  } else {
    out += ch;
  }
}

// `text` with its control characters escaped (see append_log_char), not quoted and not cut.
inline std::string log_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) append_log_char(out, ch);
  return out;
}

// `text` in double quotes, with quotes, backslashes and control characters escaped, so that a term,
// a path or a URL can never break a log line in two or forge another; longer texts are cut at
// `limit` bytes (at a character boundary) and marked with "...".
inline std::string log_quoted(std::string_view text, std::size_t limit = kLogTextLimit) {
  std::string out = "\"";
  const bool cut = text.size() > limit;
  if (cut) {
    // Cut before a whole character, never inside one.
    while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0u) == 0x80u) --limit;
    text = text.substr(0, limit);
  }
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') out += '\\';
    append_log_char(out, ch);
  }
  out += cut ? "\"..." : "\"";
  return out;
}

}  // namespace platform
