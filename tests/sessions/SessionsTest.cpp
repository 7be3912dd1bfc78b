// Recorded sessions: each tests/sessions/*.json names what to play (a level file on the bare board,
// a level scene of the catalogue, or the whole game), a seed and the tokens or a replay (*.zrr,
// which holds its moves with their frames and its seed: board and scene modes), and the part of
// zadarevu-sim's printed JSON that must come out. One row of the table a file, each played
// in-process through the simulator's own code (swipes as touch events). A file may hold several
// runs played one after another on one device, against one local account and database test server.
#include "tests/online/FirebaseTestServer.h"
#include "tests/support/JsonPart.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SimulatorRun.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::test::FirebaseTestServer;

const fs::path kSource = ZR_SOURCE_DIR;
const fs::path kSessions = kSource / "tests" / "sessions";
constexpr const char* kEmail = "zada@example.com";
constexpr const char* kPassword = "pw-zada-3";

std::vector<std::string> session_files() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(kSessions, error))
    if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool one_of(std::string_view key, std::initializer_list<std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// What one run plays: its keys, the file's own as defaults under the run's.
struct SessionRun {
  std::string mode = "board";  // "board" (--level-file), "scene" (--scene --level N) or "game" (--game)
  nlohmann::json keys;
};

// Why `run` cannot be played, or nothing when it can; `where` names it in the file.
std::optional<std::string> run_fault(const SessionRun& run, const std::string& where) {
  const nlohmann::json& k = run.keys;
  const auto has = [&](const char* key) { return k.contains(key); };
  if (!one_of(run.mode, {"board", "scene", "game"})) return where + "/mode must be \"board\", \"scene\" or \"game\"";
  if (run.mode == "board" && !(has("level") && k["level"].is_string()))
    return where + "/level must be a level file's path";
  if (run.mode == "scene" && !(has("level") && k["level"].is_number_unsigned()))
    return where + "/level must be a catalogue entry's number";
  if (run.mode == "game" && has("level")) return where + "/level is not for the whole game";
  if (run.mode == "board" && (has("levels") || has("online")))
    return where + ": /levels and /online are for the scene and game modes";
  if (has("levels") && !k["levels"].is_string()) return where + "/levels must be a folder's path";
  if (has("online") && !k["online"].is_boolean()) return where + "/online must be true or false";
  if (has("reinstall") && !k["reinstall"].is_boolean()) return where + "/reinstall must be true or false";
  if (has("tokens") == has("replay")) return where + ": give /tokens or /replay, one of them";
  if (has("tokens") && !k["tokens"].is_string()) return where + "/tokens must be text";
  if (has("replay") && !k["replay"].is_string()) return where + "/replay must be a replay file's path";
  if (has("replay") && (has("seed") || run.mode == "game"))
    return where + ": a /replay holds its seed, and plays in the board or scene mode";
  if (!(has("expect") && k["expect"].is_object())) return where + "/expect must be an object";
  if (has("seed") && !k["seed"].is_number_unsigned()) return where + "/seed must be a whole number";
  return std::nullopt;
}

// The file's runs: its "runs" in order, each over the file's other keys, or the file itself as one.
std::vector<SessionRun> runs_of(const nlohmann::json& session) {
  nlohmann::json defaults = session;
  defaults.erase("about");
  defaults.erase("runs");
  const auto make = [](nlohmann::json keys) {
    SessionRun run;
    if (keys.contains("mode")) run.mode = keys["mode"].is_string() ? keys["mode"].get<std::string>() : std::string();
    keys.erase("mode");
    run.keys = std::move(keys);
    return run;
  };
  if (!session.contains("runs")) return {make(defaults)};
  std::vector<SessionRun> runs;
  for (const nlohmann::json& own : session["runs"]) {
    nlohmann::json keys = defaults;
    keys.update(own);
    runs.push_back(make(std::move(keys)));
  }
  return runs;
}

// One device: the save folder the scene and game modes keep between runs (a reinstall starts a new
// one), and the test server with one account, made when a run goes online.
class Device {
 public:
  fs::path save_folder(bool reinstall) {
    if (!save_ || reinstall) save_ = std::make_unique<zr_test::ScratchFolder>();
    return save_->path();
  }
  fs::path settings_file() {
    if (!server_) {
      server_ = std::make_unique<FirebaseTestServer>();
      server_->add_account(kEmail, kPassword, "uid-zada", "Zada");
      std::ofstream(settings_) << server_->settings_json(kEmail, kPassword);
    }
    return settings_;
  }

 private:
  zr_test::ScratchFolder scratch_;
  fs::path settings_ = scratch_.path() / "settings.json";
  std::unique_ptr<zr_test::ScratchFolder> save_;
  std::unique_ptr<FirebaseTestServer> server_;
};

// zadarevu-sim's arguments for `run`.
std::vector<std::string> command_line(const SessionRun& run, Device& device) {
  const nlohmann::json& k = run.keys;
  std::vector<std::string> args;
  if (run.mode == "board") {
    args.insert(args.end(), {"--level-file", (kSource / k["level"].get<std::string>()).string()});
  } else {
    if (run.mode == "scene")
      args.insert(args.end(), {"--scene", "--level", std::to_string(k["level"].get<unsigned>())});
    else
      args.push_back("--game");
    if (k.contains("levels"))
      args.insert(args.end(), {"--levels-dir", (kSource / k["levels"].get<std::string>()).string()});
    if (k.value("online", false)) args.insert(args.end(), {"--settings", device.settings_file().string()});
    args.insert(args.end(), {"--save-dir", device.save_folder(k.value("reinstall", false)).string()});
  }
  if (k.contains("replay"))
    args.insert(args.end(), {"--replay", (kSource / k["replay"].get<std::string>()).string()});
  else
    args.insert(args.end(), {"--moves", k["tokens"].get<std::string>()});
  if (k.contains("seed")) args.insert(args.end(), {"--seed", std::to_string(k["seed"].get<unsigned>())});
  return args;
}

class Session : public ::testing::TestWithParam<std::string> {};

TEST_P(Session, PlaysAsRecorded) {
  const fs::path file = kSessions / GetParam();
  std::ifstream in(file);
  ASSERT_TRUE(in) << file.string() << ": cannot be read";
  const nlohmann::json session = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(session.is_discarded()) << file.string() << ": not JSON";
  ASSERT_TRUE(session.is_object()) << file.string() << ": not an object";
  for (const auto& [key, value] : session.items())
    ASSERT_TRUE(
        one_of(key, {"about", "mode", "level", "levels", "online", "seed", "tokens", "replay", "expect", "runs"}))
        << file.string() << ": unknown key \"" << key << "\"";
  if (session.contains("runs")) {
    ASSERT_TRUE(session["runs"].is_array() && !session["runs"].empty())
        << file.string() << ": /runs must be a list of runs";
    for (std::size_t i = 0; i < session["runs"].size(); ++i) {
      const nlohmann::json& own = session["runs"][i];
      ASSERT_TRUE(own.is_object()) << file.string() << ": /runs/" << i << " must be an object";
      for (const auto& [key, value] : own.items())
        ASSERT_TRUE(
            one_of(key,
                   {"about", "mode", "level", "levels", "online", "reinstall", "seed", "tokens", "replay", "expect"}))
            << file.string() << ": unknown key \"/runs/" << i << "/" << key << "\"";
    }
  }

  const std::vector<SessionRun> runs = runs_of(session);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const std::string where = session.contains("runs") ? fmt::format("/runs/{}", i) : std::string();
    const std::optional<std::string> fault = run_fault(runs[i], where);
    ASSERT_FALSE(fault) << file.string() << ": " << *fault;
  }
  Device device;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(fmt::format("{}, run {}", file.string(), i));
    const zr_test::SimulatorRun run = zr_test::run_simulator(command_line(runs[i], device));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.json.is_discarded()) << "the simulator printed no JSON: " << run.out;
    zr_test::ExpectJsonPart(run.json, runs[i].keys["expect"], "");
    if (HasFatalFailure()) return;
  }
}

std::string row_name(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = fs::path(info.param).stem().string();
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Recorded, Session, ::testing::ValuesIn(session_files()), row_name);

// The table is not empty: a session folder that went missing would pass every row by having none.
TEST(Sessions, TheFolderHoldsSessions) {
  EXPECT_GE(session_files().size(), 5u) << kSessions.string();
}

}  // namespace
