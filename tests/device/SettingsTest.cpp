// settings.json: known keys read, unknown keys warned, faults with file and position, secrets kept
// out of every log line.
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/device/Settings.h"

#include <gtest/gtest.h>

#include "tests/support/ScratchFolder.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace platform;

namespace {

constexpr const char* kPassword = "hunter2-S3cret";
constexpr const char* kApiKey = "AIzaSecretKey123";

const std::string kGoodFile = std::string(R"({
  "account": {"email": "game@example.com", "password": ")") +
                              kPassword + R"("},
  "database": {"url": "https://db.example.com", "apiKey": ")" +
                              kApiKey + R"(", "region": "eu"},
  "ads": {"testMode": false, "rewardedAdUnit": "ca-app-pub-1/2"},
  "achievements": {"signedIn": "CgkI-signed"},
  "credits": {"web": "https://studio.example.com"},
  "theme": "dark"
})";

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { log::set_stderr(false); }
  void TearDown() override { log::set_stderr(true); }
  LogCapture captured;
  Settings settings;
};

TEST_F(SettingsTest, ReadsKnownKeysAndWarnsAboutEachUnknownOne) {
  EXPECT_TRUE(settings.load_text(kGoodFile, "settings.json"));
  EXPECT_EQ(settings.account_email(), "game@example.com");
  EXPECT_EQ(settings.account_password(), kPassword);
  EXPECT_EQ(settings.database_url(), "https://db.example.com");
  EXPECT_EQ(settings.database_api_key(), kApiKey);
  EXPECT_FALSE(settings.flag(setting::kAdsTestMode));
  EXPECT_EQ(settings.text(setting::kRewardedAdUnit), "ca-app-pub-1/2");
  EXPECT_EQ(settings.text(setting::kAchievements[0]), "CgkI-signed");
  EXPECT_EQ(settings.text(setting::kCreditsPages[0]), "https://studio.example.com");
  // Keys the file leaves out keep their defaults.
  EXPECT_EQ(settings.text(setting::kCreditsPages[1]), "");
  EXPECT_EQ(settings.text(setting::kLeaderboards[2]), "");
  EXPECT_TRUE(settings.is_set(setting::kAccountEmail));
  EXPECT_FALSE(settings.is_set(setting::kCreditsPages[1]));
  EXPECT_TRUE(settings.is_secret(setting::kAccountPassword));
  EXPECT_TRUE(settings.is_secret(setting::kDatabaseApiKey));
  EXPECT_FALSE(settings.is_secret(setting::kAccountEmail));

  EXPECT_EQ(captured.count(LogLevel::Error), 0u);
  EXPECT_EQ(captured.count(LogLevel::Warning), 2u);
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "\"settings.json\" \"/database/region\": not a known setting"));
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "\"settings.json\" \"/theme\": not a known setting"));
}

TEST_F(SettingsTest, DefaultsHoldWithoutAFile) {
  EXPECT_FALSE(settings.load("/nonexistent/settings.json"));
  EXPECT_TRUE(captured.contains(LogLevel::Info, "no settings file \"/nonexistent/settings.json\""));
  EXPECT_EQ(captured.count(LogLevel::Error), 0u);
  EXPECT_TRUE(settings.flag(setting::kAdsTestMode));
  EXPECT_EQ(settings.account_email(), "");
  EXPECT_EQ(settings.known().size(), 10u + 3u + 19u + 5u + 1u);  // the store page last
}

TEST_F(SettingsTest, CorruptFileIsOneErrorWithThePositionAndDefaultsAreUsed) {
  const struct {
    const char* label;
    std::string text;
    const char* where;
  } cases[] = {
      {"cut short", "{\n  \"account\": {\"email\": \"a@b.c\",\n", "line 3, column 1"},
      {"trailing comma", "{\"account\": {\"email\": \"a@b.c\"},\n}", "line 2, column 1"},
      {"bad literal", "{\n\"ads\": {\n  \"testMode\": flase}}", "line 3, column 16"},
      {"empty file", "", "line 1, column 1"},
      {"not an object", "[\"account\"]", "line 1, column 1"},
      {"a NUL byte first", std::string("\0{\"account\": {}}", 16), "line 1, column 1"},
      {"a key twice", "{\"account\": {\"email\": \"a@b.c\", \"email\": \"d@e.f\"}}", "/account/email"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    settings.set(setting::kAccountEmail, std::string("old@example.com"));
    captured.clear();
    EXPECT_FALSE(settings.load_text(c.text, "/data/settings.json"));
    const auto lines = captured.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text.rfind(std::string("\"/data/settings.json\" ") + c.where + ": ", 0), 0u) << lines[0].text;
    EXPECT_NE(lines[0].text.find("the default settings are used"), std::string::npos);
    EXPECT_EQ(settings.account_email(), "");
    EXPECT_TRUE(settings.flag(setting::kAdsTestMode));
  }
}

