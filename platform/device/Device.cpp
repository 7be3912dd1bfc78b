// Device facts and the web-page opener.
#include "platform/device/Device.h"

#include "platform/core/World.h"
#include "platform/device/Locale.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"
#include "platform/device/Network.h"
#include "platform/device/WebPage.h"

#include <sys/wait.h>

#include <algorithm>
#include <charconv>

namespace platform {

// Parses screen sizes and answers what the game asks about its device. Language and network
// answers come from an override or a pinned value when there is one, and from the locale or the
// system otherwise. A web page goes from open_url through the address check to launcher_, which by
// default leads back to launch_xdg_open. Outside the web build that leaves a process id in
// children_, which later reap_children calls clear out.
std::optional<DisplaySize> parse_display_size(std::string_view text, int min_side, int max_side) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto side = [min_side, max_side](std::string_view digits) -> std::optional<int> {
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [at, ec] = std::from_chars(digits.data(), end, value);
    // from_chars stops at the first character that is no digit, so "720p" is refused by at != end,
    // and "1x2x3" fails because its second side is "2x3".
    if (digits.empty() || ec != std::errc() || at != end || value < min_side || value > max_side) return std::nullopt;
    return value;
  };
  const auto w = side(text.substr(0, x));
  const auto h = side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return DisplaySize{*w, *h};
}

// The default launcher captures this, so the object must stay at one address; the header deletes
// copying.
Device::Device(const EnvLookup& env)
    : locale_(messages_locale(env)), launcher_([this](const std::string& url) { return launch_xdg_open(url); }) {}

Device::Device(World& world, const EnvLookup& env) : Device(env) {
  world.provide<Device>(this);
}

Device::~Device() {
  reap_children();
}

std::string Device::interface_language() const {
  return language_override_ ? *language_override_ : language_name_for_locale(locale_);
}

bool Device::network_reachable() const {
  return network_pinned_ ? *network_pinned_ : system_has_default_route();
}

std::string_view Device::version() {
  return ZR_VERSION;
}

bool Device::open_url(std::string_view url) {
  reap_children();
  // Checked before the launcher runs, so a replaced launcher also receives only addresses that
  // passed.
  if (const std::optional<std::string> problem = web_address_problem(url)) {
    log::error("refused to open the web page {}: {}; nothing was opened", log_quoted(url), *problem);
    return false;
  }
  return launcher_(std::string(url));
}

bool Device::launch_xdg_open(const std::string& url) {
#ifdef __EMSCRIPTEN__
  return open_in_new_tab(url);
#else
  const std::optional<pid_t> pid = spawn_xdg_open(url);
  if (pid) children_.push_back(*pid);
  return pid.has_value();
#endif
}

// xdg-open hands the page to the browser and ends; collecting it here, without waiting, keeps
// finished openers from lingering as zombies.
void Device::reap_children() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](pid_t pid) {
                                   int status = 0;
                                   // waitpid gives 0 only while the child still runs. Its pid
                                   // (collected) or -1 (nothing to wait for) both drop the entry.
                                   return waitpid(pid, &status, WNOHANG) != 0;
                                 }),
                  children_.end());
}

}  // namespace platform
