// Parsing JSON text with error positions, JSON pointer paths, and numbers written the short way.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

struct TextPosition {
  std::size_t line = 1;
  std::size_t column = 1;
};

// The 1-based line and column of the byte at `offset` (0-based) of `text`; columns count UTF-8
// characters, so a message points where an editor's cursor would. An offset past the end gives
// the position just after the last character.
TextPosition position_of_byte(std::string_view text, std::size_t offset);

// Parses a whole JSON document. Malformed text throws JsonError with the line and column of the
// fault. The reason names the kind of fault only and never quotes the text, which may hold secrets.
nlohmann::json parse_json(std::string_view text);

// A JSON pointer one step below `path`: "/tiles" + 3 → "/tiles/3"; '~' and '/' in keys are escaped.
std::string json_path_join(std::string_view path, std::string_view key);
std::string json_path_join(std::string_view path, std::size_t index);

// The JSON number for a float, as the double of the float's shortest decimal form, so 0.1f is
// written as 0.1 rather than 0.10000000149011612 and still reads back to exactly the same float.
nlohmann::json json_float(float value);

}  // namespace platform
