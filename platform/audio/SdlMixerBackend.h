// The sound backend of the window host: SDL_mixer plays each voice on a mixer channel. Without an
// audio device it stays silent after one warning line; a clip whose file is missing or broken is
// skipped with one warning line per file.
#pragma once

#include "platform/audio/AudioBackend.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace platform {

class SoundBank;

class SdlMixerBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kFrequency = 44100;
  static constexpr int kBufferSamples = 1024;

  SdlMixerBackend();
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;
  ~SdlMixerBackend() override;

  // An audio device is open and sounds are heard.
  bool active() const { return active_; }

  // Decodes `file` now (for its length, and so the first play does not wait); nullopt with a
  // warning when it cannot be read. Seconds of sound.
  std::optional<double> load(const std::string& file);
  // Seconds of sound in `file`, read off its headers where they tell (Ogg Vorbis: no decoding, so
  // the game starts sooner), else by decoding it now; nullopt with a warning when it cannot be
  // read. A clip measured from its headers waits for `decode_next` (or its first play).
  std::optional<double> measure(const std::string& file);
  // Decodes one clip that was only measured; false when none is left. Called between frames.
  bool decode_next();

  void start(const VoiceStart& voice) override;
  void stop(VoiceId voice) override;
  void release(VoiceId voice) override;
  void set_gain(VoiceId voice, float gain) override;
  void set_master_volume(float volume) override;

 private:
  Mix_Chunk* chunk(const std::string& file);
  // The mixer channel that plays `voice` now; -1 when none (finished and reused, or never started).
  int channel_of(VoiceId voice) const;
  bool active_ = false;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
  std::set<std::string, std::less<>> broken_;
  std::vector<std::string> undecoded_;  // measured, not decoded yet
  std::vector<VoiceId> owner_;          // the voice each mixer channel plays for; 0 = free. Fixed size, so
                                        // playing allocates nothing once the clips are loaded
  bool busy_warned_ = false;
};

// Fills `bank` with the clips of `folder` (every .ogg and .wav, named after the file without its
// extension), measured by `backend` (the decoding is left to `decode_next`). Each name of `expected` that has no file
// gets a silent placeholder and one warning line. Returns the number of files loaded.
int load_sound_folder(SdlMixerBackend& backend, SoundBank& bank, const std::filesystem::path& folder,
                      const std::vector<std::string_view>& expected);

}  // namespace platform
