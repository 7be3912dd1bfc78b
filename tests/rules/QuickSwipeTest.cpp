// The search's short cut against the clock: every board reachable on the catalogue's levels and on
// generated boards, every swipe, played both ways; wherever the short cut is taken it must end
// exactly as the clock does.
#include "game/rules/BoardText.h"
#include "game/rules/Generator.h"
#include "game/rules/Rules.h"
#include "game/rules/StateKey.h"
#include "game/rules/SwipeClock.h"
#include "game/state/LevelFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

namespace game::rules {
namespace {

namespace fs = std::filesystem;

// The cap is tested before a queued board is expanded, not after each insert, so a count of 3999
// can still grow to 4003 through the four swipes.
constexpr std::size_t kStatesPerBoard = 4000;
constexpr MoveDir kDirs[] = {MoveDir::Up, MoveDir::Right, MoveDir::Down, MoveDir::Left};

std::vector<Level> boards() {
  std::vector<Level> levels;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(ZR_SOURCE_DIR) / "content" / "levels"))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory iteration has no specified order; sorting keeps the order of levels the same from
  // run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    LevelFileResult r = read_level_file(file);
    EXPECT_TRUE(r) << r.error;
    // A failed EXPECT does not stop the function, so this check keeps an unread level from being
    // dereferenced.
    if (r) levels.push_back(std::move(*r.level));
  }
  // A walled floor with every idea and much of it on the second floor (the search benchmark's).
  auto walled = level_from_text(
      "oBoBoBoBoBoBoB\n"
      "oBZ o obo o oB\n"
      "oBo o o L o oB\n"
      "oBo oBo s v oB\n"
      "oBR o obo o oB\n"
      "oBo > o o o oB\n"
      "oBoBoBoBoBoBoB\n");
  EXPECT_TRUE(walled);
  if (walled) levels.push_back(*walled);
  const char* kinds[] = {"push,still,conveyor,lift", "push,still", "conveyor", "lift", "lift,push"};
  // Each kind list serves three boards: i = 0, 5 and 10 share the same options and seed and differ
  // only in the index passed on.
  for (int i = 0; i < 15; ++i) {
    GeneratorOptions options;
    options.seed = 77;
    std::string error;
    EXPECT_TRUE(parse_kinds(kinds[i % 5], options.kinds, error)) << error;
    levels.push_back(random_board(options, i));
  }
  return levels;
}

TEST(QuickSwipe, EndsAsTheClockDoesOnEveryReachableBoard) {
  std::size_t taken = 0, played = 0;
  for (const Level& level : boards()) {
    const auto board = build_board(level);
    ASSERT_TRUE(board) << level.name;
    const Rules rules(*board);
    const StateKey codec(*board);
    std::set<std::vector<std::uint64_t>> seen;
    std::vector<ClockBoard> queue(1);
    unpack(*board, rules.start(), queue[0]);
    // Breadth-first walk: the queue only grows while the index moves through it. The start board
    // is not in the seen set, so a swipe that leads back to it can queue it once more.
    for (std::size_t at = 0; at < queue.size() && seen.size() < kStatesPerBoard; ++at) {
      for (const MoveDir dir : kDirs) {
        // Fresh copies for each swipe, since both plays change their board and the push_back below
        // may move the queue's storage.
        ClockBoard quick = queue[at], slow = queue[at];
        Outcome quick_outcome = Outcome::Ignored;
        EventLog log;
        const Outcome slow_outcome = play_on_clock(rules, slow, dir, &log, nullptr);
        ++played;
        if (quick_swipe(*board, quick, dir, quick_outcome)) {
          ++taken;
          ASSERT_EQ(quick_outcome, slow_outcome) << level.name;
          ASSERT_TRUE(quick == slow) << level.name << " state " << at << " swipe " << enum_name(dir);
        }
        // Finished or endless boards have been compared by now, but are not played on from.
        if (slow.isGameOver || slow.theyMet || slow_outcome == Outcome::Endless) continue;
        // Words the encoding leaves unwritten stay zero, so they cannot make equal boards differ.
        std::vector<std::uint64_t> key(kMaxKeyWords);
        if (!codec.encode(slow, key.data()) || !seen.insert(key).second) continue;
        queue.push_back(slow);
      }
    }
  }
  std::cout << "[ quick    ] " << taken << " of " << played << " swipes took the short cut\n";
  // Without this the test would pass even if the short cut were never taken. The division rounds
  // down: of 10 swipes at least 3 must take it.
  EXPECT_GT(taken, played / 4);
}

}  // namespace
}  // namespace game::rules
