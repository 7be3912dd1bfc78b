// The account and cloud database service: worker-side calls, main-thread answers.
#include "platform/online/OnlineService.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"
#include "platform/online/DatabaseApi.h"
#include "platform/online/KeptSignIn.h"
#include "platform/online/Worker.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>

namespace platform {
namespace {

// An id token this close to its end is refreshed before use rather than sent to be refused.
constexpr std::chrono::seconds kRefreshMargin{60};
constexpr double kLongestTokenSeconds = 24.0 * 60.0 * 60.0;

void wipe(std::string& secret) {
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}

}  // namespace

struct OnlineService::Shared {
  std::optional<AccountUser> user;
};

// Lives on the worker's side: only jobs touch the tokens, one job at a time.
struct OnlineService::Core {
  explicit Core(OnlineConfig c) : config(std::move(c)), http(config.limits) {}

  OnlineConfig config;
  HttpClient http;
  std::string user_id;
  std::string display_name;
  std::string id_token;
  std::string refresh_token;
  std::chrono::steady_clock::time_point expires{};

  // Writes not yet sent, by node: the main thread puts them, the worker takes them (under the
  // mutex); `writes_open` counts those waiting and the one being sent.
  struct WaitingWrite {
    std::string json;
    std::function<void(const WriteAnswer&)> done;
  };
  std::mutex writes_mutex;
  std::condition_variable writes_settled;
  std::map<std::string, WaitingWrite> waiting;
  int writes_open = 0;

  Worker worker;  // last, so its thread stops before the members it uses go

  // Takes the tokens of a successful sign-in and keeps the refresh token.
  SignInAnswer adopt(AccountAnswer& answer, const std::string& kept_display_name) {
    SignInAnswer out;
    out.status = answer.status;
    out.error = answer.error;
    if (answer.status != CallStatus::Ok) return out;
    AccountTokens& t = answer.tokens;
    if (t.display_name.empty()) t.display_name = kept_display_name;
    user_id = t.user_id;
    display_name = t.display_name;
    id_token = std::move(t.id_token);
    refresh_token = std::move(t.refresh_token);
    // NOTE: token lifetimes are the server's real time, so they are measured with the steady
    // clock rather than the game clock, which pauses.
    // A lifetime that is no number, or beyond a day, is the server's mistake: taken as none at all
    // (refreshed before the next call) or as a day, never turned into a time past the clock's range.
    const double seconds = std::isfinite(t.expires_in) ? std::clamp(t.expires_in, 0.0, kLongestTokenSeconds) : 0.0;
    expires = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    keep();
    out.user = {user_id, display_name};
    return out;
  }

  void keep() {
    if (config.token_file.empty()) return;
    if (const std::optional<std::string> problem =
            write_kept_sign_in(config.token_file, {user_id, display_name, refresh_token}))
      log::error("account: the sign-in could not be kept ({}); the next start signs in with the settings again",
                 *problem);
  }

  void forget() {
    wipe(id_token);
    wipe(refresh_token);
    user_id.clear();
    display_name.clear();
    if (!config.token_file.empty() && !forget_kept_sign_in(config.token_file))
      log::error("account: the kept sign-in {} could not be removed", config.token_file.string());
  }

  // Gets a new id token with the refresh token. Returns the error, or nothing on success.
  std::optional<std::string> refresh() {
    AccountAnswer answer = refresh_sign_in(http, config, refresh_token);
    if (answer.status != CallStatus::Ok) {
      if (answer.refused) forget();
      return answer.error;
    }
    adopt(answer, display_name);
    return std::nullopt;
  }

  // An id token good for the next call, refreshing it when it is at or near its end.
  std::optional<std::string> ensure_token() {
    if (refresh_token.empty()) return std::string("not signed in to the account service");
    if (id_token.empty() || std::chrono::steady_clock::now() + kRefreshMargin >= expires) return refresh();
    return std::nullopt;
  }

