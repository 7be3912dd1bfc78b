// The local account and database stand-in on cpp-httplib.
#include "tests/online/FirebaseTestServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace platform::test {
namespace {

constexpr const char* kAuthPrefix = "/identitytoolkit.googleapis.com";
constexpr const char* kTokenPrefix = "/securetoken.googleapis.com";

void reply_error(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  res.set_content(nlohmann::json{{"error", {{"code", status}, {"message", message}}}}.dump(), "application/json");
}

void reply_database_error(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  res.set_content(nlohmann::json{{"error", message}}.dump(), "application/json");
}

}  // namespace

// Handlers are registered before the port is bound, and the constructor returns only when the
// server is running, so a test can connect at once and base() has its port.
FirebaseTestServer::FirebaseTestServer() : server_(std::make_unique<httplib::Server>()) {
  httplib::Server& s = *server_;
  s.set_keep_alive_max_count(1);  // one request a connection, so stopping never waits on an idle one

  // Applies a queued fault; true when it answered the request itself.
  const auto faulted = [this](Route route, httplib::Response& res) {
    // A fault is used up by the request that takes it. With status 0 it only delays or holds: this
    // returns false and the route goes on to its normal answer.
    const std::optional<Fault> fault = take_fault(route);
    if (!fault) return false;
    pause(fault->delay, fault->hold);
    if (fault->status == 0) return false;
    res.status = fault->status;
    for (const auto& [name, value] : fault->headers) res.set_header(name, value);
    if (fault->trickle.count() == 0 && !fault->cut) {
      res.set_content(fault->body, "application/json");
      return true;
    }
    // Streamed: a few bytes at a time, or cut off half-way.
    auto body = std::make_shared<std::string>(fault->body);
    res.set_chunked_content_provider("application/json", [this, body, trickle = fault->trickle, cut = fault->cut](
                                                             std::size_t offset, httplib::DataSink& sink) {
      // For the 4100-byte body of the cut mode, the first call writes 2050 bytes and the second,
      // at offset 2050, returns false, so the chunked answer never gets its end.
      if (cut && offset >= body->size() / 2) return false;  // the connection closes
      if (offset >= body->size()) {
        sink.done();
        return true;
      }
      const std::size_t n = trickle.count() > 0 ? std::min(kTrickleBytes, body->size() - offset) : body->size() / 2;
      if (!sink.write(body->data() + offset, n)) return false;
      pause(trickle, false);
      // Returning false when stopping ends a slow answer early, so that stopping the server need
      // not wait for the rest of it.
      std::lock_guard lock(mutex_);
      return !stopping_;
    });
    return true;
  };

  s.Post(std::string(kAuthPrefix) + "/v1/accounts:signInWithPassword",
         [this, faulted](const httplib::Request& req, httplib::Response& res) {
           {
             // Recorded before the fault check, so seen() and count() include requests that are
             // answered with a fault. The lock ends with this block because faulted() takes mutex_
             // itself.
             std::lock_guard lock(mutex_);
             seen_.push_back({Route::SignIn, req.path, {}});
           }
           if (faulted(Route::SignIn, res)) return;
           if (req.get_param_value("key") != kApiKey) return reply_error(res, 400, "API_KEY_INVALID");
           const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
           if (!body.is_object() || !body.contains("email") || !body.contains("password"))
             return reply_error(res, 400, "INVALID_EMAIL");
           // Held to the end of the handler: issue() changes the token maps and takes no lock of
           // its own.
           std::lock_guard lock(mutex_);
           const auto it = accounts_.find(body["email"].get<std::string>());
           if (it == accounts_.end()) return reply_error(res, 400, "EMAIL_NOT_FOUND");
           if (it->second.password != body["password"].get<std::string>())
             return reply_error(res, 400, "INVALID_PASSWORD");
           std::string refresh;
           const std::string id = issue(it->second.user_id, &refresh);
           res.set_content(nlohmann::json{{"kind", "identitytoolkit#VerifyPasswordResponse"},
                                          {"localId", it->second.user_id},
                                          {"email", it->first},
                                          {"displayName", it->second.display_name},
                                          {"idToken", id},
                                          {"registered", true},
                                          {"refreshToken", refresh},
                                          {"expiresIn", std::to_string(lifetime_)}}
                               .dump(),
                           "application/json");
         });

  // The refresh token presented is not removed, so it and the new one both work until
  // revoke_refresh_tokens().
  s.Post(std::string(kTokenPrefix) + "/v1/token", [this, faulted](const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard lock(mutex_);
      seen_.push_back({Route::Refresh, req.path, {}});
    }
    if (faulted(Route::Refresh, res)) return;
    if (req.get_param_value("key") != kApiKey) return reply_error(res, 400, "API_KEY_INVALID");
    if (req.get_param_value("grant_type") != "refresh_token") return reply_error(res, 400, "INVALID_GRANT_TYPE");
    std::lock_guard lock(mutex_);
    const auto it = refresh_tokens_.find(req.get_param_value("refresh_token"));
    if (it == refresh_tokens_.end()) return reply_error(res, 400, "INVALID_REFRESH_TOKEN");
    const std::string user_id = it->second;
    std::string refresh;
    const std::string id = issue(user_id, &refresh);
    res.set_content(nlohmann::json{{"expires_in", std::to_string(lifetime_)},
                                   {"token_type", "Bearer"},
                                   {"refresh_token", refresh},
                                   {"id_token", id},
                                   {"user_id", user_id},
                                   {"project_id", "zadarevu-test"}}
                        .dump(),
                    "application/json");
  });

  // Checks the auth token and the rules of services/database.rules.json: a signed-in user reads
  // and writes only under users/<their own user id>.
  const auto allowed = [this](const httplib::Request& req, httplib::Response& res, Route route) {
    // Recorded with its token before any check, so refused requests are in seen() too. An unknown
    // token and another user's id get the same answer; an expired token has its own message.
    const std::string token = req.get_param_value("auth");
    std::lock_guard lock(mutex_);
    seen_.push_back({route, req.path, token});
    const auto it = id_tokens_.find(token);
    if (it == id_tokens_.end()) {
      reply_database_error(res, 401, "Permission denied");
      return false;
    }
    if (it->second.expired) {
      reply_database_error(res, 401, "Auth token is expired");
      return false;
    }
    // The first group of node_pattern: /users/uid-zada/p1.json gives uid-zada, which must be the
    // user the token was issued to.
    if (req.matches[1].str() != it->second.user_id) {
      reply_database_error(res, 401, "Permission denied");
      return false;
    }
    return true;
  };
  // Exactly two path parts match, and .json is left out of the groups, so the key for nodes_ is
  // users/uid-zada/p1, the form node() and set_node() use.
  const std::string node_pattern = R"(/users/([^/]+)/([^/]+)\.json)";

  // Permission comes first here, so a refused request leaves a queued fault for the next one.
  s.Get(node_pattern, [this, faulted, allowed](const httplib::Request& req, httplib::Response& res) {
    if (!allowed(req, res, Route::Read)) return;
    if (faulted(Route::Read, res)) return;
    std::lock_guard lock(mutex_);
    const auto it = nodes_.find(fmt::format("users/{}/{}", req.matches[1].str(), req.matches[2].str()));
    // A node that was never written reads as JSON null with a normal status, not as an error.
    res.set_content(it == nodes_.end() ? std::string("null") : it->second, "application/json");
  });

  // A fault that answers returns before the body is stored, so nodes_ keeps its old value.
  s.Put(node_pattern, [this, faulted, allowed](const httplib::Request& req, httplib::Response& res) {
    if (!allowed(req, res, Route::Write)) return;
    if (faulted(Route::Write, res)) return;
    const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    if (body.is_discarded())
      return reply_database_error(res, 400, "Invalid data; couldn't parse JSON object, array, or value.");
    std::lock_guard lock(mutex_);
    nodes_[fmt::format("users/{}/{}", req.matches[1].str(), req.matches[2].str())] = req.body;
    res.set_content(req.body, "application/json");
  });

  // Bound here rather than on the thread, so port_ is set before anything reads it.
  port_ = s.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// stopping_ is set and announced first, as a handler waiting in pause() would otherwise hold up
