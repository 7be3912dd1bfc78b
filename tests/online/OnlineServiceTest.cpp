// The account and database service against the local test server: sign-in, the kept sign-in,
// reads and writes, expired tokens, every kind of failure, key checks and main-thread answers.
#include "platform/device/Log.h"
#include "platform/online/OnlineService.h"
#include "tests/online/FirebaseTestServer.h"
#include "tests/online/OnlineTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

using namespace platform;
using platform::test::FirebaseTestServer;
using Route = FirebaseTestServer::Route;

namespace {

constexpr const char* kEmail = "zada@example.com";
constexpr const char* kPassword = "correct horse battery";
constexpr const char* kUser = "uid-zada";

class OnlineServiceTest : public ::testing::Test {
 protected:
  OnlineServiceTest() {
    log::set_stderr(false);
    server.add_account(kEmail, kPassword, kUser, "Zada");
    server.add_account("revu@example.com", "other", "uid-revu", "Revu");
  }
  ~OnlineServiceTest() override { log::set_stderr(true); }

  OnlineConfig config() const {
    OnlineConfig c;
    c.api_key = FirebaseTestServer::kApiKey;
    c.auth_url = server.auth_url();
    c.token_url = server.token_url();
    c.database_url = server.database_url();
    c.token_file = folder.path() / "account.json";
    c.limits.connect_timeout = std::chrono::milliseconds(1000);
    c.limits.total_timeout = std::chrono::milliseconds(2000);
    return c;
  }

  std::unique_ptr<OnlineService> make(OnlineConfig c) { return std::make_unique<OnlineService>(world, queue, c); }
  std::unique_ptr<OnlineService> make() { return make(config()); }

  SignInAnswer sign_in(OnlineService& online, const std::string& email = kEmail,
                       const std::string& password = kPassword) {
    std::optional<SignInAnswer> answer;
    EXPECT_TRUE(online.sign_in(email, password, [&](const SignInAnswer& a) { answer = a; }));
    EXPECT_TRUE(test::run_frames_until(world, [&] { return answer.has_value(); }));
    return answer.value_or(SignInAnswer{});
  }

  ReadAnswer read(OnlineService& online, std::vector<std::string> path) {
    std::optional<ReadAnswer> answer;
    EXPECT_TRUE(online.read(std::move(path), [&](const ReadAnswer& a) { answer = a; }));
    EXPECT_TRUE(test::run_frames_until(world, [&] { return answer.has_value(); }));
    return answer.value_or(ReadAnswer{});
  }

  WriteAnswer write(OnlineService& online, std::vector<std::string> path, std::string json) {
    std::optional<WriteAnswer> answer;
    EXPECT_TRUE(online.write(std::move(path), std::move(json), [&](const WriteAnswer& a) { answer = a; }));
    EXPECT_TRUE(test::run_frames_until(world, [&] { return answer.has_value(); }));
    return answer.value_or(WriteAnswer{});
  }

  std::string file_text(const std::filesystem::path& file) const {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // No line of the log holds a secret.
  void expect_no_secret_logged() const {
    for (const LogLine& line : captured.lines()) {
      EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find(FirebaseTestServer::kApiKey), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find("refresh-"), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find("id-uid"), std::string::npos) << line.text;
    }
  }

