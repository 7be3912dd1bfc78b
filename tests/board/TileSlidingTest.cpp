// Pushing tiles through the touch path: onto ground, over an empty slot, blocked by a second tile,
// fixed tiles and lifts, and the partner shoved along or blocking; the slide's timing and drop; the
// nudge of a tile held from behind.
#include "game/board/TileMovement.h"
#include "game/state/DirectionTable.h"
#include "platform/animation/Animator.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/host/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Ui.h"
#include "tests/board/SessionFixture.h"

using board_test::near;
using platform::Vec3;

namespace {

class TileSliding : public board_test::SessionFixture {};

bool said_step(const std::vector<std::string>& sounds, std::string_view voice) {
  for (const std::string& s : sounds)
    if (s.starts_with(voice) && s != std::string(voice) + "4") return true;
  return false;
}

struct PushCase {
  const char* level;
  Vec3 zada;
  Vec3 revu;
  int tileId;  // -1: no tile to check
  Vec3 tileEnd;
  bool zadaSteps;  // Zada's step voice
  bool bump;       // Zada's bump voice
};

TEST_F(TileSliding, PushCases) {
  const PushCase cases[] = {
      // A raised tile pushed onto ground stays on the second floor; Zada follows.
      {"push_ground.json", Vec3(1, 0.1f, 0), Vec3(1, 0.1f, 4), 2, Vec3(2, 0.5f, 0), true, false},
      // Over an empty slot it drops one unit.
      {"push_drop.json", Vec3(1, 0.1f, 0), Vec3(1, 0.1f, 4), 2, Vec3(2, -0.5f, 0), true, false},
      // Two tiles in a row: blocked without a voice line.
      {"push_two.json", Vec3(0, 0.1f, 0), Vec3(1, 0.1f, 4), 2, Vec3(1, 0.5f, 0), false, false},
      // A fixed tile: the bump voice, nothing moves.
      {"push_still.json", Vec3(0, 0.1f, 0), Vec3(1, 0.1f, 4), 2, Vec3(1, 0.5f, 0), false, true},
      // A raised lift stops a character like a fixed tile.
      {"push_lift.json", Vec3(0, 0.1f, 0), Vec3(1, 0.1f, 4), 1, Vec3(1, 0.5f, 0), false, true},
      // The partner right ahead is shoved a step first, then Zada follows.
      {"shove.json", Vec3(1, 0.1f, 0), Vec3(2, 0.1f, 0), -1, Vec3(0), true, false},
      // The partner right ahead with a tile in front of it: Zada stays, Revu pushes the tile.
      {"shove_blocked.json", Vec3(0, 0.1f, 0), Vec3(2, 0.1f, 0), 3, Vec3(3, 0.5f, 0), false, false},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.level);
    open(c.level);
    EXPECT_TRUE(session->swipe(game::MoveDir::Right));
    EXPECT_EQ(session->moves(), 1);
    EXPECT_TRUE(near(session->zada_position(), c.zada));
    EXPECT_TRUE(near(session->revu_position(), c.revu));
    if (c.tileId >= 0) {
      EXPECT_TRUE(near(tile(c.tileId), c.tileEnd));
    }
    const auto sounds = session->sounds();
    EXPECT_EQ(said_step(sounds, "MoveDore"), c.zadaSteps);
    EXPECT_EQ(board_test::count_of(sounds, "MoveDore4"), c.bump ? 1u : 0u);
    EXPECT_TRUE(said_step(sounds, "MoveDare"));
    EXPECT_EQ(board_test::count_of(sounds, "MoveDare4"), 0u);
    EXPECT_FALSE(state().isGameOver);
  }
}

TEST_F(TileSliding, ATileDroppingOffTheBoardPlaysItsSoundAndExit) {
  for (const bool sfx : {true, false}) {
    SCOPED_TRACE(sfx);
    open("push_drop.json");
    state().sfxOnOff = sfx;
    session->swipe(game::MoveDir::Right);
    platform::GameObject& dropped = tile_object(2);
    EXPECT_TRUE(near(dropped.position(), Vec3(2, -0.5f, 0)));
    const auto& triggers = dropped.get_component<platform::Animator>()->fired_triggers();
    EXPECT_EQ(triggers, std::vector<std::string>{"Exit"});
    const auto lines = session->recording().lines();
    EXPECT_EQ(board_test::count_of(lines, "play EmptyTile1 TileDrop"), sfx ? 1u : 0u);
  }
}

