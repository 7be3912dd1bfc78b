// The window's replay player on a headless board: the replay's moves at their frames, each once the
// board is at rest, at 1x, 2x and 4x the game's pace, and a pause that holds everything.
#include "app/window/ReplayPlayer.h"
#include "game/board/PlaySession.h"
#include "game/state/GameAA.h"
#include "game/state/LevelFile.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using game::MoveDir;
using game::ReplayMove;
using game::ReplayStep;
using game::window::ReplayPlayer;

class ReplayPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::log::set_stderr(false); }
  void TearDown() override {
    session.reset();
    platform::log::set_stderr(true);
  }

  // Catalogue level 8 (won by U U L D U) on the board, with the replay player loaded at `speed`.
  ReplayPlayer& play(const std::vector<ReplayMove>& moves, float speed = 1.0f) {
    const auto file = std::filesystem::path(ZR_SOURCE_DIR) / "content" / "levels" / "008.json";
    game::LevelFileResult level = game::read_level_file(file);
    EXPECT_TRUE(level) << level.error;
    session.reset();
    session = std::make_unique<game::PlaySession>(std::move(*level.level));
    EXPECT_TRUE(session->start());
    game::Replay replay = game::level_replay(session->state().levels.at(2), 5489u);
    replay.moves = moves;
    ReplayPlayer& player = session->world().create("Replay").add_component<ReplayPlayer>();
    player.Load(replay);
    player.SetSpeed(speed);
    return player;
  }
  // Frames until every move is played and the level is won, or 0 when it is not within a minute.
  std::uint64_t frames_to_the_win(const ReplayPlayer& player) {
    const std::uint64_t start = session->frame();
    if (!session->run_until([&] { return player.Done() && session->state().showWin; }, 60.0)) return 0;
    return session->frame() - start;
  }

  std::unique_ptr<game::PlaySession> session;
};

// A player's win with an undo and its redo, at the frames it was played in.
const std::vector<ReplayMove> kPlayed = {
    {ReplayStep::Swipe, MoveDir::Up, 0},     {ReplayStep::Swipe, MoveDir::Up, 65},
    {ReplayStep::Undo, MoveDir::None, 128},  {ReplayStep::Redo, MoveDir::None, 129},
    {ReplayStep::Swipe, MoveDir::Left, 162}, {ReplayStep::Swipe, MoveDir::Down, 227},
    {ReplayStep::Swipe, MoveDir::Up, 292},
};

TEST_F(ReplayPlayerTest, EachPaceEndsInTheSameWinAndAFasterPaceSooner) {
  std::uint64_t frames[3] = {};
  for (int i = 0; i < 3; ++i) {
    const float speed = ReplayPlayer::kSpeeds[static_cast<std::size_t>(i)];
    SCOPED_TRACE(speed);
    ReplayPlayer& player = play(kPlayed, speed);
    frames[i] = frames_to_the_win(player);
    ASSERT_GT(frames[i], 0u) << "won";
    EXPECT_EQ(player.Played(), kPlayed.size());
    EXPECT_EQ(session->moves(), 5);
  }
  EXPECT_GT(frames[0], 292u) << "at 1x the moves come at their own frames";
  EXPECT_LT(frames[1], frames[0] * 2 / 3);
  EXPECT_LT(frames[2], frames[0] * 2 / 5);
}

TEST_F(ReplayPlayerTest, MovesStampedTooCloseWaitForTheBoardToRest) {
  // Every move in the first frame: each still comes only once the one before it has played out.
  ReplayPlayer& player = play({{ReplayStep::Swipe, MoveDir::Up, 0},
                               {ReplayStep::Swipe, MoveDir::Up, 0},
                               {ReplayStep::Swipe, MoveDir::Left, 0},
                               {ReplayStep::Swipe, MoveDir::Down, 0},
                               {ReplayStep::Swipe, MoveDir::Up, 0}});
  ASSERT_GT(frames_to_the_win(player), 0u);
  EXPECT_EQ(session->moves(), 5);
}

TEST_F(ReplayPlayerTest, APauseHoldsTheMovesAndTheBoard) {
  ReplayPlayer& player = play(kPlayed);
  ASSERT_TRUE(session->run_until([&] { return player.Played() == 2; }, 10.0));
  // The keys come to the player, which holds the key focus while it plays.
  const auto press = [this](char32_t key) {
    session->input().key_press({key});
    session->run_frames(1);
  };
  press(U' ');
  EXPECT_TRUE(player.Paused());
  const auto zada = session->zada_position();
  session->run_frames(600);
  EXPECT_EQ(player.Played(), 2u) << "no move while paused";
  EXPECT_EQ(session->zada_position(), zada) << "nor a step";
  EXPECT_NE(player.StatusLine().find("paused"), std::string::npos);
  // Space goes on, 4 is the pace; other keys do nothing.
  press(U' ');
  press(U'4');
  EXPECT_FALSE(player.Key(U'3'));
  EXPECT_FALSE(player.Paused());
  EXPECT_EQ(player.Speed(), 4.0f);
  ASSERT_GT(frames_to_the_win(player), 0u);
  EXPECT_EQ(session->moves(), 5);
}

}  // namespace
