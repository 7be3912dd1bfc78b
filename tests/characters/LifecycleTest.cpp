// Character lifecycle: dropping onto the board, idle chatter and its odds, the chatter pause while
// the game is over, and resetting a character that has not moved.
#include "platform/audio/RecordingBackend.h"
#include "tests/board/SessionFixture.h"

#include <map>

using board_test::count_of;
using board_test::near;
using game::PlayerStateToAnimation;
using platform::Vec3;

namespace {

class Lifecycle : public board_test::SessionFixture {};

TEST_F(Lifecycle, CharactersDropOntoTheBoardAfterASecond) {
  session = std::make_unique<game::PlaySession>(board_test::load_level("walk.json"));
  session->run_frames(2);  // the board is built in the first frame, the characters start in the second
  ASSERT_NE(session->zada(), nullptr);
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 10.0f, 0)));
  EXPECT_TRUE(near(zada().initPos, Vec3(0, 0.1f, 0)));
  session->run_frames(59);
  EXPECT_FALSE(zada().isReady);
  EXPECT_EQ(count_of(session->sounds(), "InitDore"), 0u);
  session->run_frames(1);  // one second after the start: the drop begins
  EXPECT_EQ(zada().playerStateToAnimation, PlayerStateToAnimation::Init);
  EXPECT_EQ(count_of(session->sounds(), "InitDore"), 1u);
  EXPECT_EQ(count_of(session->sounds(), "InitDare"), 1u);
  platform::GameObject* birth = session->world().find("FX_Birth");
  ASSERT_NE(birth, nullptr);
  EXPECT_TRUE(near(birth->position(), Vec3(0, 0.1f, 0)));
  session->run_frames(14);
  EXPECT_FALSE(zada().isReady);
  session->run_frames(1);  // a quarter of a second to land
  EXPECT_TRUE(zada().isReady);
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 0)));
  session->run_frames(60);
  EXPECT_EQ(session->world().find("FX_Birth"), nullptr);  // gone a second after it came
}

// Standing still, each character draws a chatter every 5 s: the first kind half the time, the
// second a quarter, the third an eighth, and one draw in eight stays silent.
TEST_F(Lifecycle, IdleChatterComesEveryFiveSecondsWithItsOdds) {
  open("walk.json");
  session->recording().clear();
  constexpr double kSeconds = 300.0;  // 60 draws
  session->wait(kSeconds);

  std::map<std::string, int> zadaKinds;
  std::vector<double> zadaTimes;
  for (const platform::AudioEvent& e : session->recording().events()) {
    if (e.kind != platform::AudioEventKind::Play) continue;
    if (e.clip == "DinDinDore" || e.clip == "BlblblDore" || e.clip == "MoaningDore") {
      ++zadaKinds[e.clip];
      zadaTimes.push_back(e.game_time);
    }
  }
  const int spoken = zadaKinds["DinDinDore"] + zadaKinds["BlblblDore"] + zadaKinds["MoaningDore"];
  EXPECT_LE(spoken, 60);
  EXPECT_GE(spoken, 45);
  EXPECT_GT(zadaKinds["DinDinDore"], zadaKinds["BlblblDore"]);
  EXPECT_GT(zadaKinds["BlblblDore"], zadaKinds["MoaningDore"]);
  EXPECT_GT(zadaKinds["MoaningDore"], 0);
  for (std::size_t i = 1; i < zadaTimes.size(); ++i) EXPECT_GE(zadaTimes[i] - zadaTimes[i - 1], 5.0 - 1e-6);
  // Revu chatters with her own lines on her own timer.
  const auto sounds = session->sounds();
  EXPECT_GT(count_of(sounds, "HappyDare") + count_of(sounds, "UnhappyDare") + count_of(sounds, "HelloDare"), 40u);
}

TEST_F(Lifecycle, NoChatterWhileTheGameIsOverButTheTimersRunOn) {
  open("walk.json");
  state().isGameOver = true;
  session->recording().clear();
  session->wait(12.0);
  EXPECT_TRUE(session->sounds().empty());
  EXPECT_LT(zada().lastIdle, -6.0f);
  EXPECT_LT(revu().lastIdle, -6.0f);
}

TEST_F(Lifecycle, ResettingACharacterThatHasNotMovedChangesNothing) {
  open("walk.json");
  zada().ResetPlayer();
  EXPECT_TRUE(zada().isReady);
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 0)));
  EXPECT_TRUE(session->swipe(game::MoveDir::Right));
}

}  // namespace
