// An address split into the parts the request rules look at. Each HTTP client brings its own
// parser (libcurl's on the desktop, the browser's URL class in a page); the rules are shared.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct UrlParts {
  std::string scheme;  // lower case
  std::string host;    // lower case; an IPv6 address in brackets
  std::string port;    // empty when the address names none
  std::string path;
  bool has_user = false;  // a user name or password is in the address
};

// Nothing when `text` is not an absolute URL.
std::optional<UrlParts> parse_url(std::string_view text);

}  // namespace platform
