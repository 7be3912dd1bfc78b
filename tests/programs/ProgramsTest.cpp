// The game, the simulator, the level tool and the picture and sound tools as whole processes: a
// bad argument exits 2 with one line naming the program, the argument and the reason; a picture
// that is not written exits 1; a level file the level tool calls invalid is refused by every one
// of them with the same line.
#include "app/sim/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::sim::ChildResult;
using game::sim::run_child;

const fs::path kSource = ZR_SOURCE_DIR;

ChildResult run(const char* program, std::vector<std::string> args) {
  args.insert(args.begin(), fs::path(program).filename().string());
  ChildResult r = run_child(program, args);
  EXPECT_TRUE(r.failure.empty()) << r.failure;
  return r;
}

// The lines a run wrote on stderr, without the sound library's complaints about a machine with
// no sound card.
std::vector<std::string> own_lines(const std::string& err) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < err.size()) {
    const std::size_t end = std::min(err.find('\n', start), err.size());
    std::string line = err.substr(start, end - start);
    if (!line.empty() && !line.starts_with("ALSA lib")) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

class ProgramsTest : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(folder.path() / name) << text;
    return (folder.path() / name).string();
  }
  zr_test::ScratchFolder folder;
};

TEST_F(ProgramsTest, EveryBadArgumentExitsTwoWithOneLineNamingTheProgramAndTheArgument) {
  const std::string level = (kSource / "content" / "levels" / "000.json").string();
  struct Case {
    const char* program;
    std::vector<std::string> args;
    const char* says;  // the line holds "NAME: " of the program and this
  } cases[] = {
      {ZR_EXE_ZADAREVU, {"--bogus"}, "--bogus"},
      {ZR_EXE_ZADAREVU, {"--seed", "abc"}, "--seed = abc"},
      {ZR_EXE_ZADAREVU, {"stray"}, "stray"},
      {ZR_EXE_ZADAREVU, {"--moves", "U X"}, "--moves: token 2 \"X\": unknown move"},
      {ZR_EXE_ZADAREVU, {"--size", "5x5"}, "--size \"5x5\""},
      {ZR_EXE_ZADAREVU_SIM, {"--bogus"}, "--bogus"},
      {ZR_EXE_ZADAREVU_SIM, {"--scene", "--level", "-1"}, "--level: Value -1 not in range 0 to 2147483647"},
      {ZR_EXE_ZADAREVU_SIM, {"--level-file", level, "--moves", "U X"}, "token 2 \"X\""},
      {ZR_EXE_ZADAREVU_LEVELS, {"bogus"}, "\"bogus\" is not a command"},
      {ZR_EXE_ZADAREVU_LEVELS, {"check", "--max-states", "-1", level}, "--max-states: Value -1 not in range"},
      {ZR_EXE_ZADAREVU_LEVELS, {"catalogue", "--from", "50", "--to", "10"}, "--from 50 is above --to 10"},
      {ZR_EXE_ZADAREVU_LEVELS, {"generate", "--seed", "1", "--count", "1", "--kinds", "nothing"}, "--kinds"},
      {ZR_EXE_ZR_LEVELSHOTS, {"--size", "big"}, "--size wants WIDTHxHEIGHT"},
      {ZR_EXE_ZR_MENUSHOTS, {"--bogus"}, "unknown option \"--bogus\""},
      {ZR_EXE_ZR_BOARDSHOTS, {"--out"}, "--out needs a value"},
      {ZR_EXE_ZR_POSTERS, {"--out"}, "--out needs a value"},
      {ZR_EXE_ZR_ICONS, {}, "usage: zr_icons"},
      {ZR_EXE_ZR_INTROVIDEO, {"a", "b"}, "usage: zr_introvideo"},
      {ZR_EXE_ZR_SOUNDGEN, {}, "usage: "},
      {ZR_EXE_ZR_TEST_SERVER, {}, "one accounts file is needed"},
  };
  for (const Case& c : cases) {
    const std::string name = fs::path(c.program).filename().string();
    std::string shown = name;
    for (const std::string& a : c.args) shown += " " + a;
    SCOPED_TRACE(shown);
    const ChildResult r = run(c.program, c.args);
    EXPECT_EQ(r.exit_code, 2) << r.err;
    const std::vector<std::string> lines = own_lines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    const bool named = lines[0].find(name + ": ") != std::string::npos || lines[0].find("usage: " + name) == 0 ||
                       lines[0].starts_with("usage: ");
    EXPECT_TRUE(named) << "the line names the program: " << lines[0];
  }
}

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
    const ChildResult check = run(ZR_EXE_ZADAREVU_LEVELS, {"check", file});
    EXPECT_EQ(check.exit_code, 2);
    EXPECT_NE(check.err.find(line), std::string::npos) << check.err;
    const ChildResult sim = run(ZR_EXE_ZADAREVU_SIM, {"--level-file", file, "--moves", "U"});
    EXPECT_EQ(sim.exit_code, 2);
    EXPECT_NE(sim.err.find(line), std::string::npos) << sim.err;
    const ChildResult game = run(ZR_EXE_ZADAREVU, {"--level-file", file, "--moves", "U"});
    EXPECT_EQ(game.exit_code, 2);
    EXPECT_NE(game.err.find(line), std::string::npos) << game.err;
  }
}

// The picture writer checks every write: a full device or a folder that is not there is an
// error line and exit status 1, never "written". (A picture that is written: the window smoke test.)
TEST_F(ProgramsTest, AScreenshotThatIsNotWrittenExitsOne) {
#ifndef ZR_XVFB_RUN
  GTEST_SKIP() << "no xvfb-run on this machine";
#else
  const std::string level = (kSource / "tests" / "fixtures" / "levels" / "window" / "3-lifts.json").string();
  struct Case {
    std::string out;
    const char* says;
  } cases[] = {
      {"/dev/full", "cannot write /dev/full: No space left on device"},
      {(folder.path() / "missing" / "shot.png").string(), "cannot create"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    const ChildResult r =
        // (The GL driver's threads leave what the leak checker of a sanitizer build cannot walk.)
        run(ZR_XVFB_RUN,
            {"-a", "-s", "-screen 0 1280x720x24", "env", "SDL_AUDIODRIVER=dummy", "LIBGL_ALWAYS_SOFTWARE=1",
             "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1", ZR_EXE_ZADAREVU, "--level-file", level, "--screenshot",
             c.out, "--size", "320x240", "--no-sound", "--save-dir", (folder.path() / "save").string()});
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find("window: the screenshot is not saved (" + std::string(c.says)), std::string::npos) << r.err;
  }
#endif
}

}  // namespace
