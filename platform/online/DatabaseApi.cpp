// Reading and setting database nodes over REST.
#include "platform/online/DatabaseApi.h"

#include "platform/device/LogText.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

// Checks database keys and paths, turns a checked path into a node's address, and reads or sets
// that node with one blocking request. The checks are separate functions that the caller runs
// first; database_get and database_put do not repeat them. Both calls pass their response to
// read_answer, which gives the node's text, an empty node, or an error with a mark for an expired
// token.
constexpr std::size_t kMaxKeyBytes = 768;

// Length of the UTF-8 sequence starting at `i`, or 0 when it is not well formed.
std::size_t utf8_length(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  if (c < 0x80) return 1;
  // The bytes 0xC0 and 0xC1 could only begin overlong forms of ASCII characters, so two-byte
  // sequences start at 0xC2.
  if ((c & 0xE0) == 0xC0 && c >= 0xC2)
    n = 2;
  else if ((c & 0xF0) == 0xE0)
    n = 3;
  else if ((c & 0xF8) == 0xF0 && c <= 0xF4)
    n = 4;
  else
    return 0;
  // Comes before the loop that reads the following bytes: a key ending in a lone 0xC3 needs two
  // bytes, has one, and is refused without reading past the end.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

std::string node_url(const OnlineConfig& config, const std::vector<std::string>& path, std::string_view id_token) {
  std::string url = config.database_url;
  // Each key is escaped by itself, so the slashes between levels come only from here: {"users",
  // "abc"} adds "/users/abc" before ".json".
  for (const std::string& key : path) url += "/" + url_escape(key);
  return url + ".json?auth=" + url_escape(id_token);
}

std::string error_of(const HttpResponse& response, const std::string& where) {
  try {
    const nlohmann::json doc = parse_json(response.body);
    if (doc.is_object() && doc.contains("error") && doc["error"].is_string())
      return fmt::format("HTTP {} from {}: {}", response.status, where, log_quoted(doc["error"].get<std::string>()));
  } catch (const JsonError&) {
  }
  return fmt::format("HTTP {} from {}", response.status, where);
}

// Searches the raw body without regard to case, so it works whether or not the body is JSON. The
// status must be 401 as well; the word alone is not enough.
bool mentions_expiry(const HttpResponse& response) {
  std::string lower = response.body;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return response.status == 401 && lower.find("expired") != std::string::npos;
}

DatabaseAnswer read_answer(const HttpResponse& response, const std::string& where) {
  DatabaseAnswer answer;
  if (!response.answered()) {
    answer.status = response.cancelled ? CallStatus::Cancelled : CallStatus::Failed;
    answer.error = response.failure;
    return answer;
  }
  if (!response.success()) {
    answer.error = error_of(response, where);
    answer.token_expired = mentions_expiry(response);
    return answer;
  }
  answer.status = CallStatus::Ok;
  // A view into the response, so trimming moves its ends and copies nothing. Without it "null\n"
  // would not match "null" below and an empty node would look like a value.
  std::string_view body = response.body;
  while (!body.empty() && std::isspace(static_cast<unsigned char>(body.back()))) body.remove_suffix(1);
  while (!body.empty() && std::isspace(static_cast<unsigned char>(body.front()))) body.remove_prefix(1);
  // The text is passed on unparsed, so Ok does not promise valid JSON. An empty node is Ok too,
  // with json unset.
  if (!body.empty() && body != "null") answer.json = std::string(body);
  return answer;
}

}  // namespace

std::optional<std::string> database_key_problem(std::string_view key) {
  if (key.empty()) return std::string("is empty");
  if (key.size() > kMaxKeyBytes) return fmt::format("is {} bytes long, more than {}", key.size(), kMaxKeyBytes);
  // Steps by whole characters: i is always at the first byte of one, and the length found at the
  // end of the loop moves it on.
  for (std::size_t i = 0; i < key.size();) {
    const auto c = static_cast<unsigned char>(key[i]);
    if (c < 0x20 || c == 0x7F) return fmt::format("holds the control character {:#04x}", c);
    if (std::string_view(".$#[]/").find(static_cast<char>(c)) != std::string_view::npos)
      return fmt::format("holds '{}'", static_cast<char>(c));
    const std::size_t n = utf8_length(key, i);
    if (n == 0) return std::string("is not UTF-8 text");
    i += n;
  }
  return std::nullopt;
}

std::optional<std::string> database_path_problem(const std::vector<std::string>& path) {
  if (path.empty()) return std::string("the path is empty");
  // Keys are counted from 1 in the message: for {"a", "b/c"} the fault is reported for key 2.
  for (std::size_t i = 0; i < path.size(); ++i)
    if (const std::optional<std::string> problem = database_key_problem(path[i]))
      return fmt::format("key {} ({}) {}", i + 1, log_quoted(path[i], 40), *problem);
  return std::nullopt;
}

std::string database_path_text(const std::vector<std::string>& path) {
  std::string out;
  for (const std::string& key : path) {
    // Relies on keys not being empty, as the path check demands; an empty first key would lose its
    // slash.
    if (!out.empty()) out += '/';
    out += key;
  }
  return out;
}

DatabaseAnswer database_get(HttpClient& http, const OnlineConfig& config, const std::vector<std::string>& path,
                            std::string_view id_token) {
  HttpRequest request;
  request.method = HttpMethod::Get;
  request.url = node_url(config, path, id_token);
  return read_answer(http.perform(request), url_for_log(request.url));
}

DatabaseAnswer database_put(HttpClient& http, const OnlineConfig& config, const std::vector<std::string>& path,
                            std::string_view json, std::string_view id_token) {
  HttpRequest request;
  request.method = HttpMethod::Put;
  request.url = node_url(config, path, id_token);
  request.content_type = "application/json";
  request.body = std::string(json);
  DatabaseAnswer answer = read_answer(http.perform(request), url_for_log(request.url));
  // The status, error and token_expired remain, so a failed write is still reported in full.
  answer.json.reset();  // the database echoes what was written; the caller has it already
  return answer;
}

}  // namespace platform
