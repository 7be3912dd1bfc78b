// HTTP requests on libcurl for the online services: TLS peers always checked, plain http only to
// this machine (the test servers), fixed connect and total time limits, a cap on the answer's size.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class HttpMethod { Get, Post, Put };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::string content_type;  // sent with the body; empty for none
  std::string body;
};

struct HttpResponse {
  long status = 0;  // the HTTP status; 0 when no answer came
  std::string body;
  // Why no answer came (refused address, time limit, connection, certificate, cancelled); empty
  // when one came, whatever its status.
  std::string failure;
  bool cancelled = false;  // the transfer was cut short by cancel()

  bool answered() const { return failure.empty(); }
  bool success() const { return answered() && status >= 200 && status < 300; }
};

// What one request came to, for a host that keeps a record of the calls it makes. Never the query,
// the body or the answer: they carry keys and tokens.
struct HttpExchange {
  HttpMethod method = HttpMethod::Get;
  std::string path;  // the address's path, without scheme, host, port or query
  long status = 0;   // the HTTP status; 0 when no answer came
};

// "GET", "POST", "PUT".
std::string_view method_name(HttpMethod method);

struct HttpLimits {
  static constexpr std::chrono::milliseconds kConnectTimeout{5000};
  static constexpr std::chrono::milliseconds kTotalTimeout{15000};
  static constexpr std::size_t kMaxAnswerBytes = std::size_t{4} << 20;

  std::chrono::milliseconds connect_timeout = kConnectTimeout;
  std::chrono::milliseconds total_timeout = kTotalTimeout;
  std::size_t max_answer_bytes = kMaxAnswerBytes;
};

// Why `url` may not be fetched, or nothing when it may: https to any host, http only to a
// loopback address (127.0.0.0/8, ::1, localhost); no other scheme, no user name or password in it.
std::optional<std::string> url_refusal(std::string_view url);

// Whether the address is a URL whose host is this machine's loopback (127.0.0.0/8, ::1, localhost).
bool url_is_loopback(std::string_view url);

// The address as it may appear in a log line: scheme, host, port and path. The query (API keys,
// auth tokens) and any user information are left out.
std::string url_for_log(std::string_view url);

// The path of the address alone ("/users/u1/p1.json"); empty for text that is not a URL.
std::string url_path(std::string_view url);

// Percent-encodes one path segment or query value (everything but letters, digits and "-._~").
std::string url_escape(std::string_view text);

// One connection's worth of requests, made one at a time by one thread (the online worker).
class HttpClient {
 public:
  explicit HttpClient(HttpLimits limits = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Blocks until the answer, a time limit or cancel(). Redirects are not followed, so an answer
  // never leads off to an address that url_refusal would refuse.
  HttpResponse perform(const HttpRequest& request);

  // Hears every request after it was made, refused and cut short ones too, on the thread that
  // performs it. Set it from that thread (or before the first request).
  void set_observer(std::function<void(const HttpExchange&)> observer) { observer_ = std::move(observer); }

  // Any thread: cuts the transfer under way short and fails every later one at once (shutdown).
  void cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }

  const HttpLimits& limits() const { return limits_; }

 private:
  struct Handle;
  // The transfer itself, of an address the rules allow; each client has its own.
  HttpResponse perform_once(const HttpRequest& request);

  HttpLimits limits_;
  std::function<void(const HttpExchange&)> observer_;
  std::unique_ptr<Handle> handle_;
  std::atomic<bool> cancelled_{false};
};

}  // namespace platform
