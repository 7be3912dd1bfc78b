// The simulator run whole in-process for a test: its exit status, what it printed and the JSON.
#pragma once

#include "app/sim/Simulator.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace zr_test {

struct SimulatorRun {
  int status = -1;
  std::string out;
  std::string err;
  nlohmann::json json;  // `out` read as JSON; discarded (not an object) when it is not

  bool accepted(std::size_t token) const { return json["swipes"][token]["accepted"].get<bool>(); }
  bool has_panel(std::string_view name) const {
    for (const auto& p : json["panels"])
      if (p == name) return true;
    return false;
  }
};

// zadarevu-sim ARGS..., in-process.
inline SimulatorRun run_simulator(std::vector<std::string> args) {
  args.insert(args.begin(), "zadarevu-sim");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  SimulatorRun r;
  r.status = game::sim::run_simulator(argv, out, err);
  r.out = out.str();
  r.err = err.str();
  r.json = nlohmann::json::parse(r.out, nullptr, false);
  return r;
}

}  // namespace zr_test
