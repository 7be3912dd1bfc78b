// Whole-file writes through plain system calls, each result checked.
#include "platform/device/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

// Creates folders and writes files through system calls, handing each failure back as an error
// code or a sentence instead of logging it, so the log itself can use these functions. Replacing a
// file builds on the plain whole-file write: the bytes go to a neighbouring temporary file, which
// is then renamed over the target. The folder function makes missing parents from the outside in
// and accepts one that appears meanwhile.
bool create_owner_only_folder(const std::filesystem::path& folder, std::error_code& ec) {
  ec.clear();
  if (std::filesystem::is_directory(folder, ec)) return true;
  // The missing folders, outermost first: each is made and closed to others before the next.
  std::vector<std::filesystem::path> missing;
  for (std::filesystem::path p = folder; !p.empty() && !std::filesystem::exists(p, ec); p = p.parent_path()) {
    missing.push_back(p);
    // The root is its own parent, so without this the walk would never end.
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // EEXIST passes because another process may have made the folder first; the check after the
    // loop settles whether it really is a folder.
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
      ec = std::error_code(errno, std::generic_category());
      return false;
    }
  }
  ec.clear();
  if (!std::filesystem::is_directory(folder, ec)) {
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  return true;
}

std::optional<std::string> make_owner_only_file(const std::filesystem::path& file) {
  // Without O_TRUNC the existing content stays. O_NOFOLLOW refuses a symbolic link as the last
  // part of the path, and O_NONBLOCK makes a FIFO with no reader fail at once instead of waiting.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return fmt::format("cannot open {}: {}", file.string(), std::strerror(errno));
  struct stat info {};
  std::optional<std::string> problem;
  // Only a regular file with group or other bits is changed: 0644 & 0700 gives 0600.
  if (::fstat(fd, &info) != 0) {
    problem = fmt::format("cannot read the mode of {}: {}", file.string(), std::strerror(errno));
  } else if (S_ISREG(info.st_mode) && (info.st_mode & 077) != 0 && ::fchmod(fd, info.st_mode & 0700) != 0) {
    problem = fmt::format("cannot make {} owner-only: {}", file.string(), std::strerror(errno));
  }
  ::close(fd);
  return problem;
}

std::optional<std::string> write_whole_file(const std::filesystem::path& file, std::string_view bytes, unsigned mode) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return fmt::format("cannot create {}: {}", file.string(), std::strerror(errno));
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so it is reported as a full disk, and the loop cannot
      // spin.
      const int error = n < 0 ? errno : ENOSPC;
      ::close(fd);
      return fmt::format("cannot write {}: {}", file.string(), std::strerror(error));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  // Some file systems report a failed write only at close.
  if (::close(fd) != 0) return fmt::format("cannot write {}: {}", file.string(), std::strerror(errno));
  return std::nullopt;
}

std::optional<std::string> replace_file_whole(const std::filesystem::path& file, std::string_view bytes,
                                              unsigned mode) {
  // Being in the same folder keeps both names on one file system, which rename needs.
  std::filesystem::path temp = file;
  temp += ".tmp";
  std::error_code ec;
  if (auto why = write_whole_file(temp, bytes, mode)) {
    std::filesystem::remove(temp, ec);
    return why;
  }
  std::filesystem::rename(temp, file, ec);
  if (!ec) return std::nullopt;
  const std::string why = fmt::format("cannot replace {}: {}", file.string(), ec.message());
  std::filesystem::remove(temp, ec);
  return why;
}

}  // namespace platform
