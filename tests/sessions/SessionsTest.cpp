// Recorded sessions: each tests/sessions/*.json names a level file, a seed and the tokens to play,
// and the part of zadarevu-sim's printed JSON that must come out. One row of the table a file, each
// played in-process through the simulator's own code (swipes as touch events).
#include "app/sim/Simulator.h"
#include "tests/support/JsonPart.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = ZR_SOURCE_DIR;
const fs::path kSessions = kSource / "tests" / "sessions";

std::vector<std::string> session_files() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(kSessions, error))
    if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Session : public ::testing::TestWithParam<std::string> {};

TEST_P(Session, PlaysAsRecorded) {
  const fs::path file = kSessions / GetParam();
  std::ifstream in(file);
  ASSERT_TRUE(in) << file.string() << ": cannot be read";
  const nlohmann::json session = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(session.is_discarded()) << file.string() << ": not JSON";
  for (const auto& [key, value] : session.items())
    ASSERT_TRUE(key == "about" || key == "level" || key == "seed" || key == "tokens" || key == "expect")
        << file.string() << ": unknown key \"" << key << "\"";
  ASSERT_TRUE(session.contains("level") && session["level"].is_string()) << file.string() << ": /level must be a path";
  ASSERT_TRUE(session.contains("tokens") && session["tokens"].is_string()) << file.string() << ": /tokens must be text";
  ASSERT_TRUE(session.contains("expect") && session["expect"].is_object()) << file.string() << ": /expect must be an object";
  ASSERT_TRUE(!session.contains("seed") || session["seed"].is_number_unsigned()) << file.string() << ": /seed must be a whole number";

  std::vector<std::string> args = {"zadarevu-sim", "--level-file", (kSource / session["level"].get<std::string>()).string(),
                                   "--moves", session["tokens"].get<std::string>()};
  if (session.contains("seed")) args.insert(args.end(), {"--seed", std::to_string(session["seed"].get<unsigned>())});
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  ASSERT_EQ(game::sim::run_simulator(argv, out, err), 0) << file.string() << ": " << err.str();
  const nlohmann::json printed = nlohmann::json::parse(out.str(), nullptr, false);
  ASSERT_FALSE(printed.is_discarded()) << file.string() << ": the simulator printed no JSON: " << out.str();
  SCOPED_TRACE(file.string());
  zr_test::ExpectJsonPart(printed, session["expect"], "");
}

std::string row_name(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = fs::path(info.param).stem().string();
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Recorded, Session, ::testing::ValuesIn(session_files()), row_name);

// The table is not empty: a session folder that went missing would pass every row by having none.
TEST(Sessions, TheFolderHoldsSessions) { EXPECT_GE(session_files().size(), 5u) << kSessions.string(); }

}  // namespace