// the join.
FirebaseTestServer::~FirebaseTestServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopping_cv_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::vector<FirebaseTestServer::FaultMode> FirebaseTestServer::fault_modes(Route route) {
  // Each route's hostile answer is one a client could not have asked for: on a sign-in a user id
  // and name with control characters and path parts, and a token lifetime out of range; on a read
  // a copy whose every value is out of range and whose records run deep; on a write an echo ten
  // thousand arrays deep.
  std::string hostile;
  switch (route) {
    // Sign-in answers with camel-case names and refresh with snake-case ones, so one body carries
    // both sets.
    case Route::SignIn:
    case Route::Refresh:
      hostile = nlohmann::json{{"localId", "../../uid\n\x1b[31m"},
                               {"user_id", "../../uid\n\x1b[31m"},
                               {"displayName", std::string(100000, '\n')},
                               {"idToken", "id-hostile"},
                               {"id_token", "id-hostile"},
                               {"refreshToken", "refresh-hostile"},
                               {"refresh_token", "refresh-hostile"},
                               {"expiresIn", "-99999999999999999999"},
                               {"expires_in", "-99999999999999999999"}}
                    .dump();
      break;
    case Route::Read: {
      std::string records;
      for (int i = 0; i < 20000; ++i) records += fmt::format("{}{{\"id\":{},\"stars\":2147483647}}", i ? "," : "", i);
      hostile = fmt::format(
          R"({{"totalMedals":-2147483648,"availableHints":1e308,"levelProps":[{}],"adFree":"\u0000","currentLevelID":{}{}{}}})",
          records, std::string(5000, '['), 1, std::string(5000, ']'));
      break;
    }
    case Route::Write:
      hostile = std::string(10000, '[') + std::string(10000, ']');
      break;
  }
  const std::string malformed = R"({"idToken": "id-x", "levelProps": [{"id": 0,)";
  // Fault is filled by position: status, body, delay, hold, headers, trickle, cut. The trickle and
  // cut modes send the same text, 4096 spaces and null, which is valid JSON when complete; cut
  // stops before null is reached. The hang has status 0, so once released it gives the normal
  // answer.
  return {
      {"internal error", {500, R"({"error":"Internal error"})", {}}},
      {"too many requests", {429, R"({"error":"Too many requests"})", {}, false, {{"Retry-After", "120"}}}},
      {"slow trickle", {200, std::string(4096, ' ') + "null", {}, false, {}, std::chrono::milliseconds(50)}},
      {"hang", {0, "", {}, true}},
      {"cut mid-answer", {200, std::string(4096, ' ') + "null", {}, false, {}, {}, true}},
      {"malformed JSON", {200, malformed, {}}},
      {"huge body", {200, "[" + std::string(kHugeBodyBytes, ' ') + "]", {}}},
      {"hostile answer", {200, hostile, {}}},
  };
}

