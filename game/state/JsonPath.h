// Path tracking for the strict JSON readers of game data: where in a document a fault lies,
// written as a JSON path ("$.tiles[2].pos[1]"), plus checks made while the text is parsed.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game::json_detail {

// One step of a path, kept on the reader's stack; each step points at its parent.
struct PathStep {
  enum class Kind { Root, Key, Index };
  const PathStep* parent = nullptr;
  Kind kind = Kind::Root;
  std::string_view key;
  std::size_t index = 0;

  static PathStep root() { return {}; }
  static PathStep at_key(const PathStep& parent, std::string_view key) { return {&parent, Kind::Key, key, 0}; }
  static PathStep at_index(const PathStep& parent, std::size_t index) { return {&parent, Kind::Index, {}, index}; }
  std::string text() const;
};

// A fault found while reading: the path and the reason. Caught by the reader's entry point; it
// never leaves the reader.
struct Invalid {
  std::string path;
  std::string reason;
};

[[noreturn]] void fail(const PathStep& at, std::string reason);

// The text in JSON quotes with control characters escaped, shortened when long: safe for one line.
std::string quote(std::string_view text);

// The appended path segment of an object key: .name, or ["odd key"] for anything else.
std::string key_segment(std::string_view key);

// Follows the parser through the document so that a syntax error can name where it happened,
// and refuses repeated keys, deep nesting and oversized objects as they are read (the last two
// keep arbitrary input cheap to reject).
class ParseTracker {
 public:
  ParseTracker(int max_depth, std::size_t max_keys) : max_depth_(max_depth), max_keys_(max_keys) {}

  nlohmann::ordered_json::parser_callback_t callback();
  // The position the parser has reached.
  std::string path() const;

 private:
  struct Frame {
    bool array = false;
    std::size_t elements = 0;  // arrays: elements begun so far
    std::string key;           // objects: the key being read
    bool has_key = false;
    std::vector<std::string> keys;
  };
  void begin_element();
  void push(bool array);

  int max_depth_;
  std::size_t max_keys_;
  std::vector<Frame> frames_;
};

// nlohmann's parse error text without its exception prefix ("at line 1, column 5: ...").
std::string parse_error_text(std::string_view what);

}  // namespace game::json_detail
