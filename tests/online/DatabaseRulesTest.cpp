// The database rules shipped with the game: closed by default, each player under their own user
// id only (what the local test server enforces), and the copy's shape checked.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

nlohmann::json Rules() {
  std::ifstream in(std::string(ZR_SOURCE_DIR) + "/services/database.rules.json");
  EXPECT_TRUE(in) << "services/database.rules.json is missing";
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(DatabaseRules, OnlyTheSignedInUserReachesTheirOwnNode) {
  const nlohmann::json rules = Rules();
  ASSERT_FALSE(rules.is_discarded()) << "the rules file is not JSON";
  const nlohmann::json& root = rules.at("rules");
  EXPECT_EQ(root.at(".read"), false);
  EXPECT_EQ(root.at(".write"), false);
  const nlohmann::json& user = root.at("users").at("$uid");
  // The same rule as FirebaseTestServer's check of the token's user id against the path.
  EXPECT_EQ(user.at(".read"), "auth != null && auth.uid === $uid");
  EXPECT_EQ(user.at(".write"), "auth != null && auth.uid === $uid");
  EXPECT_FALSE(root.at("users").contains(".read"));
  EXPECT_FALSE(root.at("users").contains(".write"));
}

TEST(DatabaseRules, ACopyMustHaveTheGamesShape) {
  const nlohmann::json rules = Rules();
  const nlohmann::json& copy = rules.at("rules").at("users").at("$uid").at("$playerId");
  for (const char* key : {"totalMedals", "availableHints", "adFree", "currentLevelID"}) {
    EXPECT_TRUE(copy.contains(key)) << key;
    EXPECT_NE(copy.at(".validate").get<std::string>().find(key), std::string::npos) << key;
  }
  EXPECT_EQ(copy.at("$other").at(".validate"), false);
  const nlohmann::json& record = copy.at("levelProps").at("$index");
  for (const char* key :
       {"id", "stars", "bestMoves", "lastMoves", "bestTime", "lastTime", "levelUnlock", "levelComplete"})
    EXPECT_TRUE(record.contains(key)) << key;
  EXPECT_NE(record.at("stars").at(".validate").get<std::string>().find("<= 3"), std::string::npos);
}

}  // namespace
