// The rules against the game itself: random swipe sequences with undos and resets, played on
// every catalogue level and on generated boards, both on the rules and through the headless play
// session (the simulator's code path, swipes as touch events); after every token the two must
// agree on the characters, every tile, the move count, the lift switch, the meeting and the fall.
//
// CI plays ZR_DIFF_SEQUENCES (default 2000) sequences; set it higher for a long run, e.g.
// ZR_DIFF_SEQUENCES=100000 ./build/tests/rules/rules_diff_tests --gtest_filter='Differential*'.
#include "DifferentialSupport.h"

#include "game/board/PlaySession.h"
#include "game/characters/PlayerController.h"
#include "game/rules/Board.h"
#include "game/rules/BoardText.h"
#include "game/rules/Generator.h"
#include "game/state/LevelFile.h"
#include "platform/device/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

namespace game::rules {
namespace {

namespace fs = std::filesystem;

constexpr int kDefaultSequences = 2000;
constexpr int kMaxTokens = 30;
constexpr int kGeneratedBoards = 24;

int sequences_wanted() {
  const char* text = std::getenv("ZR_DIFF_SEQUENCES");
  if (!text) return kDefaultSequences;
  const long n = std::strtol(text, nullptr, 10);
  return n > 0 ? static_cast<int>(n) : kDefaultSequences;
}

std::vector<Level> boards_under_test() {
  std::vector<Level> levels;
  const fs::path dir = fs::path(ZR_SOURCE_DIR) / "content" / "levels";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    LevelFileResult r = read_level_file(file);
    EXPECT_TRUE(r) << r.error;
    if (r) levels.push_back(std::move(*r.level));
  }
  // Generated boards with each idea alone and all together, so that every rule comes up often.
  const char* kinds[] = {"push,still,conveyor,lift", "push,still", "conveyor", "lift", "lift,push", "conveyor,push"};
  for (int i = 0; i < kGeneratedBoards; ++i) {
    GeneratorOptions options;
    options.seed = 20261223;
    std::string error;
    EXPECT_TRUE(parse_kinds(kinds[i % std::size(kinds)], options.kinds, error)) << error;
    levels.push_back(random_board(options, i));
  }
  return levels;
}

TEST(Differential, RulesAgreeWithTheGameOnRandomSequences) {
  platform::log::set_min_level(platform::LogLevel::Warning);  // one scene line per sequence is noise here
  const std::vector<Level> levels = boards_under_test();
  ASSERT_FALSE(levels.empty());
  const int wanted = sequences_wanted();
  std::mt19937 random(7u);
  DiffCounts counts;
  for (int n = 0; n < wanted; ++n) {
    const Level& level = levels[static_cast<std::size_t>(n) % levels.size()];
    const auto board = build_board(level);
    ASSERT_TRUE(board) << level.name;
    const std::vector<DiffToken> script = random_script(random, kMaxTokens);
    const std::string failure = play_both(level, *board, script, counts);
    ASSERT_TRUE(failure.empty()) << "level " << level.name << " (board " << n % levels.size() << "):\n" << failure;
  }
  std::cout << "[ diff     ] " << counts.sequences << " sequences, " << counts.tokens << " tokens (" << counts.swipes
            << " swipes, " << counts.undos << " undos, " << counts.resets << " resets), " << counts.wins << " wins, "
            << counts.falls << " falls, " << counts.endless << " endless rides, " << levels.size() << " boards\n";
  EXPECT_EQ(counts.sequences, wanted);
  platform::log::set_min_level(platform::LogLevel::Info);
}

// Moments the random sequences reach only now and then, each played on a board built for it.
TEST(Differential, RulesAgreeWithTheGameOnBoardsMadeForOneMoment) {
  struct Case {
    const char* what;
    const char* board;
    std::vector<MoveDir> swipes;
  };
  const Case cases[] = {
      // Zada pushes the tile onto the belt, then steps on it herself: the belt carries her on and
      // she pushes the tile again, off the edge, where it drops after its second slide.
      {"a tile pushed twice in one swipe, off the edge", "Z ob> o \nR o o o o \n", {MoveDir::Right, MoveDir::Right}},
  };
  for (const Case& c : cases) {
    auto level = level_from_text(c.board);
    ASSERT_TRUE(level) << c.what;
    const auto board = build_board(*level);
    ASSERT_TRUE(board) << c.what;
    std::vector<DiffToken> script;
    for (const MoveDir d : c.swipes) script.push_back({DiffKind::Swipe, d});
    DiffCounts counts;
    EXPECT_EQ(play_both(*level, *board, script, counts), "") << c.what;
  }
}

}  // namespace
}  // namespace game::rules
