// HTTP requests on libcurl: the only file of the game that includes curl.
#include "platform/online/HttpClient.h"
#include "platform/online/UrlParts.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <cctype>
#include <mutex>

namespace platform {
namespace {

// Splits addresses into parts and runs blocking HTTP transfers, one at a time, on a curl handle
// that is kept between requests. For each request perform_once() resets the handle, sets its
// options anew and passes a Transfer to the two callbacks, which collect the body and watch the
// cancel flag. A transfer that breaks off becomes a sentence in the response's failure text, while
// an answer with an error status still counts as answered.
void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// An absent part and a failed lookup both give an empty string. The text is copied because curl
// allocated it and must free it itself.
std::string url_part(CURLU* url, CURLUPart part) {
  char* value = nullptr;
  if (curl_url_get(url, part, &value, 0) != CURLUE_OK || !value) return {};
  std::string out(value);
  curl_free(value);
  return out;
}

// Whole seconds read as seconds, the rest as milliseconds: 15000 gives "15 s", 1500 gives "1500
// ms".
std::string seconds_text(std::chrono::milliseconds ms) {
  return ms.count() % 1000 == 0 ? fmt::format("{} s", ms.count() / 1000) : fmt::format("{} ms", ms.count());
}

// Lives on the stack of perform_once(), so its pointers are good only while that transfer runs.
struct Transfer {
  HttpResponse* response = nullptr;
  std::size_t limit = 0;
  bool too_large = false;
  const std::atomic<bool>* cancelled = nullptr;
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Checked before appending, so the body never grows past the limit; a body of exactly the limit
  // is accepted.
  if (transfer->response->body.size() + bytes > transfer->limit) {
    // Curl reports a short return only as a write error, so this flag is what lets perform_once()
    // name the size as the cause.
    transfer->too_large = true;
    return 0;  // aborts the transfer
  }
  transfer->response->body.append(data, bytes);
  return bytes;
}

// A nonzero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK. The flag is atomic,
// so cancel() can set it from another thread.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* transfer = static_cast<Transfer*>(user);
  return transfer->cancelled->load() ? 1 : 0;
}

}  // namespace

std::optional<UrlParts> parse_url(std::string_view text) {
  global_init();
  CURLU* url = curl_url();
  if (!url) return std::nullopt;
  // Curl needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  std::optional<UrlParts> parts;
  if (curl_url_set(url, CURLUPART_URL, copy.c_str(), 0) == CURLUE_OK) {
    parts = UrlParts{};
    parts->scheme = url_part(url, CURLUPART_SCHEME);
    parts->host = url_part(url, CURLUPART_HOST);
    // Stays empty unless the address names a port itself; the scheme's default is not filled in.
    parts->port = url_part(url, CURLUPART_PORT);
    parts->path = url_part(url, CURLUPART_PATH);
    parts->has_user = !url_part(url, CURLUPART_USER).empty() || !url_part(url, CURLUPART_PASSWORD).empty();
    for (char& c : parts->scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : parts->host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  curl_url_cleanup(url);
  return parts;
}

struct HttpClient::Handle {
  CURL* curl = nullptr;
  ~Handle() {
    if (curl) curl_easy_cleanup(curl);
  }
};

HttpClient::HttpClient(HttpLimits limits) : limits_(limits), handle_(std::make_unique<Handle>()) {
  // Must come before curl_easy_init(), which would otherwise do the global setup itself, without
  // the once_flag.
  global_init();
  handle_->curl = curl_easy_init();
}

// Defined here because Handle is an incomplete type in the header and unique_ptr needs its
// destructor.
HttpClient::~HttpClient() = default;

HttpResponse HttpClient::perform_once(const HttpRequest& request) {
  HttpResponse response;
  const std::string where = url_for_log(request.url);
  CURL* curl = handle_->curl;
  if (!curl) {
    response.failure = "the HTTP library could not start";
    return response;
  }
  // Also clears the previous request's options, such as the "PUT" method name, which would
  // otherwise carry over.
  curl_easy_reset(curl);  // keeps the open connection for the next request to the same host

  Transfer transfer{&response, limits_.max_answer_bytes, false, &cancelled_};
  char error_text[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 demands that the certificate is issued for the host name being called.
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for its time limits, which is needed when transfers run on a
  // worker thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connect_timeout.count()));
  // Covers the whole transfer, connecting included.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.total_timeout.count()));
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "zadarevu");

  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip before a body
  if (!request.content_type.empty())
    headers = curl_slist_append(headers, ("Content-Type: " + request.content_type).c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  switch (request.method) {
    case HttpMethod::Get:
      curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
      break;
    case HttpMethod::Post:
    case HttpMethod::Put:
      // A PUT is sent as a POST with the method name replaced, so both share the body options
      // below.
      if (request.method == HttpMethod::Put) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
      // Curl does not copy the body, so the request must outlive the transfer. The explicit size
      // lets it contain zero bytes.
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      break;
  }

  const CURLcode code = curl_easy_perform(curl);
  curl_slist_free_all(headers);
  if (code == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
  }
  // Drops whatever part of the body had arrived, so a failed response never carries half an
  // answer.
  response.body.clear();
  if (transfer.too_large) {
    response.failure = fmt::format("the answer of {} was larger than {} bytes", where, limits_.max_answer_bytes);
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    response.failure = "cancelled: the game is closing";
    response.cancelled = true;
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    // The connect time stays 0 if no connection was made, which tells a silent server from an
    // unreachable one. With the default limits the texts say 15 s and 5 s.
    curl_off_t connected = 0;
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected);
    response.failure = connected > 0
                           ? fmt::format("no answer from {} within {}", where, seconds_text(limits_.total_timeout))
                           : fmt::format("no connection to {} within {}", where, seconds_text(limits_.connect_timeout));
  } else {
    response.failure =
        fmt::format("{} could not be reached: {}", where, error_text[0] ? error_text : curl_easy_strerror(code));
  }
  return response;
}

}  // namespace platform
