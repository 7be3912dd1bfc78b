// The recording sound backend.
#include "platform/audio/RecordingBackend.h"

#include "platform/core/Clock.h"

#include <fmt/format.h>

namespace platform {

// Turns each backend call that matters to a test into an entry in one event list, stamped with
// game and real time, and gives that list back as text lines or clip names. A start stores the
// voice's source and clip under its id, because later stop and gain calls carry only the id and
// take the names from there. Stopping or releasing a voice drops its names, so further calls for
// that id record nothing.
std::string_view audio_event_name(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Play:
      return "play";
    case AudioEventKind::PlayOnce:
      return "once";
    case AudioEventKind::Loop:
      return "loop";
    case AudioEventKind::Stop:
      return "stop";
    case AudioEventKind::Gain:
      return "gain";
    case AudioEventKind::Master:
      return "master";
  }
  return "?";
}

void RecordingBackend::record(AudioEventKind kind, const Voice& voice, float value) {
  events_.push_back({kind, clock_.game_time(), clock_.real_time(), voice.source, voice.clip, value});
}

void RecordingBackend::start(const VoiceStart& voice) {
  // An id that is used again takes over the old entry, so later events carry the new names.
  Voice& v = voices_[voice.voice];
  v = {std::string(voice.source), voice.clip ? voice.clip->name : std::string()};
  // one_shot is tested first: a voice with both flags set is recorded as PlayOnce, not Loop.
  const AudioEventKind kind =
      voice.one_shot ? AudioEventKind::PlayOnce : (voice.loop ? AudioEventKind::Loop : AudioEventKind::Play);
  record(kind, v, voice.gain);
}

void RecordingBackend::stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Recorded before the erase, because the event copies its names from this entry.
  record(AudioEventKind::Stop, it->second, 0.0f);
  voices_.erase(it);
}

void RecordingBackend::set_gain(VoiceId voice, float gain) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) record(AudioEventKind::Gain, it->second, gain);
}

void RecordingBackend::set_master_volume(float volume) {
  record(AudioEventKind::Master, Voice{}, volume);
}

std::vector<std::string> RecordingBackend::lines() const {
  std::vector<std::string> out;
  out.reserve(events_.size());
  for (const AudioEvent& e : events_) {
    switch (e.kind) {
      case AudioEventKind::Master:
        out.push_back(fmt::format("master {:g}", e.value));
        break;
      case AudioEventKind::Gain:
        out.push_back(fmt::format("gain {} {} {:g}", e.source, e.clip, e.value));
        break;
      // Starts and stops share one form without the value, so a start's gain shows only in
      // events().
      default:
        out.push_back(fmt::format("{} {} {}", audio_event_name(e.kind), e.source, e.clip));
        break;
    }
  }
  return out;
}

std::vector<std::string> RecordingBackend::played_clips() const {
  std::vector<std::string> out;
  for (const AudioEvent& e : events_)
    if (e.kind == AudioEventKind::Play || e.kind == AudioEventKind::PlayOnce || e.kind == AudioEventKind::Loop)
      out.push_back(e.clip);
  return out;
}

}  // namespace platform
