// zadarevu-sim: plays a level headless through the game's own code and prints the outcome as JSON.
#include "app/sim/Simulator.h"

#include <iostream>
#include <span>

int main(int argc, char** argv) {
  return game::sim::run_simulator(std::span<const char* const>(argv, static_cast<std::size_t>(argc)), std::cout,
                                  std::cerr);
}
