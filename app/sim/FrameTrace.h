// The simulator's --trace output: one JSON line per frame event (a token begins or ends, a state
// flag or the move counter changes, a character starts or stops moving, a sound starts or stops,
// a log line is written).
#pragma once

#include "platform/device/Log.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <ostream>
#include <string>

namespace game {
class PlaySession;
}

namespace game::sim {

class FrameTrace {
 public:
  // `out` may be null: then nothing is written, but the warnings and errors of `log` (a capture
  // that began before the session was made) are still collected.
  FrameTrace(PlaySession& session, platform::LogCapture& log, std::ostream* out);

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
    bool operator==(const Watch&) const = default;
  };
  Watch read() const;
  void drain_log();

 public:
  // Takes the log lines written since the last frame (also called once before the first).
  void take_log() { drain_log(); }

 private:
  PlaySession& session_;
  std::ostream* out_;
  Watch last_;
  std::size_t audio_seen_ = 0;
  platform::LogCapture& log_;
  std::vector<std::string> problems_;
};

}  // namespace game::sim
