// The sound service.
#include "platform/audio/AudioSystem.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Keeps a list of started voices and tells the backend what to do with them. Whether a voice still
// sounds is worked out from its start time and its clip's duration, not asked of the backend. A
// voice leaves the list through stop() on the backend if it is still running, or release() if its
// time has run out; this happens on request or at the end of the frame. The world and the backend
// are held by reference and must outlive the service.
AudioSystem::AudioSystem(World& world, AudioBackend& backend) : world_(world), backend_(backend) {
  world_.provide<AudioSystem>(this);
  voices_.reserve(kReservedVoices);
  world_.add_stage(FrameStage::EndOfFrame, [this] { retire_finished(); });
}

AudioSystem::~AudioSystem() {
  for (const Voice& v : voices_) {
    if (running(v)) {
      backend_.stop(v.id);
    } else {
      backend_.release(v.id);
    }
  }
  if (world_.find_service<AudioSystem>() == this) world_.provide<AudioSystem>(nullptr);
}

void AudioSystem::set_master_volume(float volume) {
  if (std::isnan(volume)) {
    log::error("audio: master volume is not a number; kept {}", master_volume_);
    return;
  }
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (volume == master_volume_) return;
  master_volume_ = volume;
  backend_.set_master_volume(volume);
}

VoiceId AudioSystem::start_voice(std::string_view source, std::shared_ptr<const AudioClip> clip, bool loop,
                                 bool one_shot, float gain) {
  if (!clip) {
    log::error("audio: \"{}\" asked to play no clip; nothing played", source);
    // Zero stands for no voice, and AudioSource tests for it.
    return 0;
  }
  const VoiceId id = ++last_voice_;
  backend_.start(VoiceStart{id, clip.get(), source, loop, one_shot, gain});
  // Comes after the backend's start, since the move empties `clip`. The stored pointer keeps the
  // clip alive while the voice is listed; the backend was given only a raw one.
  voices_.push_back({id, std::move(clip), world_.clock().real_time(), loop});
  return id;
}

const AudioSystem::Voice* AudioSystem::find(VoiceId voice) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

bool AudioSystem::running(const Voice& voice) const {
  // Uses real time, not game time. A 2 s clip started at 10.0 counts as ended once the time plus
  // the tolerance reaches 12.0; a looping voice does not end by itself.
  return voice.loop || world_.clock().real_time() + kTimeEpsilon < voice.started + voice.clip->duration;
}

void AudioSystem::stop_voice(VoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  // An unknown id is ignored, so a source may stop a voice that was retired earlier.
  if (it == voices_.end()) return;
  if (running(*it)) {
    backend_.stop(voice);
  } else {
    backend_.release(voice);
  }
  voices_.erase(it);
}

void AudioSystem::set_voice_gain(VoiceId voice, float gain) {
  const Voice* v = find(voice);
  // A voice that has run out but is still listed gets no gain change.
  if (v && running(*v)) backend_.set_gain(voice, gain);
}

bool AudioSystem::is_playing(VoiceId voice) const {
  const Voice* v = find(voice);
  return v && running(*v);
}

std::size_t AudioSystem::playing_voices() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [this](const Voice& v) { return running(v); }));
}

// Backend releases come first, because the ids are lost once the voices are erased.
void AudioSystem::retire_finished() {
  for (const Voice& v : voices_)
    if (!running(v)) backend_.release(v.id);
  std::erase_if(voices_, [this](const Voice& v) { return !running(v); });
}

}  // namespace platform
