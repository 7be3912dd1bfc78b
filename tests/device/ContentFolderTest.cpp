// The content folder: the variable wins, then the installed content beside the program, then the
// source tree's.
#include "TestEnv.h"
#include "platform/device/ContentFolder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;
namespace fs = std::filesystem;

namespace {

TEST(ContentFolder, ResolutionOrder) {
  zr_test::ScratchFolder scratch;
  const fs::path prefix = scratch.path() / "usr";
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share/zadarevu/content");
  const fs::path installed_program = prefix / "bin/zadarevu";
  const fs::path bare_program = scratch.path() / "build/app/zadarevu";
  const fs::path source = "/src/content";
  const struct {
    const char* label;
    std::optional<fs::path> program;
    std::map<std::string, std::string, std::less<>> env;
    fs::path expected;
  } cases[] = {
      {"the variable wins", installed_program, {{"ZR_CONTENT_DIR", "/mine"}}, "/mine"},
      {"an empty variable is unset", installed_program, {{"ZR_CONTENT_DIR", ""}}, prefix / "share/zadarevu/content"},
      {"installed content beside the program", installed_program, {}, prefix / "share/zadarevu/content"},
      {"a build folder's program uses the source tree", bare_program, {}, source},
      {"no program known", std::nullopt, {}, source},
  };
  for (const auto& c : cases)
    EXPECT_EQ(resolve_content_folder(c.program, source, fake_env(c.env)), c.expected) << c.label;
}

TEST(ContentFolder, RunningProgramIsThisTest) {
  const auto self = running_program();
  ASSERT_TRUE(self.has_value());
  EXPECT_EQ(self->filename(), "device_tests");
}

}  // namespace
