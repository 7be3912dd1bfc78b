// The sound service: the sound bank, the master volume and the voices that are playing, passed on
// to a backend (SDL_mixer in the window host, a recording in tests). Voices run in real time: a
// paused game (time scale 0) does not pause its sounds.
#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

#include <memory>
#include <vector>

namespace platform {

class World;

class AudioSystem {
 public:
  AudioSystem(World& world, AudioBackend& backend);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  // Stops every voice and leaves the world.
  ~AudioSystem();

  SoundBank& bank() { return bank_; }
  const SoundBank& bank() const { return bank_; }

  // The volume of everything that sounds, in [0, 1] (clamped). The backend hears of changes only,
  // so a caller may set it every frame.
  float master_volume() const { return master_volume_; }
  void set_master_volume(float volume);

  // Voices, used by the sound sources. `source` names the playing object in recordings. A null
  // clip logs a line and gives voice 0, which is never playing.
  VoiceId start_voice(std::string_view source, std::shared_ptr<const AudioClip> clip, bool loop, bool one_shot,
                      float gain);
  // Stops the voice if it is still playing; a finished or unknown voice is left alone.
  void stop_voice(VoiceId voice);
  void set_voice_gain(VoiceId voice, float gain);
  // Looping, or started less than its clip's duration ago (real time).
  bool is_playing(VoiceId voice) const;
  std::size_t playing_voices() const;

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    double started = 0.0;  // real time
    bool loop = false;
  };
  const Voice* find(VoiceId voice) const;
  bool running(const Voice& voice) const;
  // Forgets voices whose clip has run out and tells the backend (end of each frame).
  void retire_finished();

  World& world_;
  AudioBackend& backend_;
  SoundBank bank_;
  float master_volume_ = 1.0f;
  VoiceId last_voice_ = 0;
  static constexpr std::size_t kReservedVoices = 32;  // voices sounding at once in a busy scene
  std::vector<Voice> voices_;
};

}  // namespace platform
