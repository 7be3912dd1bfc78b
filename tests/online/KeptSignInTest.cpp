// The kept sign-in file: owner-only from its creation, tightened when found open, refused when odd.
#include "platform/online/KeptSignIn.h"
#include "tests/online/OnlineTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

using namespace platform;

namespace {

mode_t mode_of(const std::filesystem::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

TEST(KeptSignIn, IsOwnerOnlyWhateverTheUmaskAndReadsBack) {
  test::ScratchFolder folder;
  const std::filesystem::path file = folder.path() / "account.json";
  const mode_t old_mask = ::umask(0);
  const std::optional<std::string> problem = write_kept_sign_in(file, {"u1", "Zada", "refresh-1"});
  ::umask(old_mask);
  ASSERT_FALSE(problem) << *problem;
  EXPECT_EQ(mode_of(file), 0600u);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));

  const KeptSignInRead read = read_kept_sign_in(file);
  ASSERT_TRUE(read.sign_in) << read.problem;
  EXPECT_EQ(read.sign_in->user_id, "u1");
  EXPECT_EQ(read.sign_in->display_name, "Zada");
  EXPECT_EQ(read.sign_in->refresh_token, "refresh-1");
  EXPECT_FALSE(read.tightened);

  EXPECT_TRUE(forget_kept_sign_in(file));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(forget_kept_sign_in(file));  // nothing left is fine
  EXPECT_FALSE(read_kept_sign_in(file).sign_in);
  EXPECT_TRUE(read_kept_sign_in(file).problem.empty());
}

TEST(KeptSignIn, AFileOpenToOthersIsMadeOwnerOnly) {
  test::ScratchFolder folder;
  const std::filesystem::path file = folder.path() / "account.json";
  ASSERT_FALSE(write_kept_sign_in(file, {"u1", "", "r"}));
  ::chmod(file.c_str(), 0644);
  const KeptSignInRead read = read_kept_sign_in(file);
  EXPECT_TRUE(read.sign_in);
  EXPECT_TRUE(read.tightened);
  EXPECT_EQ(mode_of(file), 0600u);
}

TEST(KeptSignIn, OddFilesAreNotUsed) {
  test::ScratchFolder folder;
  const std::filesystem::path target = folder.path() / "elsewhere.json";
  ASSERT_FALSE(write_kept_sign_in(target, {"u1", "", "r"}));
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* problem;
  } cases[] = {
      {"not JSON", [](const auto& f) { std::ofstream(f) << "{SECRET-TOKEN"; }, "is not JSON"},
      {"no token", [](const auto& f) { std::ofstream(f) << R"({"userId":"SECRET-TOKEN"})"; }, "does not hold"},
      {"a link", [&](const auto& f) { std::filesystem::create_symlink(target, f); }, "cannot open"},
      {"a folder", [](const auto& f) { std::filesystem::create_directory(f); }, "not a regular file"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = folder.path() / c.name;
    c.make(file);
    const KeptSignInRead read = read_kept_sign_in(file);
    EXPECT_FALSE(read.sign_in) << c.name;
    EXPECT_NE(read.problem.find(c.problem), std::string::npos) << c.name << ": " << read.problem;
    EXPECT_EQ(read.problem.find("SECRET-TOKEN"), std::string::npos) << "the file's text stays out: " << read.problem;
  }
}

}  // namespace
