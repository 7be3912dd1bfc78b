// The process environment as an EnvLookup.
#include "platform/device/Environment.h"

#include <cstdlib>

namespace platform {

EnvLookup process_environment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
}

}  // namespace platform
