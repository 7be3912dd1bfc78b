// A sound backend that makes no sound and records every start, stop, gain and master volume
// change with the game and real time, the source and the clip, so tests can assert on what played.
#pragma once

#include "platform/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

class Clock;

enum class AudioEventKind { Play, PlayOnce, Loop, Stop, Gain, Master };

struct AudioEvent {
  AudioEventKind kind;
  double game_time = 0.0;
  double real_time = 0.0;
  std::string source;  // empty for Master
  std::string clip;    // empty for Master
  float value = 1.0f;  // the gain of Play / PlayOnce / Loop / Gain, the volume of Master
};

class RecordingBackend : public AudioBackend {
 public:
  explicit RecordingBackend(const Clock& clock) : clock_(clock) {}

  void start(const VoiceStart& voice) override;
  void stop(VoiceId voice) override;
  void release(VoiceId voice) override { voices_.erase(voice); }
  void set_gain(VoiceId voice, float gain) override;
  void set_master_volume(float volume) override;

  const std::vector<AudioEvent>& events() const { return events_; }
  // One line per event, without times: "play Zada MoveDore1", "once Panel Swing", "loop Music level1",
  // "stop Zada MoveDore1", "gain Zada MoveDore1 0", "master 0.5". Handy for whole-sequence checks.
  std::vector<std::string> lines() const;
  // Clip names of every Play, PlayOnce and Loop, in order.
  std::vector<std::string> played_clips() const;
  void clear() { events_.clear(); }

 private:
  struct Voice {
    std::string source;
    std::string clip;
  };
  void record(AudioEventKind kind, const Voice& voice, float value);

  const Clock& clock_;
  std::vector<AudioEvent> events_;
  std::map<VoiceId, Voice> voices_;
};

std::string_view audio_event_name(AudioEventKind kind);

}  // namespace platform
