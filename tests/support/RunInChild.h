// Running a piece of a test in a forked child process: for faults that must not reach the test
// itself (a file size limit, a dropped user, a process that ends without closing its files).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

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

}  // namespace zr_test
