// A sound output that plays and keeps nothing: for tools and measurements that need no sound.
#pragma once

#include "platform/audio/AudioBackend.h"

namespace platform {

class SilentBackend : public AudioBackend {
 public:
  void start(const VoiceStart&) override {}
  void stop(VoiceId) override {}
  void release(VoiceId) override {}
  void set_gain(VoiceId, float) override {}
  void set_master_volume(float) override {}
};

}  // namespace platform
