// zadarevu-levels: check, measure, solve, generate and hint level files, and make the catalogue
// (the whole program, testable).
//
//   zadarevu-levels check FILE... [--json] [--goals] [--max-states N]
//   zadarevu-levels stats FILE... [--json] [--max-states N]
//   zadarevu-levels solve FILE [--max-states N]
//   zadarevu-levels generate --seed N --count K [--kinds push,still,conveyor,lift]
//                            [--min-moves A] [--max-moves B] [--out DIR]
//   zadarevu-levels hint FILE --moves "U R Z ..." [--max-states N]
//   zadarevu-levels catalogue [--seed N] [--from I] [--to J] [--out DIR]
//
// Exit status: 0 success; 1 a level failed its check, has no (proven) solution, has a game too
// large to measure, misses a catalogue goal (--goals), or fewer levels were generated than asked
// or met their plan; 2 bad input (unreadable or invalid level file: the file, the JSON path and
// the reason on stderr; a bad command line or move token).
#pragma once

#include <ostream>
#include <span>

namespace game::levels {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitBadInput = 2;
inline constexpr std::size_t kDefaultMaxStates = 5'000'000;
// The highest --max-states taken: far past any board's search, and a typed -1 is not taken for it.
inline constexpr std::size_t kMostMaxStates = 1'000'000'000;

int run_levels_tool(std::span<const char* const> args, std::ostream& out, std::ostream& err);

}  // namespace game::levels
