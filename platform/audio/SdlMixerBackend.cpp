// SDL_mixer playback of the sound model's voices.
#include "platform/audio/SdlMixerBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/device/FileRead.h"
#include "platform/device/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace platform {

namespace {
// Plays voices on SDL_mixer channels and loads the sound files behind them. Loading a folder
// measures each file; an .ogg is measured from its headers and queued, to be decoded later by
// decode_next() or by its first start(). Decoding goes through chunk(), which keeps decoded sounds
// by path and remembers the paths that failed. owner_ ties each channel to the voice it plays for,
// and stop, release and gain calls find their channel through it. If the constructor cannot open a
// device, active_ stays false and the playback calls do nothing.
constexpr double kPlaceholderSeconds = 1.0;
constexpr int kBytesPerSample = 2;  // AUDIO_S16
// The game's longest sound (a music loop) is about 100 KB.
constexpr std::size_t kMaxSoundFileBytes = std::size_t{32} << 20;

// An Ogg Vorbis file in memory, for libvorbisfile: it reads the headers and the last page's
// position, which give the length without decoding the sound.
struct MemoryStream {
  // Only a reference: the string must outlive the stream and must not change while it is read.
  const std::string& bytes;
  // Stays between 0 and the size of the bytes; read_memory() subtracts it from that size, which
  // would wrap around if it went past the end.
  std::size_t at = 0;
};

// Follows fread: copies what is left when less than the wanted amount remains, and returns the
// number of whole items, so 0 at the end of the bytes.
std::size_t read_memory(void* into, std::size_t size, std::size_t count, void* source) {
  auto& stream = *static_cast<MemoryStream*>(source);
  const std::size_t wanted = size * count;
  const std::size_t n = std::min(wanted, stream.bytes.size() - stream.at);
  std::memcpy(into, stream.bytes.data() + stream.at, n);
  stream.at += n;
  return size == 0 ? 0 : n / size;
}

// Follows fseek: the target must lie within the bytes, the end included, or the position stays and
// -1 is returned. With 100 bytes, -30 from SEEK_END gives 70, while 1 from SEEK_END is refused.
int seek_memory(void* source, ogg_int64_t offset, int whence) {
  auto& stream = *static_cast<MemoryStream*>(source);
  const auto size = static_cast<ogg_int64_t>(stream.bytes.size());
  const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(stream.at) : size;
  if (offset < -base || offset > size - base) return -1;
  stream.at = static_cast<std::size_t>(base + offset);
  return 0;
}

long tell_memory(void* source) {
  return static_cast<long>(static_cast<MemoryStream*>(source)->at);
}

// Seconds of an Ogg Vorbis stream; nullopt when the bytes are not one.
std::optional<double> vorbis_seconds(const std::string& bytes) {
  MemoryStream stream{bytes};
  OggVorbis_File file;
  // There is no close callback, because the bytes belong to the caller and ov_clear() has nothing
  // of ours to close.
  const ov_callbacks callbacks{read_memory, seek_memory, nullptr, tell_memory};
  if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) return std::nullopt;
  const double seconds = ov_time_total(&file, -1);
  ov_clear(&file);
  if (!(seconds > 0.0)) return std::nullopt;  // OV_EINVAL comes back as a negative length
  return seconds;
}
}  // namespace

SdlMixerBackend::SdlMixerBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warning("audio: no sound device ({}); the game plays silently", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferSamples) != 0) {
    log::warning("audio: no sound device ({}); the game plays silently", Mix_GetError());
    // Undone here because the destructor returns early when the backend is not active.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  // One slot per mixer channel, so a channel number is also its index in owner_.
  owner_.assign(kChannels, 0);
  active_ = true;
}

SdlMixerBackend::~SdlMixerBackend() {
  if (!active_) return;
  // Goes in reverse order of the setup: silence the channels, free the chunks while the mixer is
  // still open, then close the device and leave the audio subsystem.
  Mix_HaltChannel(-1);
  for (auto& [file, c] : chunks_) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::chunk(const std::string& file) {
  // A path that failed once is not read again, so playing it every frame costs one lookup and no
  // further warning.
  if (!active_ || file.empty() || broken_.contains(file)) return nullptr;
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  // The whole sound is decoded into memory: a file that is not a regular file of a sound's size
  // is left silent rather than read.
  const FileRead read = read_regular_file(file, kMaxSoundFileBytes);
  if (!read) {
    log::warning("audio: cannot read the sound file {} ({}); it plays silent", file, read.problem);
    broken_.insert(file);
    return nullptr;
  }
  // The stream reads straight from read.bytes, which lives until this function returns; the sound
  // is fully decoded by then. The final 1 makes the loader close the stream. The size limit of 32
  // MiB keeps the cast to int in range.
  Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size())), 1);
  if (!c) {
    log::warning("audio: cannot read the sound file {} ({}); it plays silent", file, Mix_GetError());
    broken_.insert(file);
    return nullptr;
  }
  chunks_.emplace(file, c);
  return c;
}

