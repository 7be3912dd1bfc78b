// JSON paths and parse-time checks for the game data readers.
#include "game/state/JsonPath.h"

#include <algorithm>

namespace game::json_detail {
namespace {

// Longest piece of an offending text quoted in a message.
constexpr std::size_t kQuoteLimit = 60;

// Decides between .name and the bracket form: a_1 is plain, while 1a, a-b, an empty key and
// non-ASCII bytes are not.
bool plain_key(std::string_view key) {
  if (key.empty() || (key[0] >= '0' && key[0] <= '9')) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace

std::string PathStep::text() const {
  std::vector<const PathStep*> chain;
  // Steps link from leaf to root, so they are gathered first and written in reverse; the root adds
  // nothing beyond the $.
  for (const PathStep* s = this; s; s = s->parent) chain.push_back(s);
  std::string out = "$";
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->kind == Kind::Key) out += key_segment((*it)->key);
    if ((*it)->kind == Kind::Index) out += "[" + std::to_string((*it)->index) + "]";
  }
  return out;
}

void fail(const PathStep& at, std::string reason) {
  // The path becomes text before the throw, because unwinding destroys the steps it is built from.
  throw Invalid{at.text(), std::move(reason)};
}

std::string quote(std::string_view text) {
  // The limit counts bytes: 61 of them give the first 60 in quotes, then ... after the closing
  // quote.
  const bool shortened = text.size() > kQuoteLimit;
  const nlohmann::ordered_json value = std::string(text.substr(0, kQuoteLimit));
  // replace: a cut through a multi-byte character, or bytes that are not UTF-8, become U+FFFD.
  std::string out = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  if (shortened) out += "...";
  return out;
}

std::string key_segment(std::string_view key) {
  return plain_key(key) ? "." + std::string(key) : "[" + quote(key) + "]";
}

void ParseTracker::begin_element() {
  if (!frames_.empty() && frames_.back().array) ++frames_.back().elements;
}

void ParseTracker::push(bool array) {
  // Counting in the parent comes first, so a depth error names the container that was refused.
  begin_element();
  // With max_depth_ 2, two open containers pass and a third throws.
  if (frames_.size() >= static_cast<std::size_t>(max_depth_))
    throw Invalid{path(), "nested deeper than " + std::to_string(max_depth_) + " levels"};
  Frame frame;
  frame.array = array;
  frames_.push_back(std::move(frame));
}

nlohmann::ordered_json::parser_callback_t ParseTracker::callback() {
  using Event = nlohmann::ordered_json::parse_event_t;
  // The lambda holds this, so the tracker must stay in place until parsing ends.
  return [this](int /*depth*/, Event event, nlohmann::ordered_json& parsed) {
    switch (event) {
      case Event::object_start:
        push(false);
        break;
      case Event::array_start:
        push(true);
        break;
      case Event::object_end:
      case Event::array_end:
        // The parent's frame kept its key or count, so path() points at the finished container
        // again.
        if (!frames_.empty()) frames_.pop_back();
        break;
      case Event::value:
        begin_element();
        break;
      case Event::key: {
        Frame& frame = frames_.back();
        // Stored before the checks so that path() in either error ends with the offending key.
        frame.key = parsed.get<std::string>();
        frame.has_key = true;
        if (std::find(frame.keys.begin(), frame.keys.end(), frame.key) != frame.keys.end())
          throw Invalid{path(), "repeated key " + quote(frame.key) + " (a key may appear once)"};
        if (frame.keys.size() >= max_keys_)
          throw Invalid{path(), "more than " + std::to_string(max_keys_) + " keys in one object"};
        frame.keys.push_back(frame.key);
        break;
      }
    }
    return true;
  };
}

std::string ParseTracker::path() const {
  std::string out = "$";
  for (const Frame& frame : frames_) {
    // elements counts from 1 and the path from 0: three begun give [2], none begun leaves the path
    // at the array.
    if (frame.array && frame.elements > 0) out += "[" + std::to_string(frame.elements - 1) + "]";
    if (!frame.array && frame.has_key) out += key_segment(frame.key);
  }
  return out;
}

std::string parse_error_text(std::string_view what) {
  // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
  std::string_view rest = what;
  if (const auto close = rest.find("] "); rest.starts_with("[json.exception.") && close != std::string_view::npos)
    rest.remove_prefix(close + 2);
  if (rest.starts_with("parse error ")) rest.remove_prefix(std::string_view("parse error ").size());
  // The loop below compares unsigned values: where char is signed, UTF-8 bytes from 0x80 up would
  // otherwise count as below 0x20 and become ?.
  std::string out(rest);
  // The parser quotes what it last read; keep the message on one printable line.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

}  // namespace game::json_detail
