// What every HTTP client shares: which addresses the game may contact, how they are logged and
// escaped, and the observer that hears each request.
#include "platform/online/HttpClient.h"
#include "platform/online/UrlParts.h"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <cctype>

namespace platform {
namespace {

// Decides which addresses the game may contact and wraps each client's transfer in that rule.
// HttpClient::perform() first checks for cancellation, then asks url_refusal(), and passes the
// request to the client's perform_once() when neither objects; whichever way it goes, the observer
// then hears the method, path and status. The rules work on the parts from parse_url(), so they
// hold no parsing of their own.
bool is_loopback_host(const std::string& host) {
  if (host == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    in6_addr v6{};
    // inet_pton takes no brackets, so "[::1]" is tested as "::1".
    const std::string inner = host.substr(1, host.size() - 2);
    return inet_pton(AF_INET6, inner.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
  }
  return false;
}

}  // namespace

std::optional<std::string> url_refusal(std::string_view url) {
  const std::optional<UrlParts> parts = parse_url(url);
  if (!parts) return std::string("the address is not a URL");
  if (parts->has_user) return std::string("the address carries a user name or password");
  if (parts->scheme == "https") return std::nullopt;
  if (parts->scheme == "http") {
    if (is_loopback_host(parts->host)) return std::nullopt;
    return std::string("plain http is allowed only to this machine; use https");
  }
  return fmt::format("the scheme \"{}\" is not http or https", parts->scheme);
}

bool url_is_loopback(std::string_view url) {
  const std::optional<UrlParts> parts = parse_url(url);
  return parts && is_loopback_host(parts->host);
}

std::string url_for_log(std::string_view url) {
  const std::optional<UrlParts> parts = parse_url(url);
  if (!parts) return "(an address that is not a URL)";
  // Put together from the parts, not the raw text, because a user name or password is known there
  // only as the flag has_user.
  std::string out = parts->scheme + "://" + parts->host;
  if (!parts->port.empty()) out += ":" + parts->port;
  return out + parts->path;
}

std::string url_path(std::string_view url) {
  const std::optional<UrlParts> parts = parse_url(url);
  return parts ? parts->path : std::string();
}

std::string_view method_name(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get:
      return "GET";
    case HttpMethod::Post:
      return "POST";
    case HttpMethod::Put:
      return "PUT";
  }
  return "?";
}

std::string url_escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // A byte above 127 may be negative as a char, which std::isalnum does not accept and which
    // would index kHex out of range.
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      // High four bits first: a slash, 0x2F, becomes %2F. Slashes are escaped too, so pass a
      // single path key or value, not a whole address.
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

// Cancelled and refused requests never reach the client's own transfer.
HttpResponse HttpClient::perform(const HttpRequest& request) {
  HttpResponse response;
  if (cancelled_) {
    response.failure = "cancelled: the game is closing";
    response.cancelled = true;
  } else if (const std::optional<std::string> refusal = url_refusal(request.url)) {
    response.failure = fmt::format("refused to contact {}: {}", url_for_log(request.url), *refusal);
  } else {
    response = perform_once(request);
  }
  // Cancelled and refused requests are reported as well, with status 0.
  if (observer_) observer_({request.method, url_path(request.url), response.answered() ? response.status : 0});
  return response;
}

}  // namespace platform
