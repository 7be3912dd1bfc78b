// The seeded random source.
#include "platform/device/Random.h"

#include "platform/core/World.h"

#include <algorithm>
#include <limits>

namespace platform {

// Draws every number from one Mersenne Twister engine through next_u32, so the seed and the order
// of calls together fix all results. An integer draw may use more than one engine output, and a
// call added anywhere shifts the numbers that later callers get.
Random::Random(std::uint32_t seed) : engine_(seed), seed_(seed) {}

Random::Random(World& world, std::uint32_t seed) : Random(seed) {
  world.provide<Random>(this);
}

void Random::set_seed(std::uint32_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

float Random::value() {
  // Dividing by 2^32 - 1 rather than 2^32 lets the largest output give exactly 1.
  constexpr double kLargest = std::numeric_limits<std::uint32_t>::max();
  return static_cast<float>(static_cast<double>(next_u32()) / kLargest);
}

float Random::range(float a, float b) {
  const float v = a + (b - a) * value();
  // Rounding may step just past an end; keep the result inside.
  return std::clamp(v, std::min(a, b), std::max(a, b));
}

int Random::range(int min, int max_exclusive) {
  // An empty range returns without a draw, so the sequence does not advance.
  if (max_exclusive <= min) return min;
  // Lemire's multiply-and-reject: unbiased for every span up to 2^32 - 1.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max_exclusive) - min);
  std::uint64_t product = static_cast<std::uint64_t>(next_u32()) * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    // This is 2^32 mod span, by unsigned wraparound. For span 6 it is 4: a draw of 0 gives low 0
    // and is redrawn, while a draw of 1 gives low 6 and is kept, with result min + 0.
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(next_u32()) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

std::uint32_t Random::fresh_seed() {
  std::random_device device;
  return static_cast<std::uint32_t>(device());
}

}  // namespace platform
