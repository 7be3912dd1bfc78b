// The simulator's --trace output: one JSON line per frame event (a token begins or ends, a state
// flag or the move counter changes, a character starts or stops moving, a sound starts or stops,
// a log line is written; in scene mode also the scene, the pause and the panels shown).
#pragma once

#include "platform/device/Log.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace platform {
struct AudioEvent;
}

namespace game {
class PlaySession;
class LevelSession;
}  // namespace game

namespace game::sim {

// What the trace reads after each frame, from whichever session plays.
struct TraceSource {
  std::function<std::uint64_t()> frame;
  std::function<bool(bool zada)> moving;  // the character steps or holds an attempt
  std::function<const std::vector<platform::AudioEvent>&()> audio;
  std::function<std::string()> scene;                // scene mode only
  std::function<std::vector<std::string>()> panels;  // scene mode only: the panels shown
};
TraceSource trace_source(PlaySession& session);
TraceSource trace_source(LevelSession& session);

class FrameTrace {
 public:
  // `out` may be null: then nothing is written, but the warnings and errors of `log` (a capture
  // that began before the session was made) are still collected.
  FrameTrace(PlaySession& session, platform::LogCapture& log, std::ostream* out);
  FrameTrace(TraceSource source, platform::LogCapture& log, std::ostream* out);

  // Compares the session with the last frame and writes what changed. Called after every frame.
  void after_frame();
  // One event of the simulator itself ({"frame", "event", ...fields}).
  void event(std::string_view name, nlohmann::ordered_json fields = nlohmann::ordered_json::object());

  // The log lines of warning or error level written during the run (for stderr without --trace).
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  struct Watch {
    int moves = 0;
    bool theyMet = false;
    bool showWin = false;
    bool isGameOver = false;
    bool liftOnOff = false;
    bool zadaMoving = false;
    bool revuMoving = false;
    bool isPaused = false;
    std::string scene;
    std::vector<std::string> panels;
    bool operator==(const Watch&) const = default;
  };
  Watch read() const;
  void drain_log();

 public:
  // Takes the log lines written since the last frame (also called once before the first).
  void take_log() { drain_log(); }

 private:
  TraceSource source_;
  std::ostream* out_;
  Watch last_;
  std::size_t audio_seen_ = 0;
  platform::LogCapture& log_;
  std::vector<std::string> problems_;
};

}  // namespace game::sim
