// Mipmaps on the CPU with coverage-weighted averages and coloured clear texels.
#include "platform/render/Mipmaps.h"

#include "platform/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

// Builds the chain in two passes: halve() works from the picture down to 1 x 1, then
// colour_clear_texels() works back up, so colour kept in a small level can reach clear texels of
// larger ones. The second pass is skipped for opaque pictures. Lookup tables, filled once, stand
// in for the gamma curve at every texel.
constexpr int kLinearSteps = 4096;  // resolution of the linear → 8-bit table

// The first pair converts through the sRGB curve, the plain pair only scales by 255. The encoding
// tables have one entry more than kLinearSteps so that 1.0, at index 4096, has a place.
struct Tables {
  std::array<float, 256> to_linear{};
  std::array<std::uint8_t, kLinearSteps + 1> to_encoded{};
  std::array<float, 256> plain{};
  std::array<std::uint8_t, kLinearSteps + 1> to_plain{};
  Tables() {
    for (int i = 0; i < 256; ++i) {
      to_linear[static_cast<std::size_t>(i)] = srgb_to_linear(static_cast<float>(i) / 255.0f);
      plain[static_cast<std::size_t>(i)] = static_cast<float>(i) / 255.0f;
    }
    for (int i = 0; i <= kLinearSteps; ++i) {
      const float v = static_cast<float>(i) / kLinearSteps;
      to_encoded[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(linear_to_srgb(v) * 255.0f));
      to_plain[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
    }
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

// One level half the size of `from` (at least 1 texel a side).
void halve(const MipLevel& from, MipLevel& to, bool srgb) {
  const Tables& t = tables();
  const auto& decode = srgb ? t.to_linear : t.plain;
  const auto& encode = srgb ? t.to_encoded : t.to_plain;
  to.width = std::max(1, from.width / 2);
  to.height = std::max(1, from.height / 2);
  to.rgba.resize(static_cast<std::size_t>(to.width) * static_cast<std::size_t>(to.height) * 4);
  for (int y = 0; y < to.height; ++y) {
    for (int x = 0; x < to.width; ++x) {
      float colour[3] = {0.0f, 0.0f, 0.0f};
      float coverage = 0.0f;
      int texels = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          // The clamp serves a side that is already 1 texel long: x * 2 + 1 gives 1, which becomes
          // 0, so the same texel is counted twice and the average stays right.
          const int sx = std::min(x * 2 + dx, from.width - 1);
          const int sy = std::min(y * 2 + dy, from.height - 1);
          const std::uint8_t* p = &from.rgba[(static_cast<std::size_t>(sy) * from.width + sx) * 4];
          const float a = static_cast<float>(p[3]) / 255.0f;
          // One opaque red texel beside three clear ones sums to colour 1 and coverage 1, so the
          // result is full red, not a quarter of it. Its alpha becomes 1 / 4 * 255, stored as 64.
          for (int c = 0; c < 3; ++c) colour[c] += decode[p[c]] * a;
          coverage += a;
          ++texels;
        }
      }
      std::uint8_t* q = &to.rgba[(static_cast<std::size_t>(y) * to.width + x) * 4];
      for (int c = 0; c < 3; ++c) {
        // Four clear texels leave nothing to divide by; black stands here until the colour pass.
        const float v = coverage > 0.0f ? colour[c] / coverage : 0.0f;
        q[c] = encode[static_cast<std::size_t>(std::clamp(v, 0.0f, 1.0f) * kLinearSteps + 0.5f)];
      }
      q[3] = static_cast<std::uint8_t>(coverage / static_cast<float>(texels) * 255.0f + 0.5f);
    }
  }
}

// Clear texels of `level` take the colour of the texel covering them in `coarser`.
void colour_clear_texels(MipLevel& level, const MipLevel& coarser) {
  for (int y = 0; y < level.height; ++y) {
    for (int x = 0; x < level.width; ++x) {
      std::uint8_t* p = &level.rgba[(static_cast<std::size_t>(y) * level.width + x) * 4];
      // Faintly covered texels keep their colour. Copying three bytes below leaves alpha at 0.
      if (p[3] != 0) continue;
      const int cx = std::min(x / 2, coarser.width - 1);
      const int cy = std::min(y / 2, coarser.height - 1);
      const std::uint8_t* q = &coarser.rgba[(static_cast<std::size_t>(cy) * coarser.width + cx) * 4];
      std::copy_n(q, 3, p);
    }
  }
}

}  // namespace

void build_mipmaps(const Picture& picture, std::vector<MipLevel>& levels) {
  std::size_t count = 1;
  // The shorter side waits at 1 while the longer one shrinks: 4 x 1, 2 x 1, 1 x 1 makes three
  // levels.
  for (int w = picture.width, h = picture.height; w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2))
    ++count;
  levels.resize(count);
  levels[0].width = picture.width;
  levels[0].height = picture.height;
  levels[0].rgba.assign(picture.rgba.begin(), picture.rgba.end());
  for (std::size_t i = 1; i < count; ++i) halve(levels[i - 1], levels[i], picture.srgb);
  if (!has_see_through(picture)) return;
  // Smallest first, because each level copies from one that must already be filled; the other
  // order would carry colour up a single level.
  for (std::size_t i = count - 1; i > 0; --i) colour_clear_texels(levels[i - 1], levels[i]);
}

bool has_see_through(const Picture& picture) {
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4)
    if (picture.rgba[i] != 255) return true;
  return false;
}

}  // namespace platform
