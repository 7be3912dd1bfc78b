// Whole-file writes through plain system calls, each result checked.
#include "platform/device/FileWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::optional<std::string> write_whole_file(const std::filesystem::path& file, std::string_view bytes, unsigned mode) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return fmt::format("cannot create {}: {}", file.string(), std::strerror(errno));
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : ENOSPC;
      ::close(fd);
      return fmt::format("cannot write {}: {}", file.string(), std::strerror(error));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (::close(fd) != 0) return fmt::format("cannot write {}: {}", file.string(), std::strerror(errno));
  return std::nullopt;
}

}  // namespace platform