std::optional<double> SdlMixerBackend::load(const std::string& file) {
  Mix_Chunk* c = chunk(file);
  if (!c) return std::nullopt;
  int frequency = kFrequency, channels = 2;
  Uint16 format = 0;
  // Asks for the rate and channel count the device really opened with, as the decoded bytes are in
  // that form. At 44100 Hz in stereo, 176400 bytes / (44100 * 2 * 2) is 1 second.
  Mix_QuerySpec(&frequency, &format, &channels);
  return static_cast<double>(c->alen) / (frequency * channels * kBytesPerSample);
}

std::optional<double> SdlMixerBackend::measure(const std::string& file) {
  // Only an .ogg that is not decoded yet can be measured from its headers; the rest takes its
  // length from the decoded sound.
  if (!active_ || chunks_.contains(file) || !file.ends_with(".ogg")) return load(file);
  const FileRead read = read_regular_file(file, kMaxSoundFileBytes);
  const std::optional<double> seconds = read ? vorbis_seconds(read.bytes) : std::nullopt;
  if (!seconds) {
    log::warning("audio: cannot read the sound file {} ({}); it plays silent", file,
                 read ? "not an Ogg Vorbis sound" : read.problem);
    broken_.insert(file);
    return std::nullopt;
  }
  undecoded_.push_back(file);
  return seconds;
}

// Decodes one clip per call at most, to keep the wait between frames short. Entries that a first
// play has already decoded, or that have failed, are dropped without ending the call. The queue is
// taken from the back, so the last file measured comes first.
bool SdlMixerBackend::decode_next() {
  while (!undecoded_.empty()) {
    const std::string file = std::move(undecoded_.back());
    undecoded_.pop_back();
    if (!chunks_.contains(file) && !broken_.contains(file)) {
      chunk(file);
      return true;
    }
  }
  return false;
}

void SdlMixerBackend::start(const VoiceStart& voice) {
  if (!active_ || !voice.clip) return;
  Mix_Chunk* c = chunk(voice.clip->file);
  if (!c) return;
  // The first -1 asks for any free channel. The loop count is -1 for endless and 0 for playing
  // once.
  const int channel = Mix_PlayChannel(-1, c, voice.loop ? -1 : 0);
  if (channel < 0) {
    // Warns once in the backend's lifetime, or a busy scene would fill the log.
    if (!busy_warned_) {
      busy_warned_ = true;
      log::warning("audio: all {} mixer channels busy; \"{}\" from {} not played", kChannels, voice.clip->name,
                   voice.source);
    }
    return;
  }
  // A channel keeps its volume from one sound to the next, so it is set on every start. A gain of
  // 0.5 gives 0.5 * 128 = 64.
  Mix_Volume(channel, static_cast<int>(std::clamp(voice.gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  // Replaces the id of a finished voice that had this channel, so a late stop of that voice no
  // longer finds it.
  owner_[static_cast<std::size_t>(channel)] = voice.voice;
}

int SdlMixerBackend::channel_of(VoiceId voice) const {
  // 0 marks a free slot in owner_, so without this test voice 0 would match the first free
  // channel.
  if (voice == 0) return -1;
  for (std::size_t c = 0; c < owner_.size(); ++c)
    if (owner_[c] == voice) return static_cast<int>(c);
  return -1;
}

void SdlMixerBackend::stop(VoiceId voice) {
  // A channel that finished went to the next voice that asked; only the voice that owns a
  // channel now may halt it.
  const int channel = channel_of(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  owner_[static_cast<std::size_t>(channel)] = 0;
}

// Gives up the ownership without halting the channel, unlike stop().
void SdlMixerBackend::release(VoiceId voice) {
  if (const int channel = channel_of(voice); channel >= 0) owner_[static_cast<std::size_t>(channel)] = 0;
}

void SdlMixerBackend::set_gain(VoiceId voice, float gain) {
  if (const int channel = channel_of(voice); channel >= 0)
    Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlMixerBackend::set_master_volume(float volume) {
  if (active_) Mix_MasterVolume(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

int load_sound_folder(SdlMixerBackend& backend, SoundBank& bank, const std::filesystem::path& folder,
                      const std::vector<std::string_view>& expected) {
  int loaded = 0;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // A folder that cannot be opened gives an empty range and sets ec, which is why the error is
  // looked at after the loop.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const auto ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".ogg" || ext == ".wav")) files.push_back(entry.path());
  }
  if (ec)
    log::warning("audio: cannot list the sound folder {} ({}); every sound plays silent", folder.string(),
                 ec.message());
  // A directory lists its files in no fixed order. Sorting makes each run load them alike: of
  // door.ogg and door.wav, both named "door", the .ogg reaches the bank first.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const std::string name = file.stem().string();
    // Without a device nothing is decoded; a clip still needs a length for the sound model.
    const std::optional<double> seconds = backend.active() ? backend.measure(file.string()) : kPlaceholderSeconds;
    if (!seconds) continue;
    if (bank.add(name, *seconds, file.string())) ++loaded;
  }
  // Runs after the files, so a name whose file was there but could not be measured gets a
  // placeholder too.
  for (std::string_view name : expected) {
    if (bank.find(name)) continue;
    log::warning("audio: no sound file for \"{}\" in {}; it plays silent", name, folder.string());
    bank.add_placeholder(std::string(name), kPlaceholderSeconds);
  }
  return loaded;
}

}  // namespace platform
