// Sound clips by name: the sound bank the game's sources take their clips from.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AudioClip {
  std::string name;
  double duration = 0.0;  // seconds; a voice of this clip ends after it unless it loops
  std::string file;       // the sound file a backend decodes; empty for a placeholder
};

class SoundBank {
 public:
  // Adds (or replaces) the clip `name`. A name that is empty or a duration that is negative or not
  // finite is refused with a log line and gives nullptr. Sources keep a replaced clip alive.
  std::shared_ptr<const AudioClip> add(std::string name, double duration, std::string file = {});
  // A clip with no file: headless hosts and tests play it for its duration in silence.
  std::shared_ptr<const AudioClip> add_placeholder(std::string name, double duration);
  std::shared_ptr<const AudioClip> find(std::string_view name) const;
  std::vector<std::string> names() const;
  std::size_t size() const { return clips_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace platform
