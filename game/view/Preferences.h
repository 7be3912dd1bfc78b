// Preferences: what the player chooses for their eyes and hands, kept in settings.json beside the
// save: the board's palette, reduced motion, the interface text size, the move buffer, and the
// controls (the keys and buttons of each action, platform::Controls, a world service of its own).
// The host owns them; the settings panel changes them, and each change is written back to the file
// at once.
// A value in the file the game cannot use falls back to its default with one warning line.
#pragma once

#include "game/view/Palette.h"
#include "platform/controls/Controls.h"
#include "platform/device/Settings.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
class World;
}

namespace game {

namespace preference {
inline constexpr std::string_view kPalette = "accessibility/palette";
inline constexpr std::string_view kReducedMotion = "accessibility/reducedMotion";
inline constexpr std::string_view kTextSize = "accessibility/textSize";
// A swipe made while the characters still step is kept and played when the board comes to rest.
inline constexpr std::string_view kMoveBuffer = "play/moveBuffer";
}  // namespace preference

// The interface text sizes, in per cent of the game's own.
inline constexpr std::array<int, 3> kTextSizes{100, 125, 150};

// The keys of settings.json these preferences use, with their defaults (the controls' included).
std::vector<platform::SettingDefinition> preference_setting_definitions();

class Preferences {
 public:
  // Reads from `settings` (extended by these keys) and writes back there; without settings, from
  // and to a set of its own that lives for the run. Registers with the world.
  Preferences(platform::World& world, platform::Settings* settings);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // Reads the values again (after the settings were loaded from their file).
  void reload();
  // Reads from and writes to `settings` from now on (the host's, once it has read them).
  void use(platform::Settings& settings);
  // Goes on with a set of its own, holding the present values (before the host's settings go).
  void use_own();

  Palette palette() const { return palette_; }
  // Reduced motion as it holds: the player's choice, else the device's (the desktop's wish).
  bool reduced_motion() const;
  // Whether the player has made a choice of their own about motion.
  bool motion_chosen() const { return motion_.has_value(); }
  int text_size() const { return text_size_; }
  bool move_buffer() const { return move_buffer_; }

  void set_palette(Palette palette);
  void set_reduced_motion(bool on);
  // Whether a swipe made while the characters step is kept and played once the board is at rest.
  void set_move_buffer(bool on);
  // One of kTextSizes; any other is refused with an error line.
  void set_text_size(int percent);

  platform::Controls& controls() { return controls_; }
  const platform::Controls& controls() const { return controls_; }
  // Writes the controls as they stand now (after a rebinding or a reset).
  void save_controls();

  // Puts the preferences into the engine's services: reduced motion and the text scale into the
  // interface. Runs at every change and when a scene is built; the host calls it after reload().
  void apply() const;

  // Grows with every change, so what draws the board knows when to follow.
  std::uint64_t version() const { return version_; }
  // The palette the board's meshes and pictures were last made in, if they were: the window build
  // makes them again when the preference differs.
  std::optional<Palette> looks_palette() const { return looks_; }
  void set_looks_palette(Palette palette) { looks_ = palette; }

 private:
  void save(std::string_view key);

  platform::World& world_;
  std::unique_ptr<platform::Settings> own_;
  platform::Settings* settings_;
  platform::Controls controls_;
  Palette palette_ = Palette::Default;
  bool move_buffer_ = true;
  std::optional<bool> motion_;
  int text_size_ = kTextSizes[0];
  std::uint64_t version_ = 1;
  std::optional<Palette> looks_;
};

}  // namespace game
