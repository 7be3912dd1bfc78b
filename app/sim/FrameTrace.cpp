// The simulator's frame trace.
#include "app/sim/FrameTrace.h"

#include "game/board/PlaySession.h"
#include "game/characters/PlayerController.h"
#include "platform/audio/RecordingBackend.h"

namespace game::sim {

namespace {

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

FrameTrace::FrameTrace(PlaySession& session, platform::LogCapture& log, std::ostream* out)
    : session_(session), out_(out), last_(read()), log_(log) {}

FrameTrace::Watch FrameTrace::read() const {
  const GameAA& aa = session_.state();
  return {
      aa.moves, aa.theyMet, aa.showWin, aa.isGameOver, aa.liftOnOff, moving(session_.zada()), moving(session_.revu())};
}

void FrameTrace::event(std::string_view name, nlohmann::ordered_json fields) {
  if (!out_) return;
  nlohmann::ordered_json line;
  line["frame"] = session_.frame();
  line["event"] = name;
  for (auto& [key, value] : fields.items()) line[key] = value;
  // Replacement of bad UTF-8 keeps a line whole whatever a level's names hold.
  *out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void FrameTrace::drain_log() {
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
  }
  last_ = now;

  const auto& audio = session_.recording().events();
  for (; audio_seen_ < audio.size(); ++audio_seen_) {
    const platform::AudioEvent& e = audio[audio_seen_];
    if (e.kind == platform::AudioEventKind::Gain || e.kind == platform::AudioEventKind::Master) continue;
    event("sound", {{"kind", platform::audio_event_name(e.kind)}, {"source", e.source}, {"clip", e.clip}});
  }
}

}  // namespace game::sim
