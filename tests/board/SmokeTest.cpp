// smoke
#include "game/board/TileManager.h"
#include "game/characters/PlayerController.h"
#include "tests/board/SessionFixture.h"
#include "platform/audio/RecordingBackend.h"

using board_test::near;
using platform::Vec3;

class Smoke : public board_test::SessionFixture {};

// Reads the session without running a frame, so two dumps differ only by the swipe or undo made
// between them.
static void dump(game::PlaySession& s, const char* what) {
  auto z = s.zada_position(), r = s.revu_position();
  std::printf("%s: moves %d lift %d z(%.3f %.3f %.3f) r(%.3f %.3f %.3f) met %d over %d\n", what, s.moves(),
              s.state().liftOnOff, z.x, z.y, z.z, r.x, r.y, r.z, s.state().theyMet, s.state().isGameOver);
  for (auto& t : s.tiles()) std::printf("   tile %d %d (%.2f %.2f %.2f)\n", t.id, (int)t.type, t.pos.x, t.pos.y, t.pos.z);
}

// Sets no expectations of its own: only the checks inside open() can fail it, and the printed
// states are there to be read.
TEST_F(Smoke, Lift) {
  game::PlaySession& s = open("lift.json");
  dump(s, "start");
  s.swipe(game::MoveDir::Right);
  dump(s, "m1");
  s.swipe(game::MoveDir::Right);
  dump(s, "m2");
  s.swipe(game::MoveDir::Right);
  dump(s, "m3");
  // Undo takes the newest move first, so u3 compares with m2, u2 with m1 and u1 with start.
  s.undo();
  dump(s, "u3");
  s.undo();
  dump(s, "u2");
  s.undo();
  dump(s, "u1");
  // SetUp turns the log's stderr output off, so its lines are printed from the capture.
  for (auto& l : captured.lines()) std::printf("%s\n", l.text.c_str());
  for (auto& n : s.sounds()) std::printf("sound %s\n", n.c_str());
  for (auto& n : s.recording().lines()) std::printf("rec %s\n", n.c_str());
}
