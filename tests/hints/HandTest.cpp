// The hand of hint mode: levels 0 and 1 start in hint mode, the hand points along each step of the
// solution from beside the board, swipes off the hinted direction are refused, and the hand hides
// off hint mode, during a story line and once the characters have met.
#include "../board/SessionFixture.h"

#include "game/level/HandNewManager.h"
#include "platform/host/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Ui.h"

#include <algorithm>

namespace {

using game::HandNewManager;
using game::MoveDir;

game::Level hint_level(std::string_view name) {
  auto level =
      game::read_level_file(std::filesystem::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels" / "hints" / name);
  // EXPECT rather than ASSERT, which needs a void function; a file that fails to load is reported
  // and the test goes on with an empty level.
  EXPECT_TRUE(level) << level.error;
  return level ? std::move(*level.level) : game::Level{};
}

// The world direction a character steps in for `dir`.
platform::Vec3 world_step(MoveDir dir) {
  // Left and Right run along x, Up and Down along z, and y is height. None gives the zero vector.
  switch (dir) {
    case MoveDir::Left:
      return {-1.0f, 0.0f, 0.0f};
    case MoveDir::Right:
      return {1.0f, 0.0f, 0.0f};
    case MoveDir::Up:
      return {0.0f, 0.0f, 1.0f};
    case MoveDir::Down:
      return {0.0f, 0.0f, -1.0f};
    case MoveDir::None:
      break;
  }
  return platform::Vec3(0.0f);
}

class HandTest : public board_test::SessionFixture {
 protected:
  // Looked up on each call, so it follows the current session. A reference kept from an earlier
  // session dangles once that session is replaced.
  HandNewManager& hand() { return *session->world().find_with_tag("Hand")->get_component<HandNewManager>(); }
  platform::GameObject& pointer() { return *hand().hand.get(); }
  // The pointer's model points along its own −x.
  platform::Vec3 pointing() { return pointer().rotation() * platform::Vec3(-1.0f, 0.0f, 0.0f); }
  game::PlaySession& open_at(int index, std::string_view file = "square.json") {
    game::SessionOptions options;
    options.levelIndex = index;
    return open_level(hint_level(file), options);
  }
};

TEST_F(HandTest, LevelsZeroAndOneStartInHintModeWithoutSpendingAHint) {
  // Index 2 is the counter-case: the same level file, but no hint mode and no hand.
  for (int index : {0, 1, 2}) {
    SCOPED_TRACE("level " + std::to_string(index));
    game::PlaySession& s = open_at(index);
    state().availableHints = 5;
    const bool first = index < 2;
    EXPECT_EQ(state().isHintMode, first);
    EXPECT_EQ(state().currentHintID, 0);
    EXPECT_FALSE(hand().IsShown()) << "not before 3 seconds";
    // The predicate never holds, so this runs its whole time: up to 0.05 s past the 3 second mark,
    // counted from the session's first frame at 60 frames a second. With 60 frames already run,
    // that is 2.05 s more.
    s.run_until([] { return false; }, 3.0 - static_cast<double>(s.frame()) / 60.0 + 0.05);
    EXPECT_EQ(hand().IsShown(), first);
    if (first) {
      EXPECT_EQ(hand().Direction(), MoveDir::Up);
    }
    EXPECT_EQ(state().availableHints, 5);
  }
}

TEST_F(HandTest, TheHandPointsAlongEachStepFromBesideTheBoardAndOffHintedSwipesAreRefused) {
  game::PlaySession& s = open_at(0);
  s.wait(1.5);
  const MoveDir steps[] = {MoveDir::Up, MoveDir::Right, MoveDir::Down, MoveDir::Left};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    ASSERT_TRUE(hand().IsShown());
    EXPECT_EQ(hand().Direction(), steps[i]);
    // The pose is relative to the hand's own object, hence local_position here, while the checks
    // on the board below use world positions.
    const HandNewManager::Pose& pose = *HandNewManager::PoseFor(steps[i]);
    EXPECT_TRUE(board_test::near(pointer().local_position(), pose.position));
    EXPECT_TRUE(board_test::near(pointing(), world_step(steps[i]), 1e-3f)) << "points along the step";
    // The hand sits off the point beside the board in the step's direction.
    const platform::Vec3 centre = hand().object().transform_point(HandNewManager::kTableCentre);
    const platform::Vec3 off = pointer().position() - centre;
    // The step is a unit vector, so the dot product is the distance from the table's centre along
    // the step; a shift sideways does not count.
    EXPECT_GT(glm::dot(off, world_step(steps[i])), 0.8f);
    EXPECT_NEAR(pointer().position().y, HandNewManager::kHandHeight, 1e-3f);
    // Outside the board's squares (x and z from 0 to 1, 4 to 5, each ±0.5).
    EXPECT_TRUE(pointer().position().x > 1.5f || pointer().position().z > 5.5f || pointer().position().z < -0.5f);

    // The next step of the cycle, Right for i = 0 and Up for i = 3, so it differs from the hinted
    // one each time. It is tried first to show that a refusal leaves currentHintID alone.
    const MoveDir wrong = steps[(i + 1) % 4];
    EXPECT_FALSE(s.swipe(wrong)) << "a swipe off the hinted direction is refused";
    EXPECT_EQ(state().currentHintID, i);
    EXPECT_TRUE(s.swipe(steps[i]));
    EXPECT_EQ(state().currentHintID, i + 1);
  }
  // Eight swipes were made, but the four refused ones are not counted as moves.
  EXPECT_EQ(s.moves(), 4);
  EXPECT_TRUE(hand().IsShown()) << "after the last step the per-frame rule shows it where it stood";
  EXPECT_EQ(hand().Direction(), MoveDir::Left);
  EXPECT_FALSE(s.swipe(MoveDir::Up)) << "no step is left to take in hint mode";
}

TEST_F(HandTest, TheHandHidesDuringAStoryLineOffHintModeAndOnceTheCharactersMeet) {
  game::PlaySession& s = open_at(1);
  s.wait(1.5);
  ASSERT_TRUE(hand().IsShown());
  // The flags are set straight in the game state. The hand reads them every frame, so one frame is
  // enough, and each is put back before the next so that it alone explains the hiding.
  state().isDialogOn = true;
  s.run_frames(1);
  EXPECT_FALSE(hand().IsShown());
  state().isDialogOn = false;
  s.run_frames(1);
  EXPECT_TRUE(hand().IsShown());
  state().theyMet = true;
  s.run_frames(1);
  EXPECT_FALSE(hand().IsShown());
  state().theyMet = false;
  state().isHintMode = false;
  s.run_frames(1);
  EXPECT_FALSE(hand().IsShown());
  hand().MoveHand();
  EXPECT_FALSE(hand().IsShown()) << "off hint mode MoveHand only hides";
}

TEST_F(HandTest, AHostPlayingItsOwnFilesStartsOnlyTheFilesMarkedAsTutorialsInHintMode) {
  // Place 0 without the mark stays out of hint mode and place 4 with it starts there, so the mark
  // decides and the place does not.
  struct Case {
    int index;
    bool tutorial;
    bool hintMode;
  } cases[] = {{0, false, false}, {1, false, false}, {0, true, true}, {4, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "place " << c.index << (c.tutorial ? ", a tutorial" : ""));
    game::SessionOptions options;
    options.levelIndex = c.index;
    // The old session goes first; assigning alone would build the new one while the old still
    // lives, and the game state is process-wide.
    session.reset();
    session = std::make_unique<game::PlaySession>(hint_level("square.json"), options);
    // Both fields have to be set between building the session and start(), which settles hint
    // mode; that is why open_at is not used here.
    hand().hintModeLevels = 0;
    hand().tutorialLevel = c.tutorial;
    ASSERT_TRUE(session->start());
    EXPECT_EQ(state().isHintMode, c.hintMode);
  }
}

TEST(LevelFileTutorialTest, AFileSaysWhetherItIsATutorialAndTheCatalogueMarksItsFirstTwo) {
  // The extra text goes in before the closing brace, so it must bring its own leading comma. The
  // file name passed in is the one error messages carry.
  const auto read = [](std::string_view extra) {
    return game::parse_level_json(R"({"tiles": [{"type": "StartRight"}])" + std::string(extra) + "}", "007.json",
                                  game::LevelFileRules::Record);
  };
  EXPECT_FALSE(read("").tutorial) << "off unless the file says so";
  EXPECT_TRUE(read(R"(, "tutorial": true)").tutorial);
  // A value of the wrong type fails the whole file instead of counting as false, and the error
  // names the file and the key.
  const game::LevelFileResult bad = read(R"(, "tutorial": "yes")");
  EXPECT_FALSE(bad);
  EXPECT_NE(bad.error.find("007.json: /tutorial"), std::string::npos) << bad.error;
  for (const char* file : {"000.json", "001.json", "002.json"}) {
    const auto level = game::read_level_file(std::filesystem::path(ZR_SOURCE_DIR) / "content" / "levels" / file);
    ASSERT_TRUE(level) << level.error;
    // Wrapping the name in a string_view compares the text; two char pointers would compare
    // addresses.
    EXPECT_EQ(level.tutorial, std::string_view(file) != "002.json") << file;
  }
}

TEST_F(HandTest, FollowingTheHandOnTheFirstLevelWins) {
  auto level = game::read_level_file(std::filesystem::path(ZR_SOURCE_DIR) / "content" / "levels" / "000.json");
  ASSERT_TRUE(level) << level.error;
  game::SessionOptions options;
  options.levelIndex = 0;
  game::PlaySession& s = open_level(std::move(*level.level), options);
  s.wait(1.5);
  while (hand().IsShown() && !state().theyMet) ASSERT_TRUE(s.swipe(hand().Direction()));
  // The loop above also ends when the hand hides, perhaps with theyMet still false, so the meeting
  // gets up to 2 more seconds.
  s.run_until([this] { return state().theyMet; }, 2.0);
  EXPECT_TRUE(state().theyMet);
  s.run_frames(1);
  EXPECT_FALSE(hand().IsShown());
}

TEST_F(HandTest, ARefusedSwipeBeatsTheHandAndWithReducedMotionHoldsItLargerStill) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    game::PlaySession& s = open_at(0);
    // Set again in each round, since open_at starts a session with its own engine and Ui service.
    s.engine().world().service<platform::Ui>().set_reduced_motion(reduced);
    s.wait(3.5);
    ASSERT_TRUE(hand().IsShown());
    EXPECT_FALSE(s.swipe(MoveDir::Right)) << "the hand points Up";
    hand().Pulse();  // a beat from its start, watched frame by frame
    bool tweened = false;
    float largest = 0.0f;
    // The callback returns false throughout, so it samples every frame of the second. The flag
    // stays set once a tween was seen, and largest keeps the peak scale, which a check after the
    // beat would miss.
    s.run_until(
        [&] {
          tweened = tweened || s.engine().tweens().is_moving(pointer());
          largest = std::max(largest, pointer().local_scale().x);
          return false;
        },
        1.0);
    EXPECT_EQ(tweened, !reduced) << "a tween only with full motion";
    EXPECT_NEAR(largest, HandNewManager::kPulseScale, 0.01f) << "marked either way";
    EXPECT_NEAR(pointer().local_scale().x, 1.0f, 1e-4f) << "back to its size";
  }
}

}  // namespace