TEST_F(SettingsTest, WrongTypeNamesTheKeyAndKeepsItsDefault) {
  EXPECT_TRUE(settings.load_text(R"({"account": {"email": 5, "password": "pw"},
      "ads": {"testMode": "yes", "rewardedAdUnit": "unit"}, "database": "https://db"})",
                                 "settings.json"));
  EXPECT_EQ(captured.count(LogLevel::Error), 3u);
  EXPECT_TRUE(captured.contains(
      LogLevel::Error, "\"settings.json\" \"/account/email\": expected text, found a number; its default is kept"));
  EXPECT_TRUE(captured.contains(LogLevel::Error, "\"/ads/testMode\": expected true or false, found text"));
  EXPECT_TRUE(captured.contains(LogLevel::Error, "\"/database\": expected an object, found text"));
  EXPECT_EQ(settings.account_email(), "");
  EXPECT_EQ(settings.account_password(), "pw");
  EXPECT_TRUE(settings.flag(setting::kAdsTestMode));
  EXPECT_EQ(settings.text(setting::kRewardedAdUnit), "unit");
}

TEST_F(SettingsTest, SecretsNeverReachTheLog) {
  const std::string p = kPassword, k = kApiKey;
  const std::string files[] = {
      kGoodFile,
      "{\"account\": {\"password\": \"" + p,                                    // cut inside the secret
      "{\"account\": {\"password\": " + p + "}}",                               // the secret as a bare word
      "{\"account\": {\"password\": \"" + p + "\x01\"}}",                       // a control character in it
      "{\"account\": {\"password\": \"" + p + "\"}, \"x\": 1e999}",             // a later number overflows
      "{\"account\": {\"password\": [\"" + p + "\"]}}",                         // wrong type holding it
      "{\"database\": {\"apiKey\": {\"" + k + "\": true}}}",                    // wrong type, secret inside
      "{\"account\": {\"passwd\": \"" + p + "\"}, \"apiKey\": \"" + k + "\"}",  // misplaced keys
      "{\"account\": \"" + p + "\"}",                                           // a group given as text
  };
  for (const std::string& text : files) settings.load_text(text, "settings.json");
  settings.set(setting::kAccountPassword, 12345);
  settings.set("account/passwd", std::string(p));
  settings.text("account/passwd");

  const auto lines = captured.lines();
  EXPECT_GE(lines.size(), std::size(files));
  for (const LogLine& line : lines) {
    EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("S3cret"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("AIzaSecret"), std::string::npos) << line.text;
  }
}

TEST_F(SettingsTest, CodeAskingForAKeyThatIsNotThereIsAnError) {
  EXPECT_EQ(settings.text("account/mail"), "");
  EXPECT_FALSE(settings.flag(setting::kAccountEmail));  // a text key asked for as a flag
  EXPECT_EQ(captured.count(LogLevel::Error), 2u);
  EXPECT_TRUE(captured.contains(LogLevel::Error, "there is no setting \"account/mail\"; an empty value is used"));
  EXPECT_TRUE(captured.contains(LogLevel::Error, "the setting \"account/email\" is not true or false"));
  settings.set(setting::kAdsTestMode, std::string("no"));
  EXPECT_TRUE(settings.flag(setting::kAdsTestMode));
  EXPECT_TRUE(captured.contains(LogLevel::Error, "the setting \"ads/testMode\" takes true or false, not text"));
}

// What is in the data folder under the name settings.json may be anything: it is read only when
// it is a regular file of a sensible size, and never waited on.
TEST_F(SettingsTest, OnlyARegularFileOfASensibleSizeIsRead) {
  zr_test::ScratchFolder folder;
  const std::filesystem::path file = folder.path() / Settings::kFileName;
  struct Case {
    const char* label;
    std::function<void()> make;
    const char* problem;
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file (a FIFO)"},
      {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); },
       "not a regular file (a character device)"},
      {"a folder", [&] { std::filesystem::create_directory(file); }, "not a regular file (a folder)"},
      {"50 MB",
       [&] {
         std::ofstream(file) << kGoodFile;
         std::filesystem::resize_file(file, 50u << 20);
       },
       "larger than 262144 bytes (52428800 bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove_all(file);
    c.make();
    settings.set(setting::kAccountEmail, std::string("old@example.com"));
    captured.clear();
    EXPECT_FALSE(settings.load(file));
    ASSERT_EQ(captured.lines().size(), 1u);
    EXPECT_EQ(captured.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(captured.lines()[0].text,
              fmt::format("\"{}\": {}; the default settings are used", file.string(), c.problem));
    EXPECT_EQ(settings.account_email(), "");
  }
}

