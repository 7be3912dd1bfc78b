// HTTP in the browser build: addresses are read by the browser's own URL parser.
// NOTE: no request leaves the page. The online layer waits for each answer on its worker thread,
// and a page has only the one thread that must never wait; until the services take answers
// asynchronously the browser build plays offline, and every call fails with that reason.
#include "platform/online/HttpClient.h"
#include "platform/online/UrlParts.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <cstdlib>
#include <sstream>

namespace platform {
namespace {

// clang-format off
// The parts as lines (scheme, host, port, path, user flag), in memory the caller frees; null when
// the text is not an absolute URL.
EM_JS(char*, zr_url_parts, (const char* text), {
  let url;
  try {
    url = new URL(UTF8ToString(text));
  } catch (e) {
    return 0;
  }
  const lines = [url.protocol.slice(0, -1), url.hostname, url.port, url.pathname,
                 (url.username || url.password) ? '1' : '0'].join('\n');
  const size = lengthBytesUTF8(lines) + 1;
  const out = _malloc(size);
  stringToUTF8(lines, out, size);
  return out;
});
// clang-format on

}  // namespace

std::optional<UrlParts> parse_url(std::string_view text) {
  char* lines = zr_url_parts(std::string(text).c_str());
  if (!lines) return std::nullopt;
  std::istringstream in(lines);
  std::free(lines);
  UrlParts parts;
  std::string user;
  std::getline(in, parts.scheme);
  std::getline(in, parts.host);
  std::getline(in, parts.port);
  std::getline(in, parts.path);
  std::getline(in, user);
  parts.has_user = user == "1";
  return parts;
}

struct HttpClient::Handle {};

HttpClient::HttpClient(HttpLimits limits) : limits_(limits), handle_(std::make_unique<Handle>()) {}

HttpClient::~HttpClient() = default;

HttpResponse HttpClient::perform_once(const HttpRequest& request) {
  HttpResponse response;
  response.failure = fmt::format("{} was not contacted: the browser build plays offline", url_for_log(request.url));
  return response;
}

}  // namespace platform
