// Checks made on JSON text before it is read as game data: no key twice in one object, no
// deeper nesting or bigger objects than the data can have.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

struct JsonLimits {
  int max_depth = 16;         // objects and arrays inside one another
  std::size_t max_keys = 64;  // keys in one object
};

// Throws platform::JsonError at the JSON path of the first repeated key ("/tiles/2/type") or of
// the value that goes too deep or too wide. Malformed text passes: platform::parse_json reports it
// with its line and column.
// NOTE: the JSON parser keeps the last of two equal keys without a word; a level file with one
// flag written twice would silently lose the first, so repeated keys are refused here.
void check_json_structure(std::string_view text, const JsonLimits& limits);

}  // namespace platform
