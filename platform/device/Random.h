// The game's one seeded source of random numbers.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class World;

// Mersenne Twister (std::mt19937), whose sequence for a seed is fixed by the C++ standard. The
// numbers are made from its raw output by our own arithmetic rather than the standard library's
// distributions, whose results differ between library vendors: the same seed gives the same game
// on every platform. Main thread only.
class Random {
 public:
  static constexpr std::uint32_t kDefaultSeed = 5489u;

  explicit Random(std::uint32_t seed = kDefaultSeed);
  // Also registers with the world, so components reach it with world().service<Random>().
  explicit Random(World& world, std::uint32_t seed = kDefaultSeed);

  // Restarts the sequence from `seed`.
  void set_seed(std::uint32_t seed);
  std::uint32_t seed() const { return seed_; }

  // A float in [0, 1], both ends included.
  float value();
  // A float between a and b, both included; the order of a and b does not matter.
  float range(float a, float b);
  // An integer in [min, max_exclusive), every value equally likely; min when the range is empty.
  int range(int min, int max_exclusive);
  // The next raw 32-bit output.
  std::uint32_t next_u32() { return static_cast<std::uint32_t>(engine_()); }

  // A seed from the operating system, for a host that wants a different game on every run.
  static std::uint32_t fresh_seed();

 private:
  std::mt19937 engine_;
  std::uint32_t seed_;
};

}  // namespace platform
