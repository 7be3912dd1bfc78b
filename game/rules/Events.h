// What one swipe does, as a timed log: every event with its frame (60 a second, the swipe's own
// frame is 0) and the moment that sets it off, in the order the board plays them.
//
// The board shows the log by doing what each event says when its moment comes: a step's end comes
// when the step's half-second move is over, an attempt that went nowhere ends a tenth of a second
// later, the lift watch runs in the next frame's update. Events of one moment follow each other
// in the log; a moment with nothing to do has no events.
#pragma once

#include "game/state/Enums.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace game::rules {

// Timings at 60 frames a second.
inline constexpr int kFramesPerSecond = 60;
inline constexpr int kStepFrames = 30;      // a step, a step down and a lift ride: 0.5 s
inline constexpr int kSlideFrames = 15;     // a slide, a drop and a lift's move: 0.25 s
inline constexpr int kBlockedFrames = 6;    // an attempt that went nowhere ends 0.1 s later
inline constexpr int kMeetCheckFrames = 1;  // the meeting test runs 0.01 s after arriving
// A swipe that has not settled after this many frames (a conveyor loop) is given up as endless.
inline constexpr int kMaxSwipeFrames = 3600;

enum class EventKind : std::uint8_t {
  Attempt,   // `who` tries a step in `dir`; `flag`: a conveyor's step
  Step,      // `who` starts a step to `to` (kStepFrames); `flag`: a conveyor's step
  StepDown,  // `who` steps down half a floor to `to` (kStepFrames)
  Blocked,   // `who`'s attempt in `dir` goes nowhere; it ends kBlockedFrames later. `flag`: it pushed
             // the loose tile standing at `to`, which something behind holds
  Halt,      // `who`'s attempt is given up: nothing steps once the characters have met
  Arrive,    // `who`'s step or attempt is over: it stands at `to`, snapped to tenths
  WinPos,    // `who` came to rest on a meeting tile (`flag`) or off one; on one, the meeting test follows
  Meet,      // the characters have met
  Fall,      // `who` falls off the board
  Flip,      // the lift switch flips to `flag`
  Lifts,     // the lift watch applies the switch: the lifts go up (`flag`) or down
  LiftMove,  // lift `who` (index among the board's moving tiles) moves to `to` (kSlideFrames)
  Ride,      // `who` rides its lift to the height `to.y` (kStepFrames)
  Push,      // loose tile `who` slides to `to` (kSlideFrames)
  Drop,      // loose tile `who` drops to `to` (kSlideFrames)
  Cheer,     // `who` ends a conveyor step cheerful
  Sound,     // the cue `sound`: a voice line of character `who`, or the drop of tile `who`
};

// The moment of a frame that sets an event off.
enum class Cause : std::uint8_t {
  Swipe,       // the swipe itself, when it is taken
  Watch,       // the board's lift watch, in the frame's update
  AttemptEnd,  // the end of character `by`'s attempt that went nowhere
  MeetCheck,   // character `by`'s meeting test
  StepEnd,     // the end of character `by`'s step or step down
  SlideEnd,    // the end of loose tile `by`'s slide
};

enum class SoundCue : std::uint8_t {
  StepVoice,   // a step that a swipe or a shove asked for: one of the character's three step lines
  BumpVoice,   // the character bumped into a fixed tile or a lift
  CheerVoice,  // the end of a conveyor ride of two steps or more
  TileDrop,    // a loose tile drops off the board
};

struct Event {
  std::uint16_t frame = 0;
  // Which moment of the swipe (counted from 0, the swipe's own): the events of one moment share it,
  // so two moments alike (two step ends of one character in one frame) stay apart.
  std::uint16_t moment = 0;
  EventKind kind = EventKind::Attempt;
  Cause cause = Cause::Swipe;
  std::uint8_t by = 0;   // the character or tile of the cause
  std::uint8_t who = 0;  // the character (0 Zada, 1 Revu), or the tile (index among Board::dynamic)
  MoveDir dir = MoveDir::None;
  SoundCue sound = SoundCue::StepVoice;
  bool flag = false;
  platform::Vec3 to{0.0f};

  bool operator==(const Event&) const = default;
};

using EventLog = std::vector<Event>;

std::string_view event_name(EventKind kind);
std::string_view cause_name(Cause cause);
std::string_view sound_name(SoundCue cue);

}  // namespace game::rules
