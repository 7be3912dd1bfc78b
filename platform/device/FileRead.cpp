// Bounded reads of regular files, refusing pipes, devices and folders before reading a byte.
#include "platform/device/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

std::string type_problem(const struct stat& info, std::size_t max_bytes) {
  if (!S_ISREG(info.st_mode)) return fmt::format("not a regular file ({})", kind_of(info.st_mode));
  if (static_cast<std::uintmax_t>(info.st_size) > max_bytes)
    return fmt::format("larger than {} bytes ({} bytes)", max_bytes, info.st_size);
  return {};
}

}  // namespace

FileRead read_regular_file(const std::filesystem::path& file, std::size_t max_bytes) {
  FileRead result;
  // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for good.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    result.missing = errno == ENOENT;
    result.problem = result.missing ? "no such file" : std::strerror(errno);
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.problem = std::strerror(errno);
  } else {
    result.problem = type_problem(info, max_bytes);
  }
  if (result.problem.empty()) {
    result.permissions = static_cast<unsigned>(info.st_mode & 07777);
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // A file that grew since fstat is cut at the size it had: never more than the limit.
    while (done < result.bytes.size()) {
      const ssize_t got = ::read(fd, result.bytes.data() + done, result.bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        result.problem = std::strerror(errno);
        break;
      }
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
    }
    result.bytes.resize(done);
  }
  ::close(fd);
  if (!result.problem.empty()) result.bytes.clear();
  return result;
}

std::optional<std::string> regular_file_problem(const std::filesystem::path& file, std::size_t max_bytes) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return errno == ENOENT ? std::string("no such file") : std::strerror(errno);
  std::string problem = type_problem(info, max_bytes);
  if (problem.empty()) return std::nullopt;
  return problem;
}

}  // namespace platform
