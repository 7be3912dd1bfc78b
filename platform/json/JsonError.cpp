// Formatting of JSON reading errors.
#include "platform/json/JsonError.h"

#include <fmt/format.h>

namespace platform {
namespace {

std::string describe(const std::string& path, std::size_t line, std::size_t column) {
  if (line > 0) return fmt::format("line {}, column {}", line, column);
  if (path.empty()) return "the document root";
  return path;
}

}  // namespace

// The base class is initialised before the members, so the message is built while path and reason
// still hold their text; only then are they moved from.
JsonError::JsonError(std::string path, std::string reason)
    : std::runtime_error(describe(path, 0, 0) + ": " + reason), path_(std::move(path)), reason_(std::move(reason)) {}

JsonError::JsonError(std::size_t line, std::size_t column, std::string reason)
    : std::runtime_error(describe({}, line, column) + ": " + reason),
      reason_(std::move(reason)),
      line_(line),
      column_(column) {}

std::string JsonError::where() const {
  return describe(path_, line_, column_);
}

}  // namespace platform
