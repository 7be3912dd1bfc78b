// The game, the simulator and the level tool as whole processes: a level file the level tool
// calls invalid is refused by every one of them with the same line.
#include "app/sim/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::sim::ChildResult;
using game::sim::run_child;

ChildResult run(const char* program, const std::string& name, std::vector<std::string> args) {
  args.insert(args.begin(), name);
  ChildResult r = run_child(program, args);
  EXPECT_TRUE(r.failure.empty()) << r.failure;
  return r;
}

class ProgramsTest : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(folder.path() / name) << text;
    return (folder.path() / name).string();
  }
  zr_test::ScratchFolder folder;
};

TEST_F(ProgramsTest, ALevelTheCheckerRefusesIsRefusedByEveryProgramWithTheSameLine) {
  struct Case {
    const char* file;
    const char* text;
    const char* line;  // after "FILE: "
  } cases[] = {
      {"nostart.json", R"({"name": "Level1-0", "tiles": [{"type": "EndLeft", "pos": [0, 0, 0]}], "hints": ["Up"]})",
       "/tiles: no start tile (Zada's)"},
      {"raised.json",
       R"({"name": "Level1-0", "tiles": [{"type": "StartRight", "pos": [0, 0, 0]},
           {"type": "EndLeft", "pos": [1, 0.5, 0]}], "hints": ["Up"]})",
       "/tiles/1/pos: height must be 0 (the board raises second-floor tiles by itself)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = write(c.file, c.text);
    const std::string line = file + ": " + c.line;
    const ChildResult check = run(ZR_LEVELS_EXE, "zadarevu-levels", {"check", file});
    EXPECT_EQ(check.exit_code, 2);
    EXPECT_NE(check.err.find(line), std::string::npos) << check.err;
    const ChildResult sim = run(ZR_SIM_EXE, "zadarevu-sim", {"--level-file", file, "--moves", "U"});
    EXPECT_EQ(sim.exit_code, 2);
    EXPECT_NE(sim.err.find(line), std::string::npos) << sim.err;
    const ChildResult game = run(ZR_GAME_EXE, "zadarevu", {"--level-file", file, "--moves", "U"});
    EXPECT_NE(game.exit_code, 0);
    EXPECT_NE(game.err.find(line), std::string::npos) << game.err;
  }
}

}  // namespace
