// Copies of the save and its journal, kept while the opened save is checked against them.
#include "platform/storage/JournalCopy.h"

#include "platform/storage/SaveFileCheck.h"
#include "platform/storage/SqliteDatabase.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace platform {
namespace {

constexpr const char* kCopySuffix = ".checking";
constexpr std::array<const char*, 3> kParts{"", "-wal", "-shm"};
constexpr int kMaxForeignSuffix = 1000;

std::filesystem::path with_suffix(const std::filesystem::path& file, std::string_view suffix) {
  return file.string() + std::string(suffix);
}

bool is_no_space(const std::error_code& ec) {
  return ec == std::errc::no_space_on_device || ec.value() == EDQUOT || ec == std::errc::file_too_large;
}

std::error_code last_error() {
  return {errno, std::generic_category()};
}

// A plain read and write loop: unlike std::filesystem::copy_file it reports a full disk as such.
// The copy is owner-only, as the save is.
std::error_code copy_bytes(const std::filesystem::path& from, const std::filesystem::path& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return last_error();
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (out < 0) {
    const std::error_code ec = last_error();
    ::close(in);
    return ec;
  }
  std::error_code ec;
  std::array<char, 64 * 1024> buffer{};
  for (;;) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0) ec = last_error();
      break;
    }
    for (ssize_t done = 0; done < got && !ec;) {
      const ssize_t put = ::write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) ec = last_error();
      done += put > 0 ? put : 0;
    }
    if (ec) break;
  }
  ::close(in);
  if (::close(out) != 0 && !ec) ec = last_error();
  return ec;
}

}  // namespace

std::filesystem::path JournalCopy::copy_of(const char* suffix) const {
  return with_suffix(file_, std::string(kCopySuffix) + suffix);
}

JournalCopy JournalCopy::take(const std::filesystem::path& file) {
  JournalCopy copy(file);
  std::error_code ec;
  const auto journal_size = std::filesystem::file_size(with_suffix(file, "-wal"), ec);
  if (ec || journal_size == 0 || !std::filesystem::is_regular_file(file, ec)) return copy;
  for (const char* part : kParts) {
    const std::filesystem::path from = with_suffix(file, part);
    if (*part && !std::filesystem::exists(from, ec)) continue;
    ec = copy_bytes(from, copy.copy_of(part));
    if (ec) {
      copy.problem_ = fmt::format("cannot copy {} aside before replaying its journal: {}", from.string(), ec.message());
      copy.no_space_ = is_no_space(ec);
      copy.discard();
      return copy;
    }
  }
  copy.kept_ = true;
  try {
    // The copy alone, without its journal: the save as the player last left it whole.
    SqliteDatabase before(copy.copy_of(""), SqliteDatabase::Mode::ReadOnlySnapshot);
    copy.id_before_ = save_file_id(before);
  } catch (const SqliteError&) {
    // A damaged file: the checks after opening decide.
  }
  return copy;
}

std::optional<std::filesystem::path> JournalCopy::restore(std::int64_t now, std::string& error) {
  std::error_code ec;
  const std::string base = with_suffix(file_, "-wal").string() + ".foreign." + std::to_string(now);
  std::filesystem::path aside = base;
  for (int n = 2; std::filesystem::exists(aside, ec) && n <= kMaxForeignSuffix; ++n)
    aside = base + "." + std::to_string(n);
  if (std::filesystem::exists(aside, ec)) {
    error = "no free name to set the journal aside under";
    return std::nullopt;
  }
  // In this order a crash at any step leaves the save whole: first the save as it was (its
  // journal, still beside it, is checked again at the next start), then the journal goes.
  std::filesystem::rename(copy_of(""), file_, ec);
  if (!ec) std::filesystem::rename(copy_of("-wal"), aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  std::filesystem::remove(with_suffix(file_, "-wal"), ec);
  std::filesystem::remove(with_suffix(file_, "-shm"), ec);
  std::filesystem::remove(copy_of("-shm"), ec);
  kept_ = false;
  return aside;
}

void JournalCopy::discard() {
  std::error_code ec;
  for (const char* part : kParts) std::filesystem::remove(copy_of(part), ec);
  kept_ = false;
}

}  // namespace platform
