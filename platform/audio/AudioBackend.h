// The seam between the sound model and what makes sound: the SDL_mixer output, or a recording.
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <string_view>

namespace platform {

using VoiceId = std::uint32_t;

// One clip starting on a voice. `gain` is the source's volume with its mute applied; the master
// volume comes on top of it, set separately.
struct VoiceStart {
  VoiceId voice = 0;
  const AudioClip* clip = nullptr;
  std::string_view source;  // the object that plays it, for logs and recordings
  bool loop = false;
  bool one_shot = false;  // played over the source's clip without cutting it
  float gain = 1.0f;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void start(const VoiceStart& voice) = 0;
  // Only called for a voice that was started and has not been stopped.
  virtual void stop(VoiceId voice) = 0;
  // The voice's clip ran out on its own (it was not looping); the backend may forget it.
  virtual void release(VoiceId voice) = 0;
  virtual void set_gain(VoiceId voice, float gain) = 0;
  virtual void set_master_volume(float volume) = 0;
};

}  // namespace platform
