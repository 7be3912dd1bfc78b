// A sound source on a scene object: one clip; plays it from the start, loops it, stops it; plays
// other clips once over it without cutting it; volume and mute apply to everything it plays.
#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class AudioSystem;

class AudioSource : public Component {
 public:
  const AudioClip* clip() const { return clip_.get(); }
  // Setting a clip does not stop the one playing; the next play() plays the new one.
  void set_clip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  // The clip of that name from the sound bank; an unknown name logs a line and leaves no clip.
  bool set_clip(std::string_view name);
  void clear_clip() { clip_.reset(); }

  // A change takes effect at the next play().
  bool loop() const { return loop_; }
  void set_loop(bool loop) { loop_ = loop; }

  // Volume in [0, 1] (clamped) and mute; both reach the voices already playing.
  float volume() const { return volume_; }
  void set_volume(float volume);
  bool mute() const { return mute_; }
  void set_mute(bool mute);

  // Plays the clip from its start, cutting this source's clip if it is playing (one-shots go on).
  // Without a clip the source just goes quiet. A disabled or inactive source logs a line and
  // plays nothing.
  void play();
  // Plays `clip` once over whatever this source plays, at volume × `volume_scale`.
  void play_one_shot(std::shared_ptr<const AudioClip> clip, float volume_scale = 1.0f);
  bool play_one_shot(std::string_view clip_name, float volume_scale = 1.0f);
  // Stops the clip and every one-shot of this source.
  void stop();
  // The source's own clip is sounding (one-shots do not count).
  bool is_playing() const;

  void OnDisable() override { stop(); }
  void OnDestroy() override { stop(); }

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  AudioSystem* system() const;
  bool can_play(std::string_view what) const;
  float gain() const { return mute_ ? 0.0f : volume_; }
  void apply_gain();

  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1.0f;
  VoiceId main_ = 0;
  static constexpr std::size_t kReservedOneShots = 4;  // room for overlapping one-shots
  std::vector<OneShot> one_shots_;
};

}  // namespace platform
