// Web address checks and the launch: xdg-open on the desktop, a new tab in the browser build.
#include "platform/device/WebPage.h"

#include "platform/device/Log.h"
#include "platform/device/LogText.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#endif

#include <cctype>
#include <cstring>
#include <vector>

#ifndef __EMSCRIPTEN__
// POSIX leaves this declaration to the program; passing it to posix_spawnp gives the child our own
// environment.
extern char** environ;
#endif

namespace platform {
namespace {

bool allowed_in_url(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (std::isalnum(c)) return true;
  // strchr also finds the string's closing zero, so without the second test a zero byte would
  // count as allowed.
  return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

bool is_hex(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Takes the part between "://" and the path and returns the first problem found, or nothing when
// host and port are acceptable. The port view keeps its colon until the end, so "host:" with an
// empty port is told apart from plain "host".
std::optional<std::string> host_problem(std::string_view authority) {
  if (authority.find('@') != std::string_view::npos) return "addresses with a user name are not opened";
  std::string_view host = authority;
  std::string_view port;
  if (!host.empty() && host.front() == '[') {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos) return "an unclosed bracket in the host";
    for (char c : host.substr(1, close - 1))
      if (!is_hex(c) && c != ':' && c != '.') return "a malformed IPv6 host";
    // For "[::1]:80" the bracket closes at index 4, so the port becomes ":80" and the host
    // "[::1]".
    port = host.substr(close + 1);
    host = host.substr(0, close + 1);
    if (!port.empty() && port.front() != ':') return "text after the IPv6 host";
  } else {
    // A second colon lands in the port, where the digit test refuses it.
    const std::size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
      port = host.substr(colon);
      host = host.substr(0, colon);
    }
    for (char c : host)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.')
        return "a character not allowed in a host";
  }
  if (host.empty() || host == "[]") return "no host";
  if (!port.empty()) {
    port.remove_prefix(1);
    // At most five digits keep the value at 99999 or below, so it cannot overflow before the range
    // test.
    if (port.empty() || port.size() > 5) return "a malformed port";
    long value = 0;
    for (char c : port) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return "a malformed port";
      value = value * 10 + (c - '0');
    }
    if (value == 0 || value > 65535) return "a port out of range";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> web_address_problem(std::string_view url) {
  if (url.empty()) return "an empty address";
  if (url.size() > kMaxUrlLength) return "an address longer than " + std::to_string(kMaxUrlLength) + " bytes";
  for (std::size_t i = 0; i < url.size(); ++i) {
    if (!allowed_in_url(url[i])) return "a character that must be percent-encoded";
    // The length is tested first, so a "%4" at the end is refused without reading past it.
    if (url[i] == '%' && (i + 2 >= url.size() || !is_hex(url[i + 1]) || !is_hex(url[i + 2])))
      return "a malformed percent escape";
  }
  const std::size_t scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) return "not an absolute http or https address";
  const std::string scheme = lower(url.substr(0, scheme_end));
  if (scheme != "http" && scheme != "https") return "only http and https pages are opened";
  const std::string_view rest = url.substr(scheme_end + 3);
  return host_problem(rest.substr(0, rest.find_first_of("/?#")));
}

#ifdef __EMSCRIPTEN__
namespace {
// With noopener, window.open returns null even when the tab opens, so there is no result to pass
// back.
EM_JS(void, zr_open_tab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
}  // namespace

bool open_in_new_tab(const std::string& url) {
  zr_open_tab(url.c_str());
  return true;
}
#else
std::optional<pid_t> spawn_xdg_open(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp searches PATH and returns the error number instead of setting errno, so strerror
  // is given that value. Nothing here waits for the child; its id is what a caller needs to reap
  // it.
  const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (failed != 0) {
    log::error("cannot start xdg-open for the web page {}: {}; the page is not opened", log_quoted(url),
               std::strerror(failed));
    return std::nullopt;
  }
  return pid;
}

#endif

}  // namespace platform
