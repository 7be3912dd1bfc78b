// Resolution of the save folder from the command line, the environment and the XDG rules.
#include "platform/storage/SaveFolder.h"

#include <cstdlib>

namespace platform {
namespace {

constexpr const char* kAppFolder = "zadarevu";
constexpr const char* kFallbackFolder = "zadarevu-data";

std::filesystem::path from_env(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::filesystem::path(v) : std::filesystem::path();
}

}  // namespace

std::filesystem::path default_save_folder(const std::filesystem::path& override_dir) {
  if (!override_dir.empty()) return override_dir;
  if (auto dir = from_env("ZR_SAVE_DIR"); !dir.empty()) return dir;
  // XDG asks to ignore a relative XDG_DATA_HOME.
  if (auto xdg = from_env("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) return xdg / kAppFolder;
  if (auto home = from_env("HOME"); !home.empty()) return home / ".local" / "share" / kAppFolder;
  return kFallbackFolder;
}

}  // namespace platform
