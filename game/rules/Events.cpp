// Names of the log's events, causes and sound cues, for traces and test messages.
#include "game/rules/Events.h"

namespace game::rules {

// The returned view points at a string literal, so it stays valid for the whole run and callers
// may keep it. The switch has no default, which lets a compiler that checks enum switches point
// out a new EventKind left without a name.
std::string_view event_name(EventKind kind) {
  switch (kind) {
    case EventKind::Attempt:
      return "attempt";
    case EventKind::Step:
      return "step";
    case EventKind::StepDown:
      return "stepDown";
    case EventKind::Blocked:
      return "blocked";
    case EventKind::Halt:
      return "halt";
    case EventKind::Arrive:
      return "arrive";
    case EventKind::WinPos:
      return "winPos";
    case EventKind::Meet:
      return "meet";
    case EventKind::Fall:
      return "fall";
    case EventKind::Flip:
      return "flip";
    case EventKind::Lifts:
      return "lifts";
    case EventKind::LiftMove:
      return "liftMove";
    case EventKind::Ride:
      return "ride";
    case EventKind::Push:
      return "push";
    case EventKind::Drop:
      return "drop";
    case EventKind::Cheer:
      return "cheer";
    case EventKind::Sound:
      return "sound";
  }
  // Reached only by a value that matches no case, such as 200 cast to EventKind; without it,
  // control would run off the end, which is undefined behaviour.
  return "?";
}

// The name alone does not tell whose moment it was: Event::by does, as a tile for SlideEnd but a
// character for AttemptEnd, MeetCheck and StepEnd.
std::string_view cause_name(Cause cause) {
  switch (cause) {
    case Cause::Swipe:
      return "swipe";
    case Cause::Watch:
      return "watch";
    case Cause::AttemptEnd:
      return "attemptEnd";
    case Cause::MeetCheck:
      return "meetCheck";
    case Cause::StepEnd:
      return "stepEnd";
    case Cause::SlideEnd:
      return "slideEnd";
  }
  return "?";
}

// Event::sound defaults to StepVoice, so the name means something only for events of kind Sound;
// any other event left at the default would read "stepVoice".
std::string_view sound_name(SoundCue cue) {
  switch (cue) {
    case SoundCue::StepVoice:
      return "stepVoice";
    case SoundCue::BumpVoice:
      return "bumpVoice";
    case SoundCue::CheerVoice:
      return "cheerVoice";
    case SoundCue::TileDrop:
      return "tileDrop";
  }
  return "?";
}

}  // namespace game::rules
