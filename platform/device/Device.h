// Device facts the game asks for: interface language, shadow support, screen size, network
// reachability, version string, screen sleep, and opening web pages.
#pragma once

#include "platform/device/Environment.h"

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World;

// The screen in pixels, as the host reports it.
struct DisplaySize {
  int width = 1920;
  int height = 1080;
};

// "1280x720" → 1280 × 720: two whole numbers of pixels joined by an "x", nothing before, between
// or after them, each side from `min_side` to `max_side`; nothing otherwise.
std::optional<DisplaySize> parse_display_size(std::string_view text, int min_side, int max_side);

// Owned by the host, which fills in what it knows (screen size, shadow support) and applies what
// the game sets (screen sleep). Main thread only.
class Device {
 public:
  // Starts a page opener and returns whether it started; the default one runs xdg-open.
  using UrlLauncher = std::function<bool(const std::string& url)>;

  // Reads the locale from `env` (LC_ALL, LC_MESSAGES, LANG).
  explicit Device(const EnvLookup& env = process_environment());
  // Also registers with the world, so components reach it with world().service<Device>().
  explicit Device(World& world, const EnvLookup& env = process_environment());
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // The interface language by the game's names ("Portuguese" for pt_BR.UTF-8), "English" for a
  // language the game does not list; the override instead, when one is set.
  std::string interface_language() const;
  // A language name that replaces the locale's (the game's --language option); nullopt: the locale's.
  void override_interface_language(std::optional<std::string> name) { language_override_ = std::move(name); }
  const std::optional<std::string>& interface_language_override() const { return language_override_; }
  const std::string& locale() const { return locale_; }
  void set_locale(std::string locale) { locale_ = std::move(locale); }

  // Whether the renderer draws shadows on this device (set by the host; true by default).
  bool supports_shadows() const { return supports_shadows_; }
  void set_supports_shadows(bool on) { supports_shadows_ = on; }

  // Screen size in pixels (set by the host).
  DisplaySize screen_size() const { return screen_; }
  void set_screen_size(DisplaySize size) { screen_ = size; }

  // Whether the device has any way onto a network: a default route that is up. Pinning a value
  // (tests, the simulator) replaces the check; nothing pins it back to the check.
  bool network_reachable() const;
  void pin_network_reachable(std::optional<bool> reachable) { network_pinned_ = reachable; }

  // The application's version string, e.g. "0.1.0".
  static std::string_view version();

  // Whether the desktop asks programs to keep animation down (set by the host where it can read
  // it; false by default). The game's own setting, once the player makes one, replaces it.
  bool prefers_reduced_motion() const { return prefers_reduced_motion_; }
  void set_prefers_reduced_motion(bool on) { prefers_reduced_motion_ = on; }

  // While set, the screen never dims or sleeps; the window host applies it.
  bool keep_screen_on() const { return keep_screen_on_; }
  void set_keep_screen_on(bool on) { keep_screen_on_ = on; }

  // Opens `url` in the web browser. Only http and https addresses are opened; any other is
  // refused with an error line. Returns whether a browser was started.
  bool open_url(std::string_view url);
  // Replaces the launcher (tests record the address instead of starting a browser).
  void set_url_launcher(UrlLauncher launcher) { launcher_ = std::move(launcher); }

 private:
  bool launch_xdg_open(const std::string& url);
  void reap_children();

  std::string locale_;
  std::optional<std::string> language_override_;
  bool supports_shadows_ = true;
  DisplaySize screen_;
  std::optional<bool> network_pinned_;
  bool keep_screen_on_ = false;
  bool prefers_reduced_motion_ = false;
  UrlLauncher launcher_;
  std::vector<pid_t> children_;  // started openers not yet waited for
};

}  // namespace platform
