// The save and its journal copied aside before a journal left by an earlier run is replayed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Opening a database replays the write-ahead journal beside it (file-wal) into it, whichever
// database wrote that journal. A journal left by a crash of this game holds its last saves and
// must be replayed; one copied in from another database would replace the player's entries. So
// before such an opening the save and its journal are copied aside: when the opened save proves
// not to fit its journal, the save goes back to the copy and the journal is set aside.
class JournalCopy {
 public:
  // Copies `file` and its -wal and -shm files (as file.checking, file.checking-wal ...) when the
  // -wal file is there and not empty; otherwise takes nothing.
  static JournalCopy take(const std::filesystem::path& file);

  // Whether copies were taken (there is a journal to check).
  bool kept() const { return kept_; }
  // The copies could not be made; the journal must not be replayed unchecked.
  bool failed() const { return !problem_.empty(); }
  const std::string& problem() const { return problem_; }
  bool no_space() const { return no_space_; }
  // The save file's id (user_version) before the journal, when the copy could be read.
  std::optional<std::int64_t> id_before() const { return id_before_; }

  // Puts the save back as it was before the journal and moves the journal to
  // file-wal.foreign.<now> (a free name). The database must be closed. Returns the journal's new
  // name, or nothing with `error` set.
  std::optional<std::filesystem::path> restore(std::int64_t now, std::string& error);
  // Removes the copies: the opened save fits its journal.
  void discard();

 private:
  explicit JournalCopy(std::filesystem::path file) : file_(std::move(file)) {}
  std::filesystem::path copy_of(const char* suffix) const;

  std::filesystem::path file_;
  bool kept_ = false;
  std::string problem_;
  bool no_space_ = false;
  std::optional<std::int64_t> id_before_;
};

}  // namespace platform