TEST_F(TileSliding, TheTileIsInItsNewSlotBeforeThePusherArrives) {
  open("push_ground.json");
  press_and_drag(game::kSwipeAngle.right);
  session->run_frames(15);  // 0.25 s: the slide is over, the step half done
  EXPECT_TRUE(near(tile(2), Vec3(2, 0.5f, 0)));
  EXPECT_LT(session->zada_position().x, 1.0f);
  EXPECT_TRUE(zada().isMoving);
  session->run_frames(15);
  EXPECT_TRUE(near(session->zada_position(), Vec3(1, 0.1f, 0)));
  lift();
}

// The tile shows one slide at a time: a second push that reached it in the middle of a slide
// would be ignored, and the slide ends where the first one was going.
TEST_F(TileSliding, APushDuringTheSlideIsIgnored) {
  open("push_ground.json");
  platform::GameObject& loose = tile_object(2);
  auto& slide = *loose.get_component<game::TileMovement>();
  slide.MoveTile(Vec3(2, 0.5f, 0));
  session->run_frames(5);
  EXPECT_TRUE(slide.once);
  slide.MoveTile(Vec3(3, 0.5f, 0));
  session->run_until_settled();
  EXPECT_TRUE(near(loose.position(), Vec3(2, 0.5f, 0)));
  EXPECT_FALSE(slide.once);
}

// A push that something behind holds: the pushed tile gives a little towards the push and comes
// back, so the player sees why the character stayed; the tile never counts as moving (the board is
// not held by it) and ends exactly where it stood. A fixed tile or a lift does not give, and with
// reduced motion nothing does.
TEST_F(TileSliding, APushHeldFromBehindNudgesTheTileAndNothingElse) {
  struct Case {
    const char* level;
    int tileId;
    bool reduced;
    bool nudges;
  };
  const Case cases[] = {
      {"push_two.json", 2, false, true},
      {"push_two.json", 2, true, false},
      {"push_still.json", 2, false, false},
      {"push_lift.json", 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + (c.reduced ? " with reduced motion" : ""));
    open(c.level);
    session->engine().ui().set_reduced_motion(c.reduced);
    platform::GameObject& held = tile_object(c.tileId);
    const Vec3 rest = held.position();
    press_and_drag(game::kSwipeAngle.right);
    float furthest = 0.0f;
    bool counted = false;
    for (int frame = 0; frame < 20; ++frame) {
      furthest = std::max(furthest, held.position().x - rest.x);
      counted = counted || session->tweens().is_tweening(held);
      EXPECT_NEAR(held.position().z, rest.z, 1e-4f);
      session->run_frames(1);
    }
    lift();
    if (c.nudges) {
      EXPECT_GT(furthest, 0.5f * game::TileMovement::kNudgeDistance);
      EXPECT_LE(furthest, game::TileMovement::kNudgeDistance + 1e-4f);
    } else {
      EXPECT_EQ(furthest, 0.0f);
    }
    EXPECT_FALSE(counted);
    session->run_until_settled();
    EXPECT_TRUE(near(held.position(), rest, 1e-5f));
    EXPECT_TRUE(near(tile(c.tileId), rest, 1e-5f));
  }
}

// A held push whose tile is pushed for real later (the tile behind has gone) slides from where it
// stands: the nudge ends first.
TEST_F(TileSliding, ANudgedTilePushedAgainSlidesFromItsSlot) {
  open("push_two.json");
  platform::GameObject& held = tile_object(2);
  auto& slide = *held.get_component<game::TileMovement>();
  slide.Nudge(Vec3(1, 0, 0));
  session->run_frames(3);
  ASSERT_GT(held.position().x, 1.0f);
  slide.MoveTile(Vec3(2, 0.5f, 0));
  session->run_until_settled();
  EXPECT_TRUE(near(held.position(), Vec3(2, 0.5f, 0), 1e-5f));
}

}  // namespace
