// Running a piece of a test in a forked child process: for faults that must not reach the test
// itself (a file size limit, a dropped user, a process that ends without closing its files).
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <optional>

namespace zr_test {

// Runs `body` in a forked child and returns its exit code (-1 if it did not exit normally).
// The child ends with _exit so that nothing of the parent's test framework runs twice.
inline int run_in_child(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) ::_exit(body());
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A full disk as a process meets it: no file of this process may grow past `bytes` (a write past
// it fails). Returns the limit it replaced, for lift_file_size_limit; nothing when it could not.
// For a child process (run_in_child) only.
inline std::optional<rlimit> limit_file_size(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return std::nullopt;
  const rlimit before = limit;
  limit.rlim_cur = bytes;
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::nullopt;
  return before;
}

// Room on the disk again.
inline bool lift_file_size_limit(const rlimit& before) {
  return ::setrlimit(RLIMIT_FSIZE, &before) == 0;
}

}  // namespace zr_test
