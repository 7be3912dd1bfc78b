// Stand-in definition of AudioManager::Play2D that records the requests (see AudioManagerSeam.h).
#include "game/board/AudioManagerSeam.h"

#include "game/audio/AudioManager.h"

namespace game {

namespace {
std::vector<audio_seam::Request>& journal() {
  static std::vector<audio_seam::Request> list;
  return list;
}
}  // namespace

void AudioManager::Play2D(std::optional<std::string_view> clip, bool flag) {
  journal().push_back({clip ? std::string(*clip) : std::string(), flag});
}

namespace audio_seam {
const std::vector<Request>& requests() {
  return journal();
}
void clear() {
  journal().clear();
}
}  // namespace audio_seam

}  // namespace game
