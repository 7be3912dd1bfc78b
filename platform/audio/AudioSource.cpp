// Sound sources.
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Plays sounds for one scene object through the world's AudioSystem, looked up at each use instead
// of being stored. It remembers the voice of its own clip in main_, where 0 means none, and its
// one-shots with their scales. Volume and mute changes are sent to all these voices, and stop()
// ends and forgets them. A remembered voice may have finished already; the system ignores ids it
// no longer holds.
AudioSystem* AudioSource::system() const {
  return world().find_service<AudioSystem>();
}

bool AudioSource::set_clip(std::string_view name) {
  AudioSystem* audio = system();
  // The previous clip is let go even when the lookup fails, and a host without an audio system
  // ends the same way as an unknown name.
  clip_ = audio ? audio->bank().find(name) : nullptr;
  if (!clip_)
    log::error("audio source \"{}\": no clip \"{}\" in the sound bank; source left without a clip", object().name(),
               name);
  return clip_ != nullptr;
}

void AudioSource::set_volume(float volume) {
  // Checked before clamping, because std::clamp would let NaN through to the backend.
  if (std::isnan(volume)) {
    log::error("audio source \"{}\": volume is not a number; kept {}", object().name(), volume_);
    return;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  apply_gain();
}

void AudioSource::set_mute(bool mute) {
  if (mute_ == mute) return;
  mute_ = mute;
  apply_gain();
}

void AudioSource::apply_gain() {
  AudioSystem* audio = system();
  if (!audio) return;
  if (main_) audio->set_voice_gain(main_, gain());
  // The scale is applied afresh to the current gain: volume 0.5 with scale 0.5 gives 0.25, and
  // unmuting restores exactly that.
  for (const OneShot& shot : one_shots_) audio->set_voice_gain(shot.voice, gain() * shot.scale);
}

bool AudioSource::can_play(std::string_view what) const {
  if (!is_active_and_enabled()) {
    log::warning("audio source \"{}\" is disabled or inactive; {} not played", object().name(), what);
    return false;
  }
  if (!system()) {
    log::error("audio source \"{}\": this host has no audio system; {} not played", object().name(), what);
    return false;
  }
  return true;
}

void AudioSource::play() {
  const std::string_view what = clip_ ? std::string_view(clip_->name) : std::string_view("nothing");
  // Passing this check also means system() is not null, which the dereference below relies on.
  if (!can_play(what)) return;
  AudioSystem& audio = *system();
  if (main_) audio.stop_voice(main_);
  // Cleared before the clip is tested, so that playing without a clip leaves no old voice behind.
  main_ = 0;
  if (clip_) main_ = audio.start_voice(object().name(), clip_, loop_, false, gain());
}

void AudioSource::play_one_shot(std::shared_ptr<const AudioClip> clip, float volume_scale) {
  if (!clip) {
    log::error("audio source \"{}\": play once needs a clip; nothing played", object().name());
    return;
  }
  if (!can_play(clip->name)) return;
  AudioSystem& audio = *system();
  // Drops finished one-shots before adding another, so the list holds little more than those that
  // overlap.
  std::erase_if(one_shots_, [&audio](const OneShot& s) { return !audio.is_playing(s.voice); });
  // NaN counts as 1 and a negative scale as 0. There is no upper limit, so volume 1 with scale 2
  // asks for a gain of 2.
  const float scale = std::isnan(volume_scale) ? 1.0f : std::max(0.0f, volume_scale);
  if (one_shots_.capacity() == 0) one_shots_.reserve(kReservedOneShots);
  one_shots_.push_back({audio.start_voice(object().name(), std::move(clip), false, true, gain() * scale), scale});
}

// The result tells whether the name was found; a disabled source still gives true, as the overload
// called here does the refusing.
bool AudioSource::play_one_shot(std::string_view clip_name, float volume_scale) {
  AudioSystem* audio = system();
  auto clip = audio ? audio->bank().find(clip_name) : nullptr;
  if (!clip) {
    log::error("audio source \"{}\": no clip \"{}\" in the sound bank; nothing played", object().name(), clip_name);
    return false;
  }
  play_one_shot(std::move(clip), volume_scale);
  return true;
}

void AudioSource::stop() {
  AudioSystem* audio = system();
  if (audio) {
    if (main_) audio->stop_voice(main_);
    for (const OneShot& shot : one_shots_) audio->stop_voice(shot.voice);
  }
  // The ids are forgotten even when the audio system has already gone.
  main_ = 0;
  one_shots_.clear();
}

bool AudioSource::is_playing() const {
  const AudioSystem* audio = system();
  return audio && main_ && audio->is_playing(main_);
}

}  // namespace platform