std::string FirebaseTestServer::base() const {
  return fmt::format("http://127.0.0.1:{}", port_);
}
std::string FirebaseTestServer::auth_url() const {
  return base() + kAuthPrefix;
}
std::string FirebaseTestServer::token_url() const {
  return base() + kTokenPrefix;
}
// Without an email the account part carries only the two URLs, so no sign-in details reach the
// game.
std::string FirebaseTestServer::settings_json(std::string_view email, std::string_view password) const {
  nlohmann::json account = {{"authUrl", auth_url()}, {"tokenUrl", token_url()}};
  if (!email.empty()) {
    account["email"] = email;
    account["password"] = password;
  }
  const nlohmann::json settings = {{"database", {{"url", database_url()}, {"apiKey", kApiKey}}}, {"account", account}};
  return settings.dump();
}

void FirebaseTestServer::add_account(std::string email, std::string password, std::string user_id,
                                     std::string display_name) {
  std::lock_guard lock(mutex_);
  accounts_[std::move(email)] = {std::move(password), std::move(user_id), std::move(display_name)};
}

// Changes only the number reported with tokens issued from now on; no clock ends a token here,
// expire_id_tokens() does.
void FirebaseTestServer::set_token_lifetime(int seconds) {
  std::lock_guard lock(mutex_);
  lifetime_ = seconds;
}

// Marks the tokens instead of erasing them, so the node routes can tell an expired one from an
// unknown one. Tokens issued later start valid.
void FirebaseTestServer::expire_id_tokens() {
  std::lock_guard lock(mutex_);
  for (auto& [token, info] : id_tokens_) info.expired = true;
}

void FirebaseTestServer::revoke_refresh_tokens() {
  std::lock_guard lock(mutex_);
  refresh_tokens_.clear();
}

// Faults on a route queue up and are used in order, one a request.
void FirebaseTestServer::fail_next(Route route, Fault fault) {
  std::lock_guard lock(mutex_);
  faults_[route].push_back(std::move(fault));
}

std::optional<std::string> FirebaseTestServer::node(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto it = nodes_.find(path);
  return it == nodes_.end() ? std::nullopt : std::optional(it->second);
}

void FirebaseTestServer::set_node(const std::string& path, std::string json) {
  std::lock_guard lock(mutex_);
  nodes_[path] = std::move(json);
}

std::vector<FirebaseTestServer::Seen> FirebaseTestServer::seen() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

std::size_t FirebaseTestServer::count(Route route) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const Seen& s : seen_) n += s.route == route ? 1 : 0;
  return n;
}

std::optional<FirebaseTestServer::Fault> FirebaseTestServer::take_fault(Route route) {
  std::lock_guard lock(mutex_);
  std::deque<Fault>& queue = faults_[route];
  if (queue.empty()) return std::nullopt;
  Fault fault = std::move(queue.front());
  queue.pop_front();
  return fault;
}

// The delay runs first, then the hold. Both release mutex_ while waiting, so other requests and
// the test go on; stopping_ ends either, released_ only the hold.
void FirebaseTestServer::pause(std::chrono::milliseconds delay, bool hold) {
  std::unique_lock lock(mutex_);
  if (delay.count() > 0) stopping_cv_.wait_for(lock, delay, [this] { return stopping_; });
  if (hold) stopping_cv_.wait(lock, [this] { return stopping_ || released_; });
}

void FirebaseTestServer::release_held() {
  {
    std::lock_guard lock(mutex_);
    // The flag stays set after this call, so later holds pass straight through as well.
    released_ = true;
  }
  stopping_cv_.notify_all();
}

// The caller must hold mutex_, as both handlers do. The counter makes each pair new even for the
// same user: with issued_ at 2, user uid-zada gets id-uid-zada-3 and refresh-uid-zada-3. Earlier
// tokens are left in place.
std::string FirebaseTestServer::issue(const std::string& user_id, std::string* refresh_token) {
  ++issued_;
  const std::string id = fmt::format("id-{}-{}", user_id, issued_);
  id_tokens_[id] = {user_id, false};
  *refresh_token = fmt::format("refresh-{}-{}", user_id, issued_);
  refresh_tokens_[*refresh_token] = user_id;
  return id;
}

}  // namespace platform::test
