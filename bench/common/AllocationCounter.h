// Counts heap allocations of a benchmark program, so a benchmark can report allocations per frame.
#pragma once

#include <cstddef>

namespace bench {

// Number of calls to the global operator new (every form) since the program started. Linking
// zr_bench_alloc replaces the global operator new and delete with counting versions built on
// malloc and free; a benchmark reads the count before and after its loop.
std::size_t allocation_count();

}  // namespace bench
