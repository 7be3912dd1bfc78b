// The level tool end to end, in-process: check (table, JSON, bad files, limits), solve, hint and
// generate (its output checked by check).
#include "app/levels/LevelsTool.h"
#include "game/rules/BoardText.h"
#include "game/state/LevelFile.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace game::levels {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int status = 0;
  std::string out;
  std::string err;
};

// Calls the tool as a command line would, with the program's name as the first word. The pointers
// in `args` point into `words`, which is a copy that lives until the return and is not changed
// after they are taken.
ToolRun run(std::vector<std::string> words) {
  std::vector<const char*> args{"zadarevu-levels"};
  for (const std::string& w : words) args.push_back(w.c_str());
  std::ostringstream out, err;
  ToolRun r;
  r.status = run_levels_tool(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// Zada steps onto a meeting tile while Revu, beside his own, bumps into a fixed raised tile.
constexpr const char* kGood = R"({
  "name": "Level1-0",
  "tiles": [
    {"type": "StartRight", "pos": [0, 0, 0]},
    {"type": "Empty", "pos": [1, 0, 0], "endPoint": true},
    {"type": "Empty", "pos": [2, 0, 0]},
    {"type": "EndRight", "pos": [0, 0, 1], "endPoint": true},
    {"type": "Empty", "pos": [1, 0, 1]},
    {"type": "Empty2nd", "pos": [1, 0, 1], "still": true}
  ],
  "hints": ["Right"]
})";

// Tests write level files into a scratch folder, mostly as small changes to kGood, and pass their
// paths to run(). They then compare the exit status and the two output streams.
class LevelsToolTest : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  // Replaces the first occurrence only. Text that is not found fails the test, since an unchanged
  // level would otherwise be checked as if it were the broken one.
  static std::string replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }
  zr_test::ScratchFolder scratch_;
  // Initialised from scratch_, so it must stay declared after it.
  fs::path dir_ = scratch_.path();
};

TEST_F(LevelsToolTest, CheckProvesAGoodLevel) {
  const ToolRun r = run({"check", write("good.json", kGood)});
  EXPECT_EQ(r.status, kExitOk) << r.out << r.err;
  EXPECT_NE(r.out.find("Level1-0     good.json        1      1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 of 1 levels proven; 0 with a stored solution longer"), std::string::npos) << r.out;
  // The same level again as JSON, where the optimum and the verdict are looked up by key and do
  // not depend on the table's column widths.
  const ToolRun j = run({"check", "--json", write("good.json", kGood)});
  EXPECT_NE(j.out.find("\"optimum\": 1"), std::string::npos) << j.out;
  EXPECT_NE(j.out.find("\"verdict\": \"ok\""), std::string::npos) << j.out;
}

TEST_F(LevelsToolTest, InvalidFilesNameTheFileThePathAndTheReason) {
  struct Bad {
    const char* name;
    std::string text;
    const char* path;
    const char* reason;
  };
  // Each case breaks one place in kGood, and the path counts tiles from zero. Moving the tile at
  // [2, 0, 0] to [1, 0, 0], for instance, puts tile 2 on the floor already taken by tile 1.
  const Bad cases[] = {
      {"type.json", replace(kGood, "\"StartRight\"", "\"StartRite\""), "/tiles/0/type", "unknown TileType"},
      {"height.json", replace(kGood, "[2, 0, 0]", "[2, 0.5, 0]"), "/tiles/2/pos", "height must be 0"},
      {"half.json", replace(kGood, "[2, 0, 0]", "[2.5, 0, 0]"), "/tiles/2/pos", "whole slots"},
      {"twostarts.json", replace(kGood, "\"EndRight\"", "\"StartLeft\""), "/tiles/3/type", "second start tile"},
      {"overlap.json", replace(kGood, "[2, 0, 0]", "[1, 0, 0]"), "/tiles/2/pos", "same floor"},
      {"nohints.json", replace(kGood, "\"hints\": [\"Right\"]", "\"hints\": []"), "/hints", "stored solution"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = write(c.name, c.text);
    const ToolRun r = run({"check", file});
    EXPECT_EQ(r.status, kExitBadInput);
    EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.path), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  }
}

