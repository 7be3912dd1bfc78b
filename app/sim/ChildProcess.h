// Runs a program with an argument vector (no shell) and collects its output and exit status: how
// tests and benchmarks run the simulator as a whole process.
#pragma once

#include <string>
#include <vector>

namespace game::sim {

struct ChildResult {
  int exit_code = -1;  // the status passed to exit; -1 when it did not start or ended by a signal
  int signal = 0;      // the signal that ended it, if one did
  std::string out;
  std::string err;
  std::string failure;  // why it could not be run; empty when it ran
};

// Starts `program` with `args` (args[0] is the program name as the child sees it), waits for it
// and returns what it wrote. The arguments go to the child as they are: nothing is interpreted.
ChildResult run_child(const std::string& program, const std::vector<std::string>& args);

}  // namespace game::sim
