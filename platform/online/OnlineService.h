// The account and the cloud database for the game: sign-in, reading and setting nodes. Every call
// runs on the online worker thread; every answer comes back on the main thread between frames.
#pragma once

#include "platform/online/AccountApi.h"
#include "platform/online/HttpClient.h"
#include "platform/online/MainThreadQueue.h"
#include "platform/online/OnlineConfig.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class World;

struct AccountUser {
  std::string user_id;
  std::string display_name;
};

struct SignInAnswer {
  CallStatus status = CallStatus::Failed;
  AccountUser user;   // set when Ok
  std::string error;  // fit for the log
};

struct ReadAnswer {
  CallStatus status = CallStatus::Failed;
  std::optional<std::string> json;  // the node's JSON text; nothing for an empty node
  std::string error;
};

struct WriteAnswer {
  CallStatus status = CallStatus::Failed;
  std::string error;
  // Cancelled because a newer value for the same node came before this one was sent: that one
  // is sent in its place.
  bool replaced = false;
};

class OnlineService {
 public:
  // Answers go through `answers`, which must outlive this service.
  OnlineService(MainThreadQueue& answers, OnlineConfig config);
  // Also registers with the world (world().service<OnlineService>()).
  OnlineService(World& world, MainThreadQueue& answers, OnlineConfig config);
  // Cuts a transfer under way short and drops the answers still to come.
  ~OnlineService();
  OnlineService(const OnlineService&) = delete;
  OnlineService& operator=(const OnlineService&) = delete;

  // Main thread, all of what follows.

  // The settings give an API key and a database address.
  bool configured() const { return config_.configured(); }
  const OnlineConfig& config() const { return config_; }

  // Signs in with an e-mail and a password. On success the refresh token is kept in the token
  // file (owner-only) so that later starts sign in without the password, which is never stored.
  // Returns false, with an error line and no answer, when the service is not configured.
  bool sign_in(std::string email, std::string password, std::function<void(const SignInAnswer&)> done);
  // Whether an earlier sign-in was kept.
  bool has_kept_sign_in() const;
  // Signs in again with the kept refresh token. A refused token is forgotten (file removed).
  bool sign_in_kept(std::function<void(const SignInAnswer&)> done);
  // Forgets the signed-in user and the kept sign-in.
  void sign_out();

  // The signed-in user, as of the last answer handed to the main thread.
  const std::optional<AccountUser>& current_user() const;

  // Reads the node at `path` once / sets it to `json`. Each key of the path is checked against the
  // database's key rules first: a bad one means an error line, no call and no answer (false).
  bool read(std::vector<std::string> path, std::function<void(const ReadAnswer&)> done);
  // Writes wait their turn one at a time; a write of a node that has one waiting (not yet sent)
  // takes its place, and the one replaced is answered Cancelled with `replaced` set. So however
  // slow the server, no more than one value of a node waits and the last one given is the one sent.
  bool write(std::vector<std::string> path, std::string json, std::function<void(const WriteAnswer&)> done);

  // Closing: waits up to `budget` for the writes waiting or being sent, then cuts the rest short
  // (cancel). Whether every write was sent (or failed on its own) in time.
  bool finish_writes(std::chrono::milliseconds budget);

  // Cuts the call under way and every later one short; their answers come back Cancelled. The
  // host calls it when the game is closing, before the last frames.
  void cancel();

  // Hears every request the service sends (sign-ins, refreshes, reads, writes), on the main thread,
  // in the order they were made and before the call's own answer. An empty one stops the record.
  void set_exchange_observer(std::function<void(const HttpExchange&)> observer);

  // Tests: waits until the worker has nothing left to do (the answers may still be queued).
  bool wait_idle(std::chrono::milliseconds timeout);

 private:
  struct Core;  // worker-side state: HTTP client, tokens
  struct Shared;
  bool can_call(const char* what) const;
  // Hands a sign-in's answer to the main thread: the user is kept when it succeeded, then `done`
  // hears it; nothing happens once the service is gone.
  static void post_sign_in(MainThreadQueue& answers, std::weak_ptr<Shared> weak, SignInAnswer out,
                           std::function<void(const SignInAnswer&)> done);

  MainThreadQueue& answers_;
  OnlineConfig config_;
  std::shared_ptr<Shared> shared_;  // main-thread state that late answers reach while it lives
  std::unique_ptr<Core> core_;
};

}  // namespace platform
