// The sound bank.
#include "platform/audio/AudioClip.h"

#include "platform/device/Log.h"

#include <cmath>

namespace platform {

// Keeps immutable clips by name and hands them out as shared pointers, so replacing an entry does
// not affect those who hold the old clip. add() checks its input before touching the map, and
// add_placeholder() goes through the same checks.
std::shared_ptr<const AudioClip> SoundBank::add(std::string name, double duration, std::string file) {
  if (name.empty()) {
    log::error("sound bank: a clip needs a name (file \"{}\"); clip not added", file);
    return nullptr;
  }
  // The negated comparison also refuses NaN, for which `duration < 0.0` would be false. Zero
  // passes.
  if (!(duration >= 0.0) || std::isinf(duration)) {
    log::error("sound bank: clip \"{}\" has duration {}, not a finite length of 0 s or more; clip not added", name,
               duration);
    return nullptr;
  }
  auto clip = std::make_shared<const AudioClip>(AudioClip{name, duration, std::move(file)});
  clips_.insert_or_assign(std::move(name), clip);
  return clip;
}

std::shared_ptr<const AudioClip> SoundBank::add_placeholder(std::string name, double duration) {
  return add(std::move(name), duration);
}

std::shared_ptr<const AudioClip> SoundBank::find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

// The names come out sorted, in the map's order.
std::vector<std::string> SoundBank::names() const {
  std::vector<std::string> out;
  out.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace platform
