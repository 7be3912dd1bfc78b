// A fresh folder for one test, removed with everything in it at the end (also what a test made
// read-only on the way). The storage, state, online and scene tests all write into one.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace zr_test {

// Who may reach into a scratch folder: its owner only, or also other users (a child process that
// gave up root must get in).
enum class ScratchReach { Owner, Everyone };

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path(),
                         ScratchReach reach = ScratchReach::Owner) {
    std::string pattern = (base / "zr-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
    if (reach == ScratchReach::Everyone) open_to_others();
  }
  explicit ScratchFolder(ScratchReach reach) : ScratchFolder(std::filesystem::temp_directory_path(), reach) {}
  ~ScratchFolder() {
    std::error_code ec;
    // A test may have taken the write bits away; the owner gets them back so that all goes.
    for (const auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  void open_to_others() {
    using std::filesystem::perms;
    std::filesystem::permissions(
        path_, perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec);
  }

  std::filesystem::path path_;
};

// A memory-backed folder where it exists (a save's synchronous commits then cost next to nothing,
// for tests that must write many entries), else the temporary folder.
inline std::filesystem::path fast_scratch_base() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

}  // namespace zr_test
