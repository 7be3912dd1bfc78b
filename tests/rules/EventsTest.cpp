// The timed log of a swipe: what happens, in which frame (60 a second) and at which moment of it,
// on small boards whose every event is worked out by hand.
#include "RulesFixtures.h"

#include <gtest/gtest.h>

#include <sstream>

namespace game::rules {
namespace {

using testing::dir_of;
using testing::Table;

// One line an event: "frame cause.by kind who", and the flag or the sound when there is one (a
// push held from behind also names the held tile's slot, x,z).
std::string log_text(const EventLog& events) {
  std::ostringstream out;
  for (const Event& e : events) {
    out << e.frame << ' ' << cause_name(e.cause) << '.' << int(e.by) << ' ' << event_name(e.kind) << ' ' << int(e.who);
    if (e.kind == EventKind::Sound) out << ' ' << sound_name(e.sound);
    if (e.flag) out << " flag";
    if (e.kind == EventKind::Blocked && e.flag) out << " at " << e.to.x << ',' << e.to.z;
    out << '\n';
  }
  return out.str();
}

struct LogCase {
  const char* name;
  const char* board;
  const char* before;  // swipes played first
  char swipe;
  const char* log;
  int settle;
};

class LogCases : public ::testing::TestWithParam<LogCase> {};

TEST_P(LogCases, AreTimedAsTheGamePlaysThem) {
  const LogCase& c = GetParam();
  Table t(c.board);
  t.script(c.before);
  const Turn turn = t.rules.play(t.state(), dir_of(c.swipe));
  EXPECT_EQ(log_text(turn.events), c.log);
  EXPECT_EQ(turn.settle_frame, c.settle);
  // The log tells the same story as the state it leads to.
  State again = t.state();
  t.rules.advance(again, dir_of(c.swipe));
  EXPECT_EQ(again, turn.state);
}

const LogCase kLogCases[] = {
    // Zada steps; Revu bumps into a fixed tile, says so, and ends his attempt a tenth later.
    {"StepAndBump", "Z o\nR oB\n", "", 'R',
     "0 swipe.0 attempt 0\n0 swipe.0 step 0\n0 swipe.0 sound 0 stepVoice\n0 swipe.0 attempt 1\n"
     "0 swipe.0 sound 1 bumpVoice\n0 swipe.0 blocked 1\n6 attemptEnd.1 arrive 1\n6 attemptEnd.1 winPos 1\n"
     "30 stepEnd.0 arrive 0\n30 stepEnd.0 winPos 0\n",
     30},
    // The pushed tile slides a quarter second, finds nothing below and drops with its sound.
    {"PushAndDrop", "Z ob.\nR oB\n", "", 'R',
     "0 swipe.0 attempt 0\n0 swipe.0 push 0\n0 swipe.0 step 0\n0 swipe.0 sound 0 stepVoice\n0 swipe.0 attempt 1\n"
     "0 swipe.0 sound 1 bumpVoice\n0 swipe.0 blocked 1\n6 attemptEnd.1 arrive 1\n6 attemptEnd.1 winPos 1\n"
     "15 slideEnd.0 sound 0 tileDrop\n15 slideEnd.0 drop 0\n30 stepEnd.0 arrive 0\n30 stepEnd.0 winPos 0\n",
     30},
    // Landing on a conveyor starts its step in the same moment, cheerful; the second arrival
    // ends the ride with the cheer line.
    {"ConveyorRide", "Z > o oB\nR obo o\n", "", 'R',
     "0 swipe.0 attempt 0\n0 swipe.0 step 0\n0 swipe.0 sound 0 stepVoice\n0 swipe.0 attempt 1\n0 swipe.0 push 0\n"
     "0 swipe.0 step 1\n0 swipe.0 sound 1 stepVoice\n30 stepEnd.0 arrive 0\n30 stepEnd.0 winPos 0\n"
     "30 stepEnd.0 attempt 0 flag\n30 stepEnd.0 step 0 flag\n30 stepEnd.0 cheer 0\n30 stepEnd.1 arrive 1\n"
     "30 stepEnd.1 winPos 1\n60 stepEnd.0 arrive 0\n60 stepEnd.0 winPos 0\n60 stepEnd.0 cheer 0\n"
     "60 stepEnd.0 sound 0 cheerVoice\n",
     60},
    // Revu flips the switch as he arrives; the lift watch moves the lift a frame later and Zada,
    // who has just come to rest on it, rides up with it.
    {"SwitchLiftsARider", "Z L o\nR s oB\n", "", 'R',
     "0 swipe.0 attempt 0\n0 swipe.0 step 0\n0 swipe.0 sound 0 stepVoice\n0 swipe.0 attempt 1\n0 swipe.0 step 1\n"
     "0 swipe.0 sound 1 stepVoice\n30 stepEnd.0 arrive 0\n30 stepEnd.0 winPos 0\n30 stepEnd.1 arrive 1\n"
     "30 stepEnd.1 winPos 1\n30 stepEnd.1 flip 1 flag\n31 watch.0 lifts 0 flag\n31 watch.0 ride 0\n"
     "31 watch.0 liftMove 0\n",
     61},
    // Off the raised lift onto nothing: she steps down half a floor in another half second.
    {"StepDown", "Z L o\nR s oB\n", "R", 'R',
     "0 swipe.0 attempt 0\n0 swipe.0 step 0\n0 swipe.0 sound 0 stepVoice\n0 swipe.0 attempt 1\n"
     "0 swipe.0 sound 1 bumpVoice\n0 swipe.0 blocked 1\n6 attemptEnd.1 arrive 1\n30 stepEnd.0 arrive 0\n"
     "30 stepEnd.0 stepDown 0\n60 stepEnd.0 arrive 0\n60 stepEnd.0 winPos 0\n",
     60},
    // Revu starts on a meeting tile but counts on it only once he has come to rest there (his
    // attempt's end); Zada's arrival a frame before her meeting test makes them meet.
    {"Meeting", "Z * r oB\n", "", 'R',
     "0 swipe.0 attempt 0\n0 swipe.0 step 0\n0 swipe.0 sound 0 stepVoice\n0 swipe.0 attempt 1\n"
     "0 swipe.0 sound 1 bumpVoice\n0 swipe.0 blocked 1\n6 attemptEnd.1 arrive 1\n6 attemptEnd.1 winPos 1 flag\n"
     "30 stepEnd.0 arrive 0\n30 stepEnd.0 winPos 0 flag\n31 meetCheck.0 meet 0\n",
     31},
    {"Fall", "Z\nR oB\n", "", 'R',
     "0 swipe.0 attempt 0\n0 swipe.0 step 0\n0 swipe.0 sound 0 stepVoice\n0 swipe.0 attempt 1\n"
     "0 swipe.0 sound 1 bumpVoice\n0 swipe.0 blocked 1\n6 attemptEnd.1 arrive 1\n6 attemptEnd.1 winPos 1\n"
     "30 stepEnd.0 arrive 0\n30 stepEnd.0 fall 0\n",
     30},
    // Zada, behind Revu, shoves him first (his attempt inside hers), then steps after him.
    {"ShoveAhead", "Z R o o\n", "", 'R',
     "0 swipe.0 attempt 0\n0 swipe.0 attempt 1\n0 swipe.0 step 1\n0 swipe.0 sound 1 stepVoice\n0 swipe.0 step 0\n"
     "0 swipe.0 sound 0 stepVoice\n30 stepEnd.1 arrive 1\n30 stepEnd.1 winPos 1\n30 stepEnd.0 arrive 0\n"
     "30 stepEnd.0 winPos 0\n",
     30},
    // Revu, behind Zada who has set off already, shoves her a second time: her two steps end in
    // the same frame, and only the first end finds a new tile below.
    {"SecondShove", "R Z o o\n", "", 'R',
     "0 swipe.0 attempt 0\n0 swipe.0 step 0\n0 swipe.0 sound 0 stepVoice\n0 swipe.0 attempt 1\n0 swipe.0 attempt 0\n"
     "0 swipe.0 step 0\n0 swipe.0 sound 0 stepVoice\n0 swipe.0 step 1\n0 swipe.0 sound 1 stepVoice\n"
     "30 stepEnd.0 arrive 0\n30 stepEnd.0 winPos 0\n30 stepEnd.0 arrive 0\n30 stepEnd.1 arrive 1\n"
     "30 stepEnd.1 winPos 1\n",
     30},
    // Zada pushes a loose tile that another behind it holds: her attempt goes nowhere, silently,
    // and names the held tile for the board to nudge; a fixed tile behind holds it the same way.
    {"PushHeldByATile", "Z obob\nR oB\n", "", 'R',
     "0 swipe.0 attempt 0\n0 swipe.0 blocked 0 flag at 1,1\n0 swipe.0 attempt 1\n0 swipe.0 sound 1 bumpVoice\n"
     "0 swipe.0 blocked 1\n6 attemptEnd.0 arrive 0\n6 attemptEnd.0 winPos 0\n6 attemptEnd.1 arrive 1\n"
     "6 attemptEnd.1 winPos 1\n",
     6},
    {"PushHeldByAFixedTile", "Z oboB\nR oB\n", "", 'R',
     "0 swipe.0 attempt 0\n0 swipe.0 blocked 0 flag at 1,1\n0 swipe.0 attempt 1\n0 swipe.0 sound 1 bumpVoice\n"
     "0 swipe.0 blocked 1\n6 attemptEnd.0 arrive 0\n6 attemptEnd.0 winPos 0\n6 attemptEnd.1 arrive 1\n"
     "6 attemptEnd.1 winPos 1\n",
     6},
};

INSTANTIATE_TEST_SUITE_P(Rules, LogCases, ::testing::ValuesIn(kLogCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rules, AnIgnoredSwipeLogsNothing) {
  Table t("Z\nR oB\n");
  t.script("R");  // Zada falls: the level is lost
  ASSERT_TRUE(t.state().isGameOver);
  const Turn turn = t.rules.play(t.state(), MoveDir::Left);
  EXPECT_EQ(turn.outcome, Outcome::Ignored);
  EXPECT_TRUE(turn.events.empty());
  EXPECT_EQ(turn.state, t.state());
}

}  // namespace
}  // namespace game::rules
