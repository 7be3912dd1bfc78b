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

namespace platform {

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
                                   return waitpid(pid, &status, WNOHANG) != 0;
                                 }),
                  children_.end());
}

}  // namespace platform
