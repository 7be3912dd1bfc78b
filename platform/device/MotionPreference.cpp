// Reading the desktop's wish for less animation (see MotionPreference.h).
#include "platform/device/MotionPreference.h"

#include "platform/device/FileRead.h"

#include <filesystem>

namespace platform {

namespace {

constexpr std::size_t kMaxIniBytes = 64 * 1024;

std::string_view trimmed(std::string_view s) {
  const std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

}  // namespace

AnimationWish animation_wish(std::string_view text) {
  bool in_settings = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // On the last line end is npos, and npos + 1 would wrap to 0 and scan the same text forever;
    // an empty view ends the loop instead.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[') {
      in_settings = line == "[Settings]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!in_settings || equals == std::string_view::npos) continue;
    if (trimmed(line.substr(0, equals)) != "gtk-enable-animations") continue;
    const std::string_view value = trimmed(line.substr(equals + 1));
    // The first recognised value decides. One in neither list, such as "yes", is passed over, and
    // a later line may still answer.
    if (value == "false" || value == "0" || value == "FALSE" || value == "False") return AnimationWish::Off;
    if (value == "true" || value == "1" || value == "TRUE" || value == "True") return AnimationWish::On;
  }
  return AnimationWish::Unstated;
}

bool desktop_prefers_reduced_motion(const EnvLookup& env) {
  std::filesystem::path config;
  // A variable that is set but empty counts as unset, so the folder never becomes a relative path
  // made from nothing.
  if (const auto xdg = env("XDG_CONFIG_HOME"); xdg && !xdg->empty()) {
    config = *xdg;
  } else if (const auto home = env("HOME"); home && !home->empty()) {
    config = std::filesystem::path(*home) / ".config";
  } else {
    return false;
  }
  for (const char* toolkit : {"gtk-4.0", "gtk-3.0"}) {
    const FileRead read = read_regular_file(config / toolkit / "settings.ini", kMaxIniBytes);
    if (!read) continue;
    const AnimationWish wish = animation_wish(read.bytes);
    // An explicit "on" in the GTK 4 file also ends the search: the GTK 3 file is then not read,
    // whatever it says.
    if (wish != AnimationWish::Unstated) return wish == AnimationWish::Off;
  }
  return false;
}

}  // namespace platform
