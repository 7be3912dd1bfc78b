// Path-aware reading of JSON records.
#include "platform/json/JsonReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace platform {

namespace json_value {
namespace {

[[noreturn]] void wrong(const std::string& path, std::string_view expected, const nlohmann::json& value) {
  throw JsonError(path, fmt::format("expected {}, found {}", expected, kind(value)));
}

// Checks the length before reading, then gives each component its own path: a text as the second
// number of /pos is reported at /pos/1.
template <glm::length_t N>
glm::vec<N, float> to_vec(const nlohmann::json& value, const std::string& path) {
  if (!value.is_array()) wrong(path, fmt::format("an array of {} numbers", N), value);
  if (value.size() != static_cast<std::size_t>(N))
    throw JsonError(path, fmt::format("expected an array of {} numbers, found {} elements", N, value.size()));
  glm::vec<N, float> v{};
  for (glm::length_t i = 0; i < N; ++i)
    v[i] = to_float(value[static_cast<std::size_t>(i)], json_path_join(path, static_cast<std::size_t>(i)));
  return v;
}

}  // namespace

// Integers and floats share one name, so an error about a fraction or a range needs its own
// wording in to_int.
const char* kind(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return "a number";
    case nlohmann::json::value_t::string:
      return "text";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::binary:
    case nlohmann::json::value_t::discarded:
      break;
  }
  return "binary data";
}

// Nothing is coerced: 0, 1 and the text "true" are all errors.
bool to_bool(const nlohmann::json& value, const std::string& path) {
  if (!value.is_boolean()) wrong(path, "true or false", value);
  return value.get<bool>();
}

std::int32_t to_int(const nlohmann::json& value, const std::string& path) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // Unsigned values must be tested first, because is_number_integer is true for them as well. Read
  // as a signed 64-bit value, 18446744073709551615 would become -1 and pass the range check.
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(kMax)) throw JsonError(path, "integer out of range");
    return static_cast<std::int32_t>(u);
  }
  if (value.is_number_integer()) {
    const auto i = value.get<std::int64_t>();
    if (i < kMin || i > kMax) throw JsonError(path, "integer out of range");
    return static_cast<std::int32_t>(i);
  }
  if (value.is_number_float()) {
    // Some writers put 3.0 for 3; a whole number is taken, a fraction is an error.
    const double d = value.get<double>();
    if (std::trunc(d) != d) throw JsonError(path, "expected an integer, found a fractional number");
    // The range is checked before the cast, since converting a double that does not fit an int32
    // is undefined behaviour. Infinity equals its own truncation, so it passes the fraction test
    // and is stopped here.
    if (d < kMin || d > kMax) throw JsonError(path, "integer out of range");
    return static_cast<std::int32_t>(d);
  }
  wrong(path, "an integer", value);
}

double to_double(const nlohmann::json& value, const std::string& path) {
  // Integers count as numbers too, so 3 reads as 3.0.
  if (!value.is_number()) wrong(path, "a number", value);
  return value.get<double>();
}

float to_float(const nlohmann::json& value, const std::string& path) {
  const double d = to_double(value, path);
  // Compared while still a double, because the value may not fit once narrowed: 1e39 is refused
  // here.
  if (std::fabs(d) > static_cast<double>(FLT_MAX)) throw JsonError(path, "number out of range");
  return static_cast<float>(d);
}

std::string to_text(const nlohmann::json& value, const std::string& path) {
  if (!value.is_string()) wrong(path, "text", value);
  return value.get<std::string>();
}

Vec2 to_vec2(const nlohmann::json& value, const std::string& path) {
  return to_vec<2>(value, path);
}
Vec3 to_vec3(const nlohmann::json& value, const std::string& path) {
  return to_vec<3>(value, path);
}

}  // namespace json_value

// Creates the policy and the list of unknown keys once. Readers made by field() and element()
// share them, so the root reader can list what its children noted.
JsonReader::JsonReader(const nlohmann::json& document, UnknownKeys unknown)
    : JsonReader(document, std::string(), std::make_shared<Shared>(Shared{unknown, {}})) {}

JsonReader::JsonReader(const nlohmann::json& value, std::string path, std::shared_ptr<Shared> shared)
    : value_(&value), path_(std::move(path)), shared_(std::move(shared)) {}

void JsonReader::expect_object() const {
  if (!value_->is_object()) fail(std::string("expected an object, found ") + json_value::kind(*value_));
}

void JsonReader::expect_array() const {
  if (!value_->is_array()) fail(std::string("expected an array, found ") + json_value::kind(*value_));
}

// Does not mark the key as read: a key that is only asked about here still counts as unknown in
// finish().
bool JsonReader::has(std::string_view key) const {
  expect_object();
  return value_->find(key) != value_->end();
}

const nlohmann::json* JsonReader::take(std::string_view key) {
  expect_object();
  const auto it = value_->find(key);
  if (it == value_->end()) return nullptr;
  // Recorded before the caller converts the value, and once only, so reading a field twice is
  // fine. An absent key is not recorded.
  if (std::find(read_keys_.begin(), read_keys_.end(), key) == read_keys_.end()) read_keys_.emplace_back(key);
  return &*it;
}

// The error carries the path the field would have had, such as /tiles/3/pos, not that of the
// object around it.
const nlohmann::json* JsonReader::take_required(std::string_view key) {
  const nlohmann::json* v = take(key);
  if (!v) fail_at(key, "missing field");
  return v;
}

// Marks the key as read in this reader only. The child starts with an empty list of read keys and
// needs its own finish() for its contents to be checked.
JsonReader JsonReader::field(std::string_view key) {
  const nlohmann::json* v = take_required(key);
  return JsonReader(*v, json_path_join(path_, key), shared_);
}

std::size_t JsonReader::size() const {
  expect_array();
  return value_->size();
}

JsonReader JsonReader::element(std::size_t index) const {
  // size() runs first and throws if this is not an array, so the lookup below gets an index within
  // a real array. Index 3 of 3 elements is refused.
  if (index >= size()) fail(fmt::format("no element {} in an array of {}", index, value_->size()));
  return JsonReader((*value_)[index], json_path_join(path_, index), shared_);
}

void JsonReader::finish() {
  if (finished_ || !value_->is_object()) return;
  // Keeps a second call from noting the same keys again. Fields must therefore be read before the
  // first call; later reads do not change what was found.
  finished_ = true;
  for (const auto& [key, value] : value_->items()) {
    if (std::find(read_keys_.begin(), read_keys_.end(), key) != read_keys_.end()) continue;
    // Reject throws at the first unknown key, while Collect goes on and notes each one with its
    // full path. Only this object's own keys are compared.
    if (shared_->policy == UnknownKeys::Reject) fail_at(key, "unknown field");
    shared_->unknown.push_back(json_path_join(path_, key));
  }
}

void JsonReader::fail(std::string reason) const {
  throw JsonError(path_, std::move(reason));
}

// Blames a key of this object; the join escapes it, so a key a/b under /x is reported as /x/a~1b.
void JsonReader::fail_at(std::string_view key, std::string reason) const {
  throw JsonError(json_path_join(path_, key), std::move(reason));
}

}  // namespace platform
