// smoke
#include "tests/board/SessionFixture.h"

using board_test::near;
using platform::Vec3;

class Smoke : public board_test::SessionFixture {};

TEST_F(Smoke, Walk) {
  game::PlaySession& s = open("walk.json");
  EXPECT_TRUE(near(s.zada_position(), Vec3(0, 0.1f, 0)));
  EXPECT_TRUE(s.swipe(game::MoveDir::Right));
  EXPECT_TRUE(near(s.zada_position(), Vec3(1, 0.1f, 0)));
  EXPECT_TRUE(near(s.revu_position(), Vec3(1, 0.1f, 3)));
  EXPECT_EQ(s.moves(), 1);
  for (auto& l : captured.lines()) std::printf("%s\n", l.text.c_str());
  for (auto& n : s.sounds()) std::printf("sound %s\n", n.c_str());
  std::printf("frame %llu\n", (unsigned long long)s.frame());
}
