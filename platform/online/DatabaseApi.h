// The realtime database's REST calls: read a node once and set a node, at a path of checked keys,
// with the signed-in user's id token. Blocking: the online worker makes them.
#pragma once

#include "platform/online/AccountApi.h"
#include "platform/online/HttpClient.h"
#include "platform/online/OnlineConfig.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The database's rules for a key: 1 to 768 bytes of UTF-8, none of . $ # [ ] / and no control
// characters. Why `key` breaks them, or nothing when it is fit for a path.
std::optional<std::string> database_key_problem(std::string_view key);

// The first key of `path` that breaks the rules, with its place, e.g. "key 2 ("a/b"): holds '/'".
std::optional<std::string> database_path_problem(const std::vector<std::string>& path);

// "users/abc/p1", for the log.
std::string database_path_text(const std::vector<std::string>& path);

struct DatabaseAnswer {
  CallStatus status = CallStatus::Failed;
  // The node's JSON text as the database gave it; nothing for an empty node (the text "null").
  std::optional<std::string> json;
  std::string error;           // fit for the log; never holds a token or the key
  bool token_expired = false;  // the id token was too old: refresh it and try once more
};

// `path` must have passed database_path_problem.
DatabaseAnswer database_get(HttpClient& http, const OnlineConfig& config, const std::vector<std::string>& path,
                            std::string_view id_token);
DatabaseAnswer database_put(HttpClient& http, const OnlineConfig& config, const std::vector<std::string>& path,
                            std::string_view json, std::string_view id_token);

}  // namespace platform
