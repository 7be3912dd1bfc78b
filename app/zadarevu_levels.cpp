// zadarevu-levels: checks, solves, generates and hints level files.
#include "app/levels/LevelsTool.h"

#include <iostream>
#include <span>

int main(int argc, char** argv) {
  return game::levels::run_levels_tool(std::span<const char* const>(argv, static_cast<std::size_t>(argc)), std::cout,
                                       std::cerr);
}
