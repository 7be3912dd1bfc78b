// The kept sign-in file, owner-only.
#include "platform/online/KeptSignIn.h"

#include "platform/json/JsonError.h"
#include "platform/json/JsonText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

namespace platform {
namespace {

// Writes, reads and removes one small JSON file with the sign-in. Writing fills a neighbouring
// ".new" file, syncs it and renames it over the old one, so the file's name leads to the old
// content or the complete new one. Reading opens first and then checks the open file's type,
// owner, size and mode before parsing it. Problems come back as text or a false result, and a
// missing file is not a problem when reading or forgetting.
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
constexpr std::size_t kMaxFileBytes = 64 * 1024;

std::string errno_text(int error) {
  return std::strerror(error);
}

// One write() may take only part of the bytes, so the rest is offered again; a call interrupted by
// a signal is repeated.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::string> write_kept_sign_in(const std::filesystem::path& file, const KeptSignIn& sign_in) {
  std::error_code ec;
  // The error code is not looked at: if the folder is still missing, the open below fails and
  // gives the reason.
  if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), ec);
  // Kept in the same folder because rename() cannot move a file to another file system.
  const std::filesystem::path temporary = file.string() + ".new";
  ::unlink(temporary.c_str());
  // O_EXCL insists on a new file, which is why a leftover from an interrupted write is unlinked
  // first.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
  if (fd < 0) return fmt::format("cannot create {}: {}", temporary.string(), errno_text(errno));
  std::string text =
      nlohmann::json{
          {"userId", sign_in.user_id}, {"displayName", sign_in.display_name}, {"refreshToken", sign_in.refresh_token}}
          .dump();
  // The umask can take bits away from the mode given to open(), so fchmod() sets it exactly. The
  // sync comes before the rename so that a crash does not leave the final name on unwritten data.
  const bool written = ::fchmod(fd, kOwnerOnly) == 0 && write_all(fd, text) && ::fsync(fd) == 0;
  // Saved now because close() and unlink() may overwrite errno.
  const int write_error = errno;
  std::fill(text.begin(), text.end(), '\0');
  ::close(fd);
  if (!written) {
    ::unlink(temporary.c_str());
    return fmt::format("cannot write {}: {}", temporary.string(), errno_text(write_error));
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int rename_error = errno;
    ::unlink(temporary.c_str());
    return fmt::format("cannot rename {} to {}: {}", temporary.string(), file.string(), errno_text(rename_error));
  }
  return std::nullopt;
}

KeptSignInRead read_kept_sign_in(const std::filesystem::path& file) {
  KeptSignInRead result;
  // With O_NOFOLLOW a symbolic link at this path fails to open and is reported as a problem.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) result.problem = fmt::format("cannot open {}: {}", file.string(), errno_text(errno));
    return result;
  }
  struct stat info {};
  std::string text;
  // fstat() asks about the open descriptor, so the checks concern the very file that is read, even
  // if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.problem = fmt::format("{} is not a regular file", file.string());
  } else if (info.st_uid != ::geteuid()) {
    result.problem = fmt::format("{} belongs to another user", file.string());
  } else if (static_cast<std::size_t>(info.st_size) > kMaxFileBytes) {
    result.problem = fmt::format("{} is larger than {} bytes", file.string(), kMaxFileBytes);
  } else {
    // Any group or other bit counts: mode 0644 leaves 0044 here and is tightened to 0600.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
      if (::fchmod(fd, kOwnerOnly) == 0) {
        result.tightened = true;
      } else {
        result.problem = fmt::format("{} is open to other users and cannot be made owner-only: {}", file.string(),
                                     errno_text(errno));
      }
    }
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (!result.problem.empty()) return result;

  try {
    const nlohmann::json doc = parse_json(text);
    // A missing key, a value that is not a string and a document that is not an object all give an
    // empty text.
    const auto text_of = [&](const char* key) -> std::string {
      return doc.is_object() && doc.contains(key) && doc[key].is_string() ? doc[key].get<std::string>() : std::string();
    };
    KeptSignIn kept{text_of("userId"), text_of("displayName"), text_of("refreshToken")};
    // Only the user id and the token are required; an empty display name is accepted.
    if (kept.user_id.empty() || kept.refresh_token.empty()) {
      result.problem = fmt::format("{} does not hold a user id and a refresh token", file.string());
    } else {
      result.sign_in = std::move(kept);
    }
  } catch (const JsonError& e) {
    result.problem = fmt::format("{} is not JSON ({})", file.string(), e.where());
  }
  std::fill(text.begin(), text.end(), '\0');
  return result;
}

bool forget_kept_sign_in(const std::filesystem::path& file) {
  // A file that was already gone counts as success.
  return ::unlink(file.c_str()) == 0 || errno == ENOENT;
}

}  // namespace platform
