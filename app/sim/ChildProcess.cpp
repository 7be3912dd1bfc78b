// Running a child process through posix_spawn, reading its two pipes without deadlock.
#include "app/sim/ChildProcess.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

// Starts a program with its output and error streams tied to two pipes, collects both until they
// close, then waits for the child and records how it ended. The two pipes are polled together,
// because reading one to its end first could leave the child blocked on the other once that is
// full. The child gets this process's environment through the variable declared here.
extern char** environ;

namespace game::sim {

namespace {

constexpr std::size_t kReadChunk = 4096;

struct Pipe {
  // -1 marks an end that is not open, so the destructor closes only what is left, on each way out.
  int fd[2] = {-1, -1};
  ~Pipe() {
    for (int& f : fd)
      if (f >= 0) close(f);
  }
};

}  // namespace

ChildResult run_child(const std::string& program, const std::vector<std::string>& args) {
  ChildResult result;
  Pipe out, err;
  if (pipe(out.fd) != 0 || pipe(err.fd) != 0) {
    result.failure = std::string("pipe: ") + std::strerror(errno);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out.fd[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.fd[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out.fd[0]);
  posix_spawn_file_actions_addclose(&actions, err.fd[0]);

  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  // The pointers go into the strings of `args`, which must live until the spawn; the list has to
  // end with a null.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write ends, or the reads below would never see the end of the
  // stream.
  close(out.fd[1]);
  out.fd[1] = -1;
  close(err.fd[1]);
  err.fd[1] = -1;
  if (spawned != 0) {
    // posix_spawn returns the error number itself and does not promise to set errno.
    result.failure = program + ": " + std::strerror(spawned);
    return result;
  }

  std::array<pollfd, 2> fds{{{out.fd[0], POLLIN, 0}, {err.fd[0], POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&result.out, &result.err};
  std::array<char, kReadChunk> buffer{};
  int open_pipes = 2;
  while (open_pipes > 0) {
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
      if (n > 0) {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        // poll skips a negative descriptor, so a finished pipe is no longer watched while the
        // other is read on.
        fds[i].fd = -1;  // the pipe stays open until the Pipe closes it
        --open_pipes;
      }
    }
  }
  int status = 0;
  // Waits only after both streams have ended, and tries again when a signal interrupts the wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace game::sim