TEST_F(LevelsToolTest, StoredSolutionThatLosesFailsTheCheck) {
  const ToolRun r = run({"check", write("loses.json", replace(kGood, "[\"Right\"]", "[\"Left\"]"))});
  // The file is well formed and its moves lose, so the status is the one for a failed check and
  // not the one for bad input.
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_NE(r.out.find("stored solution fails"), std::string::npos) << r.out;
}

// The level is first solved without a stored solution, then saved with the solver's moves and
// checked in full. Only after that is the limit set, so the failure at the end can come from
// nothing but the limit.
TEST_F(LevelsToolTest, StateLimitIsUnprovenWithTheCountNotUnsolvable) {
  // Three moves: Revu walks to the wall while Zada waits at hers, then both step down.
  auto level = rules::level_from_text("Z o oB\nR o * oB\n  * *\n");
  ASSERT_TRUE(level);
  level->name = "Level1-1";
  const std::string bare = write("walls.json", *level_to_json(*level));
  const ToolRun s = run({"solve", bare});
  ASSERT_EQ(s.status, kExitOk) << s.err;
  // Turns the solver's output back into stored moves. Spaces and newlines are skipped, and a
  // letter other than U, D or L is taken as Right.
  for (const char c : s.out)
    if (c != ' ' && c != '\n')
      level->hints.push_back(hint{c == 'U'   ? MoveDir::Up
                                  : c == 'D' ? MoveDir::Down
                                  : c == 'L' ? MoveDir::Left
                                             : MoveDir::Right});
  level->targetMoves = static_cast<std::int32_t>(level->hints.size());
  std::string why;
  const auto text = level_to_json(*level, &why);
  ASSERT_TRUE(text) << why;
  const ToolRun full = run({"check", write("walls.json", *text)});
  ASSERT_EQ(full.status, kExitOk) << full.out << full.err;
  // walls.json now holds the second text, with the solution in it. Two boards are too few to
  // settle this level.
  const ToolRun r = run({"check", "--max-states", "2", (dir_ / "walls.json").string()});
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_NE(r.out.find("unproven ("), std::string::npos) << r.out;
  // Stopping early says nothing about whether a solution exists, so the report must not claim
  // there is none.
  EXPECT_EQ(r.out.find("unsolvable"), std::string::npos) << r.out;
}

TEST_F(LevelsToolTest, StatsGivesEveryMeasureUnderItsJsonName) {
  // The good level's whole game is its start: Right meets, every other swipe falls.
  const std::string file = write("good.json", kGood);
  const ToolRun j = run({"stats", "--json", file});
  ASSERT_EQ(j.status, kExitOk) << j.err;
  // The ordered parser keeps the keys as they were written, so the comparison below checks their
  // order as well as their names.
  const auto all = nlohmann::ordered_json::parse(j.out);
  ASSERT_EQ(all.size(), 1u);
  const auto& row = all[0];
  std::vector<std::string> keys;
  for (const auto& [key, value] : row.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"file", "optimum", "liveStates", "deadEndShare", "shortestWins",
                                            "lowerBound", "winningFirstMoves", "randomWinShare"}));
  EXPECT_EQ(row["file"], file);
  EXPECT_EQ(row["optimum"], 1);
  EXPECT_EQ(row["liveStates"], 1);
  EXPECT_EQ(row["deadEndShare"], 0.0);
  EXPECT_EQ(row["shortestWins"], 1);
  EXPECT_EQ(row["lowerBound"], 1);
  EXPECT_EQ(row["winningFirstMoves"], 1);
  // Three swipes, Right among them: 1 - (3/4)^3 of the random players.
  EXPECT_NEAR(row["randomWinShare"].get<double>(), 37.0 / 64.0, 0.05);
  const ToolRun t = run({"stats", file});
  EXPECT_EQ(t.status, kExitOk) << t.err;
  EXPECT_NE(t.out.find("good.json        1     1         1   0.0%         1      1"), std::string::npos) << t.out;
}

