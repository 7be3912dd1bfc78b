// The simulator's frame trace.
#include "app/sim/FrameTrace.h"

#include "game/board/PlaySession.h"
#include "game/board/TileManager.h"
#include "game/characters/PlayerController.h"
#include "game/level/LevelSession.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/host/Engine.h"

namespace game::sim {

namespace {

// Writes a session's changes as JSON lines by comparing snapshots taken after successive frames. A
// TraceSource hides which kind of session is playing behind callbacks, while the move counter and
// the game flags come straight from GameManager. after_frame first drains the log, then compares a
// fresh Watch with last_, then writes the audio events added since the previous call. Output goes
// through event, which does nothing without a stream, yet warnings and errors are still gathered
// in problems_.
bool moving(const PlayerController* character) {
  return character && (character->isMoving || character->isStaticMove);
}

std::string_view level_name(platform::LogLevel level) {
  switch (level) {
    case platform::LogLevel::Info:
      return "info";
    case platform::LogLevel::Warning:
      return "warning";
    case platform::LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

// The callbacks hold the session by reference, so it must outlive the source and any trace built
// from it. Leaving scene and panels unset is what tells read() that this is not scene mode.
TraceSource trace_source(PlaySession& session) {
  TraceSource source;
  source.frame = [&session] { return session.frame(); };
  source.moving = [&session](bool zada) { return moving(zada ? session.zada() : session.revu()); };
  source.audio = [&session]() -> const std::vector<platform::AudioEvent>& { return session.recording().events(); };
  return source;
}

TraceSource trace_source(LevelSession& session) {
  TraceSource source;
  source.frame = [&session] { return session.frame(); };
  // The controllers are looked up again on each call instead of being captured, and moving()
  // answers false while one is null.
  source.moving = [](bool zada) {
    return moving(zada ? TileManager::ZadaController() : TileManager::RevuController());
  };
  source.audio = [&session]() -> const std::vector<platform::AudioEvent>& {
    return session.engine().recording()->events();
  };
  source.scene = [&session] { return session.scene(); };
  source.panels = [&session] { return session.shown_panels(); };
  return source;
}

FrameTrace::FrameTrace(PlaySession& session, platform::LogCapture& log, std::ostream* out)
    : FrameTrace(trace_source(session), log, out) {}

// The first snapshot is taken here, so the first after_frame reports only differences from the
// state at construction. read() calls source_, which therefore has to stay declared before last_
// in the class.
FrameTrace::FrameTrace(TraceSource source, platform::LogCapture& log, std::ostream* out)
    : source_(std::move(source)), out_(out), last_(read()), log_(log) {}

FrameTrace::Watch FrameTrace::read() const {
  const GameAA& aa = GameManager::AA();
  Watch w;
  w.moves = aa.moves;
  w.theyMet = aa.theyMet;
  w.showWin = aa.showWin;
  w.isGameOver = aa.isGameOver;
  w.liftOnOff = aa.liftOnOff;
  w.zadaMoving = source_.moving(true);
  w.revuMoving = source_.moving(false);
  // Outside scene mode these three fields keep their defaults in each snapshot, so they never
  // count as changed.
  if (source_.scene) {
    w.isPaused = aa.isPaused;
    w.scene = source_.scene();
    w.panels = source_.panels();
  }
  return w;
}

void FrameTrace::event(std::string_view name, nlohmann::ordered_json fields) {
  if (!out_) return;
  nlohmann::ordered_json line;
  // The ordered JSON keeps insertion order, so the frame and event name lead the line and the
  // caller's fields follow.
  line["frame"] = source_.frame();
  line["event"] = name;
  for (auto& [key, value] : fields.items()) line[key] = value;
  // Replacement of bad UTF-8 keeps a line whole whatever a level's names hold.
  *out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void FrameTrace::drain_log() {
  // A copy, because the capture is cleared before the lines are walked.
  const std::vector<platform::LogLine> lines = log_.lines();
  if (lines.empty()) return;
  log_.clear();
  for (const platform::LogLine& line : lines) {
    if (line.level != platform::LogLevel::Info) problems_.push_back(line.text);
    event("log", {{"level", level_name(line.level)}, {"text", line.text}});
  }
}

void FrameTrace::after_frame() {
  drain_log();
  const Watch now = read();
  // Without a stream the comparison is skipped, but last_ still moves on below.
  if (now != last_ && out_) {
    struct Flag {
      const char* name;
      bool before, after;
    };
    const Flag flags[] = {
        {"theyMet", last_.theyMet, now.theyMet},          {"showWin", last_.showWin, now.showWin},
        {"isGameOver", last_.isGameOver, now.isGameOver}, {"liftOnOff", last_.liftOnOff, now.liftOnOff},
        {"zadaMoving", last_.zadaMoving, now.zadaMoving}, {"revuMoving", last_.revuMoving, now.revuMoving},
    };
    if (now.moves != last_.moves) event("moves", {{"value", now.moves}});
    for (const Flag& f : flags)
      if (f.before != f.after) event(f.name, {{"value", f.after}});
    if (now.scene != last_.scene) event("scene", {{"value", now.scene}});
    if (now.isPaused != last_.isPaused) event("isPaused", {{"value", now.isPaused}});
    if (now.panels != last_.panels) event("panels", {{"value", now.panels}});
  }
  last_ = now;

  const auto& audio = source_.audio();
  // audio_seen_ is an index into a list that is expected only to grow. With 5 events seen and 8
  // now recorded, entries 5, 6 and 7 are handled. It starts at 0, so sounds recorded before the
  // trace was made come out on the first call. Skipped gain and master events still advance it.
  for (; audio_seen_ < audio.size(); ++audio_seen_) {
    const platform::AudioEvent& e = audio[audio_seen_];
    if (e.kind == platform::AudioEventKind::Gain || e.kind == platform::AudioEventKind::Master) continue;
    event("sound", {{"kind", platform::audio_event_name(e.kind)}, {"source", e.source}, {"clip", e.clip}});
  }
}

}  // namespace game::sim
