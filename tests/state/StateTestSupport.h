// Helpers of the game-state tests: a scratch folder per test, removed with its contents.
#pragma once

#include "tests/support/ScratchFolder.h"

namespace game::test {

using zr_test::fast_scratch_base;
using zr_test::ScratchFolder;

}  // namespace game::test