// The bad file is given first, so the good one is measured only if the tool carries on after an
// error. The run as a whole still ends with the bad-input status.
TEST_F(LevelsToolTest, StatsNamesAFileItCannotMeasureAndGoesOn) {
  const std::string good = write("good.json", kGood);
  const std::string bad = write("type.json", replace(kGood, "\"StartRight\"", "\"StartRite\""));
  const ToolRun r = run({"stats", "--json", bad, good});
  EXPECT_EQ(r.status, kExitBadInput);
  EXPECT_NE(r.err.find(bad + ": /tiles/0/type"), std::string::npos) << r.err;
  // One newline means one message: the good file adds nothing to the error stream.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out).size(), 1u) << "the good file is still measured";
  auto level = rules::level_from_text("Z o oB\nR o * oB\n  * *\n");
  ASSERT_TRUE(level);
  level->name = "Level1-1";
  // One move does not win this three-move board. The run is expected to stop at the state limit,
  // with the failed status rather than the bad-input one.
  level->hints = {hint{MoveDir::Right}};
  level->targetMoves = 1;
  const std::string big = write("walls.json", *level_to_json(*level));
  const ToolRun large = run({"stats", "--max-states", "2", big});
  EXPECT_EQ(large.status, kExitFailed);
  EXPECT_NE(large.err.find(big + ": more than 2 reachable boards"), std::string::npos) << large.err;
}

TEST_F(LevelsToolTest, CheckWithGoalsNamesTheLevelAndTheMeasureItMisses) {
  // One level as a whole catalogue: proven, but its optimum is 1 where the first level's is 2,
  // and no level stores a longer solution to earn a medal with.
  const ToolRun r = run({"check", "--goals", write("000.json", kGood)});
  // The level itself is proven, as the table still says, and the status fails because of the goals
  // alone. The missed goals go to the error stream, the table to the output.
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_NE(r.out.find("1 of 1 levels proven"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("goal missed: Level1-0 (000.json): optimum 1 (the first level's is 2)\n"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("goal missed: 0 of 1 levels store a solution longer than the optimum"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.out.find("every catalogue goal met"), std::string::npos) << r.out;
}

TEST_F(LevelsToolTest, SolvePrintsSimulatorTokensAndHintPlaysOnFromMoves) {
  const std::string file = write("good.json", kGood);
  const ToolRun s = run({"solve", file});
  EXPECT_EQ(s.status, kExitOk) << s.err;
  EXPECT_EQ(s.out, "R\n");
  // An undo with nothing to take back changes nothing: the win is still R.
  const ToolRun h = run({"hint", file, "--moves", "Z"});
  EXPECT_EQ(h.status, kExitOk) << h.err;
  EXPECT_EQ(h.out, "R\n");
  // X is not a move, so the whole list is refused as bad input. L is a proper move that loses the
  // level, and that counts as a failure instead.
  const ToolRun bad = run({"hint", file, "--moves", "U X"});
  EXPECT_EQ(bad.status, kExitBadInput);
  const ToolRun lost = run({"hint", file, "--moves", "L"});
  EXPECT_EQ(lost.status, kExitFailed);
  EXPECT_NE(lost.err.find("lost"), std::string::npos) << lost.err;
}

// The generator's files go through the same check as stored levels, so each must have a valid
// layout and a stored solution that wins.
TEST_F(LevelsToolTest, GeneratedLevelsPassTheCheck) {
  const fs::path out = dir_ / "gen";
  const ToolRun g = run({"generate", "--seed", "11", "--count", "3", "--kinds", "push,still", "--min-moves", "3",
                         "--max-moves", "6", "--out", out.string()});
  ASSERT_EQ(g.status, kExitOk) << g.err;
  std::vector<std::string> words{"check"};
  for (const auto& e : fs::directory_iterator(out)) words.push_back(e.path().string());
  // The word "check" and three files. A generator that wrote fewer than asked would otherwise go
  // unnoticed until the final count.
  ASSERT_EQ(words.size(), 4u);
  const ToolRun c = run(words);
  EXPECT_EQ(c.status, kExitOk) << c.out << c.err;
  EXPECT_NE(c.out.find("3 of 3 levels proven"), std::string::npos) << c.out;
  // An unknown kind must be refused by name, not passed over.
  const ToolRun bad = run({"generate", "--seed", "1", "--count", "1", "--kinds", "lasers"});
  EXPECT_EQ(bad.status, kExitBadInput);
  EXPECT_NE(bad.err.find("lasers"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace game::levels