  // One database call with a fresh token; a token refused as expired is refreshed once more.
  template <class Call>
  DatabaseAnswer with_token(Call&& call) {
    if (std::optional<std::string> problem = ensure_token()) {
      DatabaseAnswer failed;
      failed.status = http.cancelled() ? CallStatus::Cancelled : CallStatus::Failed;
      failed.error = *problem;
      return failed;
    }
    DatabaseAnswer answer = call(id_token);
    if (answer.token_expired) {
      if (std::optional<std::string> problem = refresh()) {
        answer.error += "; refreshing the sign-in failed too: " + *problem;
      } else {
        answer = call(id_token);
      }
    }
    return answer;
  }
};

OnlineService::OnlineService(MainThreadQueue& answers, OnlineConfig config)
    : answers_(answers),
      config_(config),
      shared_(std::make_shared<Shared>()),
      core_(std::make_unique<Core>(std::move(config))) {}

OnlineService::OnlineService(World& world, MainThreadQueue& answers, OnlineConfig config)
    : OnlineService(answers, std::move(config)) {
  world.provide<OnlineService>(this);
}

OnlineService::~OnlineService() {
  core_->http.cancel();
  core_->worker.stop();
}

bool OnlineService::can_call(const char* what) const {
  if (!config_.configured()) {
    log::error("online: {} skipped: the settings give no database address or API key", what);
    return false;
  }
  if (const std::optional<std::string> problem = config_.problem()) {
    log::error("online: {} skipped: {}", what, *problem);
    return false;
  }
  return true;
}

bool OnlineService::sign_in(std::string email, std::string password, std::function<void(const SignInAnswer&)> done) {
  if (!can_call("the account sign-in")) return false;
  Core* core = core_.get();
  MainThreadQueue* answers = &answers_;
  std::weak_ptr<Shared> weak = shared_;
  core->worker.post([core, answers, weak, email = std::move(email), password = std::move(password),
                     done = std::move(done)]() mutable {
    AccountAnswer answer = sign_in_with_password(core->http, core->config, email, password);
    wipe(password);
    post_sign_in(*answers, weak, core->adopt(answer, {}), std::move(done));
  });
  return true;
}

void OnlineService::post_sign_in(MainThreadQueue& answers, std::weak_ptr<Shared> weak, SignInAnswer out,
                                 std::function<void(const SignInAnswer&)> done) {
  answers.post([weak = std::move(weak), out = std::move(out), done = std::move(done)] {
    const std::shared_ptr<Shared> shared = weak.lock();
    if (!shared) return;
    if (out.status == CallStatus::Ok) shared->user = out.user;
    if (done) done(out);
  });
}

bool OnlineService::has_kept_sign_in() const {
  std::error_code ec;
  return !config_.token_file.empty() && std::filesystem::is_regular_file(config_.token_file, ec);
}

bool OnlineService::sign_in_kept(std::function<void(const SignInAnswer&)> done) {
  if (!can_call("the account sign-in")) return false;
  Core* core = core_.get();
  MainThreadQueue* answers = &answers_;
  std::weak_ptr<Shared> weak = shared_;
  core->worker.post([core, answers, weak, done = std::move(done)]() mutable {
    SignInAnswer out;
    KeptSignInRead kept =
        core->config.token_file.empty() ? KeptSignInRead{} : read_kept_sign_in(core->config.token_file);
    if (kept.tightened)
      log::warning("account: {} could be read by other users; it is owner-only now", core->config.token_file.string());
    if (!kept.sign_in) {
      out.error = kept.problem.empty() ? "no sign-in was kept" : kept.problem;
    } else {
      core->refresh_token = std::move(kept.sign_in->refresh_token);
      core->display_name = kept.sign_in->display_name;
      AccountAnswer answer = refresh_sign_in(core->http, core->config, core->refresh_token);
      if (answer.status != CallStatus::Ok && answer.refused) {
        core->forget();
        answer.error += "; the kept sign-in is forgotten";
      }
      out = core->adopt(answer, core->display_name);
    }
    post_sign_in(*answers, weak, std::move(out), std::move(done));
  });
  return true;
}

void OnlineService::sign_out() {
  shared_->user.reset();
  Core* core = core_.get();
  core->worker.post([core] { core->forget(); });
}

const std::optional<AccountUser>& OnlineService::current_user() const {
  return shared_->user;
}

bool OnlineService::read(std::vector<std::string> path, std::function<void(const ReadAnswer&)> done) {
  if (const std::optional<std::string> problem = database_path_problem(path)) {
    log::error("online: read of {} skipped: {}", log_quoted(database_path_text(path)), *problem);
    return false;
  }
  if (!can_call("a database read")) return false;
  Core* core = core_.get();
  MainThreadQueue* answers = &answers_;
  std::weak_ptr<Shared> weak = shared_;
  core->worker.post([core, answers, weak, path = std::move(path), done = std::move(done)]() mutable {
    DatabaseAnswer answer =
        core->with_token([&](const std::string& token) { return database_get(core->http, core->config, path, token); });
    ReadAnswer out{answer.status, std::move(answer.json), std::move(answer.error)};
    answers->post([weak, out = std::move(out), done = std::move(done)] {
      if (weak.expired()) return;
      if (done) done(out);
    });
  });
  return true;
}

bool OnlineService::write(std::vector<std::string> path, std::string json,
                          std::function<void(const WriteAnswer&)> done) {
  if (const std::optional<std::string> problem = database_path_problem(path)) {
    log::error("online: write of {} skipped: {}", log_quoted(database_path_text(path)), *problem);
    return false;
  }
  if (!can_call("a database write")) return false;
  Core* core = core_.get();
  MainThreadQueue* answers = &answers_;
  std::weak_ptr<Shared> weak = shared_;
  const std::string node = database_path_text(path);
  std::function<void(const WriteAnswer&)> replaced;
  bool fresh = false;
  {
    std::lock_guard lock(core->writes_mutex);
    auto [at, inserted] = core->waiting.try_emplace(node);
    fresh = inserted;
    if (!fresh) replaced = std::move(at->second.done);
    at->second = {std::move(json), std::move(done)};
    if (fresh) ++core->writes_open;
  }
  if (replaced) {
    answers->post([weak, replaced = std::move(replaced)] {
      if (!weak.expired()) replaced({CallStatus::Cancelled, "a newer value was given before it was sent", true});
    });
  }
  if (!fresh) return true;  // the job already posted sends the newest value
  core->worker.post([core, answers, weak, node, path = std::move(path)] {
    Core::WaitingWrite write;
    {
      std::lock_guard lock(core->writes_mutex);
      const auto at = core->waiting.find(node);
      write = std::move(at->second);
      core->waiting.erase(at);
    }
    DatabaseAnswer answer = core->with_token(
        [&](const std::string& token) { return database_put(core->http, core->config, path, write.json, token); });
    WriteAnswer out{answer.status, std::move(answer.error)};
    answers->post([weak, out = std::move(out), done = std::move(write.done)] {
      if (weak.expired()) return;
      if (done) done(out);
    });
    {
      std::lock_guard lock(core->writes_mutex);
      --core->writes_open;
    }
    core->writes_settled.notify_all();
  });
  return true;
}

bool OnlineService::finish_writes(std::chrono::milliseconds budget) {
  Core& core = *core_;
  std::unique_lock lock(core.writes_mutex);
  if (core.writes_settled.wait_for(lock, budget, [&core] { return core.writes_open == 0; })) return true;
  lock.unlock();
  cancel();
  return false;
}

void OnlineService::cancel() {
  core_->http.cancel();
}

void OnlineService::set_exchange_observer(std::function<void(const HttpExchange&)> observer) {
  Core* core = core_.get();
  MainThreadQueue* answers = &answers_;
  std::weak_ptr<Shared> weak = shared_;
  // The client belongs to the worker: the observer is set there, between two calls.
  core->worker.post([core, answers, weak, observer = std::move(observer)]() mutable {
    if (!observer) {
      core->http.set_observer({});
      return;
    }
    core->http.set_observer([answers, weak, observer](const HttpExchange& exchange) {
      answers->post([weak, observer, exchange] {
        if (!weak.expired()) observer(exchange);
      });
    });
  });
}

bool OnlineService::wait_idle(std::chrono::milliseconds timeout) {
  return core_->worker.wait_idle(timeout);
}

}  // namespace platform
