// Structural checks on JSON text, made with the parser's event interface before the text is read.
#include "platform/json/StrictJson.h"

#include "platform/device/LogText.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

using Json = nlohmann::json;

// Walks JSON text through the parser's events without building a document, and stops at the first
// structural limit that is broken. A stack of frames mirrors the objects and arrays open at that
// moment: opening pushes, closing pops, and keys and element counts update the top frame. The path
// of a fault is built from that stack only when something is refused. A handler that returns false
// ends the parse, and check_json_structure then throws the stored error.
class StructureCheck : public Json::json_sax_t {
 public:
  explicit StructureCheck(const JsonLimits& limits) : limits_(limits) {}

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(false); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& key) override {
    Frame& frame = frames_.back();
    // Set before the checks, because refuse() builds its path from it: a second "type" in the
    // third tile is reported at "/tiles/2/type".
    frame.key = key;
    if (std::find(frame.keys.begin(), frame.keys.end(), key) != frame.keys.end())
      return refuse("repeated key " + platform::log_quoted(key, 40) + " (a key may appear once)");
    if (frame.keys.size() >= limits_.max_keys)
      return refuse("more than " + std::to_string(limits_.max_keys) + " keys in one object");
    frame.keys.push_back(key);
    return true;
  }
  // Leaves error_ unset, so malformed text ends the walk without a structural error.
  bool parse_error(std::size_t, const std::string&, const Json::exception&) override { return false; }

  const std::optional<platform::JsonError>& error() const { return error_; }

 private:
  struct Frame {
    bool array = false;
    std::size_t elements = 0;  // arrays: elements begun so far
    std::string key;           // objects: the key being read
    std::vector<std::string> keys;
  };

  // The JSON pointer of the value being read.
  std::string path() const {
    std::string out;
    for (const Frame& frame : frames_) {
      // The count includes the element being read, so its index is one less: during the third
      // element the count is 3 and the path says 2.
      if (frame.array && frame.elements > 0) out = platform::json_path_join(out, frame.elements - 1);
      if (!frame.array) out = platform::json_path_join(out, frame.key);
    }
    return out;
  }
  void begin_element() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().elements;
  }
  bool value() {
    begin_element();
    return true;
  }
  bool open(bool array) {
    // Counted before the depth check, so the path of a refusal points at the container that goes
    // too deep and not at the element before it.
    begin_element();
    // The stack does not yet hold the new container: with max_depth 16 the sixteenth level opens
    // and the seventeenth is refused.
    if (frames_.size() >= static_cast<std::size_t>(limits_.max_depth))
      return refuse("nested deeper than " + std::to_string(limits_.max_depth) + " levels");
    frames_.push_back(Frame{array, 0, {}, {}});
    return true;
  }
  bool close() {
    frames_.pop_back();
    return true;
  }
  bool refuse(std::string reason) {
    error_.emplace(path(), std::move(reason));
    return false;
  }

  const JsonLimits& limits_;
  std::vector<Frame> frames_;
  std::optional<platform::JsonError> error_;
};

}  // namespace

void check_json_structure(std::string_view text, const JsonLimits& limits) {
  StructureCheck check(limits);
  Json::sax_parse(text.begin(), text.end(), &check);
  // A false result of the parse could mean a refusal or malformed text; only a refusal has filled
  // error().
  if (check.error()) throw *check.error();
}

}  // namespace platform
