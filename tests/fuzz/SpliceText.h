// Fuzzing a text format inside a real document: the input's first two bytes pick a place in the
// reference text, the third how many of its bytes the rest of the input replaces, so the damage
// lands inside the document's fields too and not only in its syntax.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zr_fuzz {

// The reference text with the input spliced in; nothing for an input under three bytes.
inline std::optional<std::string> splice_text(std::string_view reference, const std::uint8_t* data, std::size_t size) {
  if (size < 3) return std::nullopt;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t at = (static_cast<std::size_t>(data[0]) << 8 | data[1]) % reference.size();
  const std::size_t cut = std::min<std::size_t>(data[2] % 16, reference.size() - at);
  std::string spliced(reference.substr(0, at));
  spliced += input.substr(3);
  spliced += reference.substr(at + cut);
  return spliced;
}

}  // namespace zr_fuzz