  LogCapture captured;
  test::ScratchFolder folder;
  FirebaseTestServer server;
  World world;
  MainThreadQueue queue{world};
};

TEST_F(OnlineServiceTest, PasswordSignInKeepsTheRefreshTokenOwnerOnlyAndNeverThePassword) {
  auto online = make();
  const SignInAnswer answer = sign_in(*online);
  ASSERT_EQ(answer.status, CallStatus::Ok) << answer.error;
  EXPECT_EQ(answer.user.user_id, kUser);
  EXPECT_EQ(answer.user.display_name, "Zada");
  ASSERT_TRUE(online->current_user());
  EXPECT_EQ(online->current_user()->user_id, kUser);

  const std::filesystem::path file = folder.path() / "account.json";
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string kept = file_text(file);
  EXPECT_NE(kept.find("refresh-uid-zada"), std::string::npos);
  EXPECT_EQ(kept.find(kPassword), std::string::npos);
  EXPECT_EQ(kept.find(kEmail), std::string::npos);
  expect_no_secret_logged();
}

TEST_F(OnlineServiceTest, RefusedSignInsSayWhyAndKeepNothing) {
  struct Case {
    const char* email;
    const char* password;
    const char* code;
  } cases[] = {{kEmail, "wrong", "INVALID_PASSWORD"}, {"nobody@example.com", kPassword, "EMAIL_NOT_FOUND"}};
  for (const Case& c : cases) {
    auto online = make();
    const SignInAnswer answer = sign_in(*online, c.email, c.password);
    EXPECT_EQ(answer.status, CallStatus::Failed) << c.code;
    EXPECT_NE(answer.error.find(c.code), std::string::npos) << answer.error;
    EXPECT_FALSE(online->current_user());
    EXPECT_FALSE(online->has_kept_sign_in());
  }
  expect_no_secret_logged();
}

TEST_F(OnlineServiceTest, AKeptSignInSignsInAgainWithoutThePassword) {
  ASSERT_EQ(sign_in(*make()).status, CallStatus::Ok);
  auto later = make();
  ASSERT_TRUE(later->has_kept_sign_in());
  std::optional<SignInAnswer> answer;
  ASSERT_TRUE(later->sign_in_kept([&](const SignInAnswer& a) { answer = a; }));
  ASSERT_TRUE(test::run_frames_until(world, [&] { return answer.has_value(); }));
  ASSERT_EQ(answer->status, CallStatus::Ok) << answer->error;
  EXPECT_EQ(answer->user.user_id, kUser);
  EXPECT_EQ(answer->user.display_name, "Zada");  // the refresh answer has no name; the kept one is used
  EXPECT_EQ(server.count(Route::Refresh), 1u);
  EXPECT_EQ(server.count(Route::SignIn), 1u);
  expect_no_secret_logged();
}

TEST_F(OnlineServiceTest, ARevokedKeptSignInIsForgotten) {
  ASSERT_EQ(sign_in(*make()).status, CallStatus::Ok);
  server.revoke_refresh_tokens();
  auto later = make();
  std::optional<SignInAnswer> answer;
  ASSERT_TRUE(later->sign_in_kept([&](const SignInAnswer& a) { answer = a; }));
  ASSERT_TRUE(test::run_frames_until(world, [&] { return answer.has_value(); }));
  EXPECT_EQ(answer->status, CallStatus::Failed);
  EXPECT_NE(answer->error.find("INVALID_REFRESH_TOKEN"), std::string::npos) << answer->error;
  EXPECT_FALSE(later->has_kept_sign_in());
  EXPECT_FALSE(later->current_user());
}

TEST_F(OnlineServiceTest, ANodeIsWrittenReadBackAndAnEmptyNodeReadsAsNothing) {
  auto online = make();
  ASSERT_EQ(sign_in(*online).status, CallStatus::Ok);
  const ReadAnswer empty = read(*online, {"users", kUser, "p1"});
  EXPECT_EQ(empty.status, CallStatus::Ok) << empty.error;
  EXPECT_FALSE(empty.json);

  const std::string json = R"({"totalMedals":2})";
  EXPECT_EQ(write(*online, {"users", kUser, "p1"}, json).status, CallStatus::Ok);
  EXPECT_EQ(server.node("users/uid-zada/p1"), json);
  const ReadAnswer back = read(*online, {"users", kUser, "p1"});
  EXPECT_EQ(back.status, CallStatus::Ok);
  EXPECT_EQ(back.json, json);
}

TEST_F(OnlineServiceTest, KeysAreEscapedInThePath) {
  auto online = make();
  ASSERT_EQ(sign_in(*online).status, CallStatus::Ok);
  EXPECT_EQ(write(*online, {"users", kUser, "p 1?&%"}, "1").status, CallStatus::Ok);
  EXPECT_EQ(server.node("users/uid-zada/p 1?&%"), "1");
}

TEST_F(OnlineServiceTest, AnExpiredIdTokenIsRefreshedAndTheCallMadeOnceMore) {
  auto online = make();
  ASSERT_EQ(sign_in(*online).status, CallStatus::Ok);
  server.expire_id_tokens();
  const ReadAnswer answer = read(*online, {"users", kUser, "p1"});
  EXPECT_EQ(answer.status, CallStatus::Ok) << answer.error;
  EXPECT_EQ(server.count(Route::Refresh), 1u);
  EXPECT_EQ(server.count(Route::Read), 2u);
}

TEST_F(OnlineServiceTest, ATokenNearItsEndIsRefreshedBeforeUse) {
  server.set_token_lifetime(30);  // inside the refresh margin
  auto online = make();
  ASSERT_EQ(sign_in(*online).status, CallStatus::Ok);
  EXPECT_EQ(read(*online, {"users", kUser, "p1"}).status, CallStatus::Ok);
  EXPECT_EQ(server.count(Route::Refresh), 1u);
  EXPECT_EQ(server.count(Route::Read), 1u);
}

TEST_F(OnlineServiceTest, AnotherUsersNodeIsRefusedByTheRules) {
  auto online = make();
  ASSERT_EQ(sign_in(*online).status, CallStatus::Ok);
  const ReadAnswer answer = read(*online, {"users", "uid-revu", "p1"});
  EXPECT_EQ(answer.status, CallStatus::Failed);
  EXPECT_NE(answer.error.find("Permission denied"), std::string::npos) << answer.error;
  EXPECT_EQ(write(*online, {"users", "uid-revu", "p1"}, "{}").status, CallStatus::Failed);
  EXPECT_FALSE(server.node("users/uid-revu/p1"));
}

TEST_F(OnlineServiceTest, EveryKindOfFailureComesBackAsAFailureWithItsReason) {
  struct Case {
    const char* name;
    Route route;
    FirebaseTestServer::Fault fault;
    const char* reason;
  } cases[] = {
      {"server error on read", Route::Read, {503, R"({"error":"Service Unavailable"})", {}}, "HTTP 503"},
      {"server error on write", Route::Write, {500, "", {}}, "HTTP 500"},
      {"malformed sign-in answer", Route::SignIn, {200, "{not json", {}}, "is not JSON"},
      {"sign-in answer without tokens", Route::SignIn, {200, R"({"localId":"x"})", {}}, "lacks"},
      {"slow read", Route::Read, {0, "", std::chrono::milliseconds(900)}, "no answer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnlineConfig cfg = config();
    cfg.limits.total_timeout = std::chrono::milliseconds(300);
    auto online = make(cfg);
    if (c.route != Route::SignIn) {
      ASSERT_EQ(sign_in(*online).status, CallStatus::Ok);
    }
    server.fail_next(c.route, c.fault);
    std::string error;
    CallStatus status = CallStatus::Ok;
    switch (c.route) {
      case Route::SignIn: {
        const SignInAnswer a = sign_in(*online);
        status = a.status;
        error = a.error;
        EXPECT_FALSE(online->current_user());
        break;
      }
      case Route::Read: {
        const ReadAnswer a = read(*online, {"users", kUser, "p1"});
        status = a.status;
        error = a.error;
        break;
      }
      default: {
        const WriteAnswer a = write(*online, {"users", kUser, "p1"}, "{}");
        status = a.status;
        error = a.error;
        break;
      }
    }
    EXPECT_EQ(status, CallStatus::Failed);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(error.find(FirebaseTestServer::kApiKey), std::string::npos) << error;
    EXPECT_EQ(error.find("auth="), std::string::npos) << error;
  }
}

// A lifetime no server gives is taken as none (the token is refreshed before it is used) or, past a
// day, as a day; the clock arithmetic on it never overflows (the hostile answer of the fault modes
// found that under the sanitizers).
TEST_F(OnlineServiceTest, ATokenLifetimeOutOfRangeIsTakenAsSpentOrADay) {
  struct Case {
    const char* lifetime;
    bool spent;
  } cases[] = {
      {"\"-99999999999999999999\"", true}, {"-5", true}, {"\"NaN\"", true}, {"\"1e999\"", true}, {"1e300", false}};
  for (const auto& [lifetime, spent] : cases) {
    SCOPED_TRACE(lifetime);
    auto online = make();
    ASSERT_EQ(sign_in(*online).status, CallStatus::Ok);  // a real sign-in keeps a refresh token
    server.fail_next(Route::Refresh, {200,
                                      std::string(R"({"id_token":"id-uid-zada-x","refresh_token":"refresh-x",)") +
                                          R"("user_id":"uid-zada","expires_in":)" + lifetime + "}",
                                      {}});
    server.expire_id_tokens();
    const std::size_t refreshes = server.count(Route::Refresh);
    read(*online, {"users", kUser, "p1"});  // refused as expired: refreshed with the hostile answer
    read(*online, {"users", kUser, "p1"});
    if (spent) {
      EXPECT_GE(server.count(Route::Refresh), refreshes + 2) << "refreshed again before the next call";
    } else {
      EXPECT_EQ(server.count(Route::Refresh), refreshes + 1) << "good for a day";
    }
  }
}

TEST_F(OnlineServiceTest, NoServerListeningIsAFailureNotAHang) {
  OnlineConfig cfg = config();
  cfg.auth_url = "http://127.0.0.1:1";  // nothing listens on port 1
  auto online = make(cfg);
  const SignInAnswer answer = sign_in(*online);
  EXPECT_EQ(answer.status, CallStatus::Failed);
  EXPECT_NE(answer.error.find("could not be reached"), std::string::npos) << answer.error;
}

TEST_F(OnlineServiceTest, BadPathKeysSkipTheCallWithAnErrorLine) {
  auto online = make();
  ASSERT_EQ(sign_in(*online).status, CallStatus::Ok);
  const std::string keys[] = {
      "a.b", "a/b", "a$", "a#", "a[", "a]", std::string("a\x01", 2), "a\x7f", "", std::string(769, 'k'), "\xff\xfe"};
  for (const std::string& key : keys) {
    captured.clear();
    bool called = false;
    EXPECT_FALSE(online->read({"users", kUser, key}, [&](const ReadAnswer&) { called = true; })) << key;
    EXPECT_FALSE(online->write({"users", key, "p1"}, "{}", [&](const WriteAnswer&) { called = true; })) << key;
    EXPECT_EQ(captured.count(LogLevel::Error), 2u) << key;
    // A key (from a server's answer, say) can never break a line or colour the terminal.
    for (const LogLine& line : captured.lines())
      for (const char c : line.text) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << line.text;
    world.frame(1.0 / 60.0);
    EXPECT_FALSE(called);
  }
  EXPECT_EQ(server.count(Route::Read) + server.count(Route::Write), 0u);
  // 768 bytes is still a key.
  EXPECT_EQ(write(*online, {"users", kUser, std::string(768, 'k')}, "1").status, CallStatus::Ok);
}

// Notes in its Update whether the answer had come by then.
class SeesAnswer : public Component {
 public:
  explicit SeesAnswer(const bool* answered) : answered_(answered) {}
  void Update() override { seen = *answered_; }
  bool seen = false;

 private:
  const bool* answered_;
};

TEST_F(OnlineServiceTest, AnswersArriveOnTheMainThreadBeforeTheFramesUpdates) {
  auto online = make();
  ASSERT_EQ(sign_in(*online).status, CallStatus::Ok);
  server.fail_next(Route::Read, {0, "", std::chrono::milliseconds(100)});
  const std::thread::id main_thread = std::this_thread::get_id();
  bool answered = false;
  std::optional<std::thread::id> answered_on;
  SeesAnswer& watcher = world.create("Watcher").add_component<SeesAnswer>(&answered);
  ASSERT_TRUE(online->read({"users", kUser, "p1"}, [&](const ReadAnswer&) {
    answered_on = std::this_thread::get_id();
    answered = true;
  }));
  ASSERT_TRUE(online->wait_idle(std::chrono::milliseconds(3000)));
  EXPECT_FALSE(answered) << "the answer waits for the next frame";
  world.frame(1.0 / 60.0);
  ASSERT_TRUE(answered);
  EXPECT_EQ(*answered_on, main_thread);
  EXPECT_TRUE(watcher.seen) << "components see an answer in the frame it is applied";
}

TEST_F(OnlineServiceTest, WithoutSettingsNothingIsCalled) {
  OnlineConfig empty;
  auto online = make(empty);
  EXPECT_FALSE(online->configured());
  EXPECT_FALSE(online->sign_in(kEmail, kPassword, {}));
  EXPECT_TRUE(captured.contains(LogLevel::Error, "no database address or API key"));
  expect_no_secret_logged();
}

TEST_F(OnlineServiceTest, PlainHttpToAnotherMachineIsRefusedBeforeAnyCall) {
  OnlineConfig cfg = config();
  cfg.database_url = "http://example.com";
  auto online = make(cfg);
  EXPECT_FALSE(online->sign_in(kEmail, kPassword, {}));
  EXPECT_TRUE(captured.contains(LogLevel::Error, "plain http is allowed only to this machine"));
  EXPECT_EQ(server.count(Route::SignIn), 0u);
}

TEST_F(OnlineServiceTest, ClosingDuringASlowCallReturnsPromptly) {
  auto online = make();
  ASSERT_EQ(sign_in(*online).status, CallStatus::Ok);
  server.fail_next(Route::Read, {0, "", std::chrono::milliseconds(1500)});
  bool called = false;
  ASSERT_TRUE(online->read({"users", kUser, "p1"}, [&](const ReadAnswer&) { called = true; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  online.reset();  // cancels the transfer; the answer is dropped
  world.frame(1.0 / 60.0);
  EXPECT_FALSE(called);
}

// A server that answers slowly (or not at all) never builds up a queue of stale copies: while one
// write of a node is being sent, only the newest value given since waits, and it is the one sent.
TEST_F(OnlineServiceTest, AWaitingWriteOfANodeIsReplacedByTheNewestAndTheyGoOneAtATime) {
  auto online = make();
  ASSERT_EQ(sign_in(*online).status, CallStatus::Ok);
  server.fail_next(Route::Write, {0, "", {}, true});  // the first write is held by the server
  const std::vector<std::string> node{"users", kUser, "p1"};
  std::vector<std::optional<WriteAnswer>> answers(5);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    ASSERT_TRUE(online->write(node, "{\"copy\":" + std::to_string(i) + "}",
                              [&answers, i](const WriteAnswer& a) { answers[i] = a; }));
    if (i == 0) {
      ASSERT_TRUE(test::run_frames_until(world, [&] { return server.count(Route::Write) == 1; }));
    }
  }
  ASSERT_TRUE(test::run_frames_until(world, [&] { return answers[3].has_value(); }));
  for (std::size_t i = 1; i <= 3; ++i) {
    ASSERT_TRUE(answers[i]) << i;
    EXPECT_EQ(answers[i]->status, CallStatus::Cancelled) << i;
    EXPECT_TRUE(answers[i]->replaced) << i;
  }
  EXPECT_FALSE(answers[0]) << "held by the server";
  EXPECT_FALSE(answers[4]) << "waits for the one being sent";
  server.release_held();
  ASSERT_TRUE(test::run_frames_until(world, [&] { return answers[4].has_value(); }));
  EXPECT_EQ(answers[0]->status, CallStatus::Ok);
  EXPECT_EQ(answers[4]->status, CallStatus::Ok);
  EXPECT_FALSE(answers[4]->replaced);
  EXPECT_EQ(server.count(Route::Write), 2u) << "the first and the newest; the three between were never sent";
  EXPECT_EQ(server.node("users/uid-zada/p1"), "{\"copy\":4}");
}

// Closing waits for the last write a bounded time: a server that holds it does not hold the game.
TEST_F(OnlineServiceTest, ClosingGivesTheLastWritesABoundedTime) {
  auto online = make();
  ASSERT_EQ(sign_in(*online).status, CallStatus::Ok);
  const std::vector<std::string> node{"users", kUser, "p1"};
  ASSERT_TRUE(online->write(node, R"({"copy":1})", {}));
  EXPECT_TRUE(online->finish_writes(std::chrono::milliseconds(3000))) << "an answering server: sent in time";
  EXPECT_EQ(server.node("users/uid-zada/p1"), R"({"copy":1})");

  server.fail_next(Route::Write, {0, "", {}, true});
  std::optional<WriteAnswer> held;
  ASSERT_TRUE(online->write(node, R"({"copy":2})", [&](const WriteAnswer& a) { held = a; }));
  EXPECT_FALSE(online->finish_writes(std::chrono::milliseconds(200))) << "held: cut short";
  ASSERT_TRUE(test::run_frames_until(world, [&] { return held.has_value(); }));
  EXPECT_EQ(held->status, CallStatus::Cancelled);
  EXPECT_EQ(server.node("users/uid-zada/p1"), R"({"copy":1})");
  expect_no_secret_logged();
}

}  // namespace
