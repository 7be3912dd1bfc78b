// A local stand-in for the account and database services, on a loopback port: the e-mail /
// password sign-in, the token refresh and node reads and writes, with faults on demand.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace platform::test {

class FirebaseTestServer {
 public:
  static constexpr const char* kApiKey = "test-api-key";

  enum class Route { SignIn, Refresh, Read, Write };

  // What the next request of a route gets instead of the real answer: a status with a body, and
  // or a wait before answering.
  struct Fault {
    int status = 0;  // 0: answer as usual (after the delay)
    std::string body;
    std::chrono::milliseconds delay{0};
    bool hold = false;  // also waits until release_held(), however long that takes
    std::vector<std::pair<std::string, std::string>> headers{};  // added to the answer (Retry-After)
    // The body goes out kTrickleBytes at a time, this far apart (0: all at once).
    std::chrono::milliseconds trickle{0};
    bool cut = false;  // the connection closes in the middle of the answer's body
  };

  // The kinds of misbehaviour a real server (or one in the way) shows, each as a fault of `route`:
  // an internal error, too many requests with a Retry-After, a slow trickle, a hang (until the
  // server stops), a connection cut mid-answer, malformed JSON, a body far above what a client
  // takes, and a hostile answer (well-formed JSON meant to hurt: control characters, a huge or
  // deeply nested value, out-of-range numbers).
  struct FaultMode {
    const char* name;
    Fault fault;
  };
  static std::vector<FaultMode> fault_modes(Route route);
  static constexpr std::size_t kTrickleBytes = 8;
  static constexpr std::size_t kHugeBodyBytes = std::size_t{16} << 20;

  struct Seen {
    Route route;
    std::string path;  // decoded
    std::string auth;  // the auth token of a database call
  };

  // Starts listening on 127.0.0.1 at a free port.
  FirebaseTestServer();
  ~FirebaseTestServer();
  FirebaseTestServer(const FirebaseTestServer&) = delete;
  FirebaseTestServer& operator=(const FirebaseTestServer&) = delete;

  int port() const { return port_; }
  std::string base() const;      // http://127.0.0.1:<port>
  std::string auth_url() const;  // as the auth emulator lays it out
  std::string token_url() const;
  std::string database_url() const { return base(); }
  // The game's settings.json text that points its account and database services here, with the
  // account's e-mail and password when `email` is given (otherwise the player signs in in the game).
  std::string settings_json(std::string_view email = {}, std::string_view password = {}) const;

  void add_account(std::string email, std::string password, std::string user_id, std::string display_name);
  // Seconds the id tokens issued from now on say they are good for.
  void set_token_lifetime(int seconds);
  // Every id token issued so far is refused as expired from now on.
  void expire_id_tokens();
  // Every refresh token issued so far is refused from now on.
  void revoke_refresh_tokens();

  void fail_next(Route route, Fault fault);
  // Lets the requests held by a fault go on.
  void release_held();

  // The database's nodes by path ("users/u1/p1"), as JSON text.
  std::optional<std::string> node(const std::string& path) const;
  void set_node(const std::string& path, std::string json);

  std::vector<Seen> seen() const;
  std::size_t count(Route route) const;

 private:
  struct Account {
    std::string password;
    std::string user_id;
    std::string display_name;
  };
  struct IdToken {
    std::string user_id;
    bool expired = false;
  };
  std::optional<Fault> take_fault(Route route);
  // Waits `delay` (and, when `hold`, until released), cut short when the server stops.
  void pause(std::chrono::milliseconds delay, bool hold);
  std::string issue(const std::string& user_id, std::string* refresh_token);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable stopping_cv_;
  bool stopping_ = false;
  bool released_ = false;
  std::map<std::string, Account> accounts_;  // by e-mail
  std::map<std::string, IdToken> id_tokens_;
  std::map<std::string, std::string> refresh_tokens_;  // refresh token → user id
  std::map<std::string, std::string> nodes_;
  std::map<Route, std::deque<Fault>> faults_;
  std::vector<Seen> seen_;
  int lifetime_ = 3600;
  int issued_ = 0;
};

}  // namespace platform::test
