// JSON parsing with positions, JSON pointer paths and short float numbers.
#include "platform/json/JsonText.h"
#include "platform/core/LibraryGaps.h"

#include "platform/json/JsonError.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>

namespace platform {
namespace {

using Json = nlohmann::json;

bool is_continuation(unsigned char c) {
  return (c & 0xC0u) == 0x80u;
}

// Accepts every event and remembers where the parser gave up. Run only after a failed parse, to
// learn the position of every kind of fault (nlohmann's number overflow carries none of its own).
class ErrorLocator : public Json::json_sax_t {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const Json::exception& ex) override {
    position_ = position;
    reason_ = safe_reason(ex);
    return false;
  }

  std::optional<std::size_t> position() const { return position_; }
  const std::string& reason() const { return reason_; }

 private:
  // The parser's message without the text it last read ("last read: '...'"), which could be a
  // password from a settings file.
  static std::string safe_reason(const Json::exception& ex) {
    const std::string what = ex.what();
    const std::size_t start = what.find("syntax error");
    if (start == std::string::npos) return ex.id == 406 ? "number out of range" : "invalid JSON";
    std::string reason = what.substr(start);
    const std::size_t cut = reason.find("; last read: '");
    if (cut != std::string::npos) reason.resize(cut);
    return reason;
  }

  std::optional<std::size_t> position_;
  std::string reason_ = "invalid JSON";
};

}  // namespace

TextPosition position_of_byte(std::string_view text, std::size_t offset) {
  TextPosition pos;
  const std::size_t end = std::min(offset, text.size());
  std::size_t started = 0;  // characters of the current line that start before `end`
  for (std::size_t i = 0; i < end; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++pos.line;
      started = 0;
    } else if (!is_continuation(c)) {
      ++started;
    }
  }
  // A byte inside a character belongs to the character that started before it.
  const bool inside = end < text.size() && is_continuation(static_cast<unsigned char>(text[end])) && started > 0;
  pos.column = inside ? started : started + 1;
  return pos;
}

Json parse_json(std::string_view text) {
  // The parser takes a NUL byte for the end of the text and would report an early end.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    const TextPosition pos = position_of_byte(text, nul);
    throw JsonError(pos.line, pos.column, "a NUL byte, which JSON text never holds");
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception&) {
    ErrorLocator locator;
    Json::sax_parse(text.begin(), text.end(), &locator);
    const std::size_t read = locator.position().value_or(text.size() + 1);
    // The parser counts the bytes it has read; the fault is the last of them.
    const TextPosition pos = position_of_byte(text, read > 0 ? read - 1 : 0);
    throw JsonError(pos.line, pos.column, locator.reason());
  }
}

std::string json_path_join(std::string_view path, std::string_view key) {
  std::string out(path);
  out.reserve(path.size() + key.size() + 1);
  out += '/';
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

std::string json_path_join(std::string_view path, std::size_t index) {
  return fmt::format("{}/{}", path, index);
}

Json json_float(float value) {
  if (!std::isfinite(value)) return Json(value);
  const std::string shortest = fmt::format("{}", value);
  double number = 0.0;
  const auto [ptr, ec] = platform::from_chars(shortest.data(), shortest.data() + shortest.size(), number);
  if (ec != std::errc{}) return Json(static_cast<double>(value));
  return Json(number);
}

}  // namespace platform
