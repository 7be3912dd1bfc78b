// A made-up environment for tests: a map of variable names to values.
#pragma once

#include "platform/device/Environment.h"

#include <map>
#include <string>

inline platform::EnvLookup fake_env(std::map<std::string, std::string, std::less<>> values) {
  return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
    const auto it = values.find(name);
    return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
}