TEST_F(SettingsTest, APasswordInAFileOthersMayReadIsWarnedAbout) {
  zr_test::ScratchFolder folder;
  const std::filesystem::path file = folder.path() / Settings::kFileName;
  struct Case {
    const char* label;
    std::string text;
    std::filesystem::perms mode;
    bool warned;
  } cases[] = {
      {"password, 0644", kGoodFile, std::filesystem::perms(0644), true},
      {"password, 0640", kGoodFile, std::filesystem::perms(0640), true},
      {"password, 0600", kGoodFile, std::filesystem::perms(0600), false},
      {"no secret, 0644", R"({"account": {"email": "a@b.c"}})", std::filesystem::perms(0644), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::ofstream(file, std::ios::trunc) << c.text;
    std::filesystem::permissions(file, c.mode);
    captured.clear();
    ASSERT_TRUE(settings.load(file));
    EXPECT_EQ(captured.contains(LogLevel::Warning, "other users may read it"), c.warned);
    EXPECT_EQ(captured.contains(LogLevel::Warning, "chmod 600"), c.warned);
    for (const LogLine& line : captured.lines()) EXPECT_EQ(line.text.find(kPassword), std::string::npos);
  }
}

std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game writes back what the player changes in its menus (palette, keys): only those keys
// change, and nothing else of the file is lost, the password and the player's own keys included.
class SettingsSaveTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    settings.add_definitions({{"keys/undo", std::vector<std::string>{"Backspace", "U"}, false},
                              {"accessibility/palette", std::string("default"), false}});
  }
  zr_test::ScratchFolder folder;
  std::filesystem::path file = folder.path() / Settings::kFileName;
};

TEST_F(SettingsSaveTest, WritesTheChangedKeysAndKeepsEverythingElseInItsOrder) {
  std::ofstream(file) << kGoodFile;
  std::filesystem::permissions(file, std::filesystem::perms(0644));
  ASSERT_TRUE(settings.load(file));
  settings.set("keys/undo", std::vector<std::string>{"Z", "Keypad Enter"});
  settings.set("accessibility/palette", std::string("tritanopia"));
  ASSERT_TRUE(settings.save({"keys/undo", "accessibility/palette"}));

  const std::string text = read_all(file);
  EXPECT_NE(text.find(kPassword), std::string::npos) << "the password stays in the file";
  EXPECT_NE(text.find(R"("region": "eu")"), std::string::npos) << "a key the game does not know stays";
  EXPECT_NE(text.find(R"("theme": "dark")"), std::string::npos);
  EXPECT_LT(text.find("\"account\""), text.find("\"database\"")) << "the file keeps its order";
  EXPECT_LT(text.find("\"theme\""), text.find("\"keys\"")) << "new groups go at the end";
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all, std::filesystem::perms(0600))
      << "a file that may hold a password is written for its owner alone";
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
  for (const LogLine& line : captured.lines()) EXPECT_EQ(line.text.find(kPassword), std::string::npos);

  Settings again;
  again.add_definitions(settings.known());
  ASSERT_TRUE(again.load(file));
  EXPECT_EQ(again.list("keys/undo"), (std::vector<std::string>{"Z", "Keypad Enter"}));
  EXPECT_EQ(again.text("accessibility/palette"), "tritanopia");
  EXPECT_EQ(again.account_password(), kPassword);
  EXPECT_EQ(again.database_api_key(), kApiKey);
}

TEST_F(SettingsSaveTest, AMissingFileIsMadeAndOneThatIsNotJsonIsLeftAlone) {
  ASSERT_FALSE(settings.load(file));
  settings.set("accessibility/palette", std::string("highContrast"));
  ASSERT_TRUE(settings.save({"accessibility/palette"}));
  EXPECT_EQ(read_all(file), "{\n  \"accessibility\": {\n    \"palette\": \"highContrast\"\n  }\n}\n");

  for (const char* damaged : {R"({"account": {"email": "a@b.c", "password": "x")", "[1, 2]"}) {
    SCOPED_TRACE(damaged);
    std::ofstream(file, std::ios::trunc) << damaged;
    captured.clear();
    EXPECT_FALSE(settings.save({"accessibility/palette"}));
    EXPECT_EQ(read_all(file), damaged) << "nothing of a file the game cannot read is lost";
    ASSERT_EQ(captured.count(LogLevel::Error), 1u);
    EXPECT_TRUE(captured.contains(LogLevel::Error, file.string()));
    EXPECT_TRUE(captured.contains(LogLevel::Error, "the file is left as it is"));
  }
}

TEST_F(SettingsSaveTest, SettingsWithoutAFileLiveForTheRunOnly) {
  ASSERT_TRUE(settings.load_text(R"({"accessibility": {"palette": "tritanopia"}})", "test"));
  settings.set("accessibility/palette", std::string("default"));
  EXPECT_TRUE(settings.save({"accessibility/palette"}));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SettingsSaveTest, AListWithSomethingElseThanTextIsTheWrongType) {
  ASSERT_TRUE(settings.load_text(R"({"keys": {"undo": ["Backspace", 7]}})", "settings.json"));
  EXPECT_EQ(settings.list("keys/undo"), (std::vector<std::string>{"Backspace", "U"}));
  EXPECT_TRUE(captured.contains(LogLevel::Error, "\"settings.json\" \"/keys/undo/1\": expected text"));
}

TEST(SettingsFile, LoadsFromTheDataFolderAndServesTheWorld) {
  log::set_stderr(false);
  const auto dir = std::filesystem::temp_directory_path() / ("zr-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / Settings::kFileName) << kGoodFile;
  World world;
  Settings settings(world);
  EXPECT_TRUE(settings.load(dir / Settings::kFileName));
  EXPECT_EQ(world.service<Settings>().account_email(), "game@example.com");
  std::filesystem::remove_all(dir);
  log::set_stderr(true);
}

}  // namespace
