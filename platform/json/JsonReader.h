// Reading plain records from JSON, field names as keys: typed fields with defaults, nested objects
// and lists, unknown keys rejected or collected, every error naming the JSON path and the reason.
#pragma once

#include "platform/core/Math.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Conversions of one JSON value; each throws JsonError at `path` on a wrong type or range. The
// reasons name types only, never the value, so a secret in a wrong place stays out of the log.
namespace json_value {
bool to_bool(const nlohmann::json& value, const std::string& path);
std::int32_t to_int(const nlohmann::json& value, const std::string& path);
float to_float(const nlohmann::json& value, const std::string& path);
double to_double(const nlohmann::json& value, const std::string& path);
std::string to_text(const nlohmann::json& value, const std::string& path);
Vec2 to_vec2(const nlohmann::json& value, const std::string& path);
Vec3 to_vec3(const nlohmann::json& value, const std::string& path);
// "null", "a boolean", "a number", "text", "an array" or "an object".
const char* kind(const nlohmann::json& value);
}  // namespace json_value

// How a type is read from one JSON value. Specialise it for types of your own.
template <class T>
struct JsonRead;

#define ZR_JSON_READ(type, function)                                                                       \
  template <>                                                                                              \
  struct JsonRead<type> {                                                                                  \
    static type read(const nlohmann::json& v, const std::string& p) { return json_value::function(v, p); } \
  }
ZR_JSON_READ(bool, to_bool);
ZR_JSON_READ(std::int32_t, to_int);
ZR_JSON_READ(float, to_float);
ZR_JSON_READ(double, to_double);
ZR_JSON_READ(std::string, to_text);
ZR_JSON_READ(Vec2, to_vec2);
ZR_JSON_READ(Vec3, to_vec3);
#undef ZR_JSON_READ

// null reads as nothing, so an absent text stays distinct from an empty one.
template <class T>
struct JsonRead<std::optional<T>> {
  static std::optional<T> read(const nlohmann::json& v, const std::string& p) {
    if (v.is_null()) return std::nullopt;
    return JsonRead<T>::read(v, p);
  }
};

template <class T>
struct JsonRead<std::vector<T>> {
  static std::vector<T> read(const nlohmann::json& v, const std::string& p) {
    if (!v.is_array()) throw JsonError(p, std::string("expected an array, found ") + json_value::kind(v));
    std::vector<T> out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) out.push_back(JsonRead<T>::read(v[i], json_path_join(p, i)));
    return out;
  }
};

// One entry of a table of names for an enumeration.
template <class E>
struct NamedValue {
  std::string_view name;
  E value;
};

// What finish() does with keys of an object that were never asked for.
enum class UnknownKeys {
  Reject,   // an error: data files, where a misspelt key would silently lose a value
  Collect,  // noted in unknown_keys(): settings, where the caller warns and goes on
};

class JsonReader {
 public:
  // Reads `document`, which must outlive this reader and every reader made from it.
  explicit JsonReader(const nlohmann::json& document, UnknownKeys unknown = UnknownKeys::Reject);

  const nlohmann::json& value() const { return *value_; }
  // The JSON pointer of this value ("" for the document root).
  const std::string& path() const { return path_; }

  // This value converted to T.
  template <class T>
  T as() const {
    return JsonRead<T>::read(*value_, path_);
  }

  // Fields of an object. Each call first checks that this value is an object.
  bool has(std::string_view key) const;
  // The field converted to T, or `fallback` when it is absent.
  template <class T>
  T get(std::string_view key, T fallback) {
    const nlohmann::json* v = take(key);
    return v ? JsonRead<T>::read(*v, json_path_join(path_, key)) : std::move(fallback);
  }
  // The field converted to T; an absent field is an error.
  template <class T>
  T require(std::string_view key) {
    return JsonRead<T>::read(*take_required(key), json_path_join(path_, key));
  }
  // A field holding one of the names of `names` (a range of NamedValue<E>); any other text is an error.
  template <class Names, class E>
  E get_name(std::string_view key, const Names& names, E fallback) {
    const nlohmann::json* v = take(key);
    if (!v) return fallback;
    const std::string path = json_path_join(path_, key);
    const std::string name = json_value::to_text(*v, path);
    for (const NamedValue<E>& n : names)
      if (n.name == name) return n.value;
    throw JsonError(path, "unknown name \"" + name + "\"");
  }
  // A reader for a field; an absent field is an error.
  JsonReader field(std::string_view key);
  // Calls read(JsonReader&) with the object under `key`, then finish()es it. Returns false, doing
  // nothing, when the field is absent.
  template <class F>
  bool read_object(std::string_view key, F&& read) {
    if (!has(key)) return false;
    JsonReader child = field(key);
    child.expect_object();
    read(child);
    child.finish();
    return true;
  }
  // Calls read(JsonReader&) for each element of the array under `key`; elements that are objects
  // are finish()ed after it. Returns the number of elements (0 when the field is absent).
  template <class F>
  std::size_t read_list(std::string_view key, F&& read) {
    if (!has(key)) return 0;
    JsonReader list = field(key);
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
      JsonReader element = list.element(i);
      read(element);
      if (element.value().is_object()) element.finish();
    }
    return n;
  }

  // Elements of an array. Each call first checks that this value is an array.
  std::size_t size() const;
  JsonReader element(std::size_t index) const;

  void expect_object() const;
  void expect_array() const;

  // This object is read: keys it never asked for are an error (Reject) or noted (Collect).
  void finish();
  // Paths of the keys noted by finish() anywhere in the document, in the order found.
  const std::vector<std::string>& unknown_keys() const { return shared_->unknown; }

  [[noreturn]] void fail(std::string reason) const;
  [[noreturn]] void fail_at(std::string_view key, std::string reason) const;

 private:
  struct Shared {
    UnknownKeys policy = UnknownKeys::Reject;
    std::vector<std::string> unknown;
  };
  JsonReader(const nlohmann::json& value, std::string path, std::shared_ptr<Shared> shared);
  // The field under `key`, marked as read, or null when absent.
  const nlohmann::json* take(std::string_view key);
  const nlohmann::json* take_required(std::string_view key);

  const nlohmann::json* value_;
  std::string path_;
  std::shared_ptr<Shared> shared_;
  std::vector<std::string> read_keys_;
  bool finished_ = false;
};

}  // namespace platform

// Vectors are written and read as arrays of numbers: [x, y] and [x, y, z].
namespace nlohmann {
template <glm::length_t N, glm::qualifier Q>
struct adl_serializer<glm::vec<N, float, Q>> {
  static_assert(N == 2 || N == 3, "only 2- and 3-component vectors have a JSON form");
  template <class BasicJson>
  static void to_json(BasicJson& j, const glm::vec<N, float, Q>& v) {
    j = BasicJson::array();
    for (glm::length_t i = 0; i < N; ++i) j.push_back(platform::json_float(v[i]));
  }
  static void from_json(const nlohmann::json& j, glm::vec<N, float, Q>& v) {
    if constexpr (N == 2) {
      v = platform::json_value::to_vec2(j, "");
    } else {
      v = platform::json_value::to_vec3(j, "");
    }
  }
};
}  // namespace nlohmann
