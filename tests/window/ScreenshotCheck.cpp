// Checks a screenshot of the game: not blank, the board in the middle third, and both characters
// visible by their colours (Zada's warm orange, Revu's teal). Prints what it measured; exit status
// 0 when every check passes. Usage: zr_screenshot_check shot.png
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr float kMinSpread = 0.04f;       // standard deviation of brightness of a picture with content
constexpr int kMinCharacterPixels = 150;  // each character covers far more at 1280x720
constexpr float kBackgroundDistance = 0.12f;
constexpr float kHudShare = 0.12f;  // rows at the top and bottom that hold text

struct Hsv {
  float h, s, v;
};

Hsv to_hsv(float r, float g, float b) {
  const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  float h = 0.0f;
  if (d > 1e-6f) {
    if (mx == r)
      h = 60.0f * std::fmod((g - b) / d + 6.0f, 6.0f);
    else if (mx == g)
      h = 60.0f * ((b - r) / d + 2.0f);
    else
      h = 60.0f * ((r - g) / d + 4.0f);
  }
  return {h, mx > 0.0f ? d / mx : 0.0f, mx};
}

bool is_zada(const Hsv& c) {
  return c.h >= 8.0f && c.h <= 32.0f && c.s >= 0.45f && c.v >= 0.4f;
}
bool is_revu(const Hsv& c) {
  return c.h >= 172.0f && c.h <= 198.0f && c.s >= 0.45f && c.v >= 0.4f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s shot.png\n", argv[0]);
    return 2;
  }
  int w = 0, h = 0, n = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(argv[1], &w, &h, &n, 3), stbi_image_free);
  if (!pixels) {
    std::fprintf(stderr, "check: cannot read %s as an image\n", argv[1]);
    return 1;
  }
  const auto at = [&](int x, int y, int k) { return pixels.get()[(y * w + x) * 3 + k] / 255.0f; };
  // Background: the picture's corners below the text rows.
  const int y_top = static_cast<int>(h * kHudShare), y_bottom = static_cast<int>(h * (1.0f - kHudShare));
  float bg[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k)
    bg[k] = (at(2, y_top, k) + at(w - 3, y_top, k) + at(2, y_bottom, k) + at(w - 3, y_bottom, k)) / 4;

  double sum = 0, sum2 = 0, cx = 0, cy = 0;
  long count = 0, content = 0, zada = 0, revu = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float r = at(x, y, 0), g = at(x, y, 1), b = at(x, y, 2);
      const float luma = 0.2126f * r + 0.7152f * g + 0.0722f * b;
      sum += luma;
      sum2 += luma * luma;
      ++count;
      if (y < y_top || y > y_bottom) continue;
      const float dist = std::abs(r - bg[0]) + std::abs(g - bg[1]) + std::abs(b - bg[2]);
      if (dist > kBackgroundDistance) {
        cx += x;
        cy += y;
        ++content;
      }
      const Hsv c = to_hsv(r, g, b);
      zada += is_zada(c);
      revu += is_revu(c);
    }
  }
  const double mean = sum / static_cast<double>(count);
  const double spread = std::sqrt(std::max(0.0, sum2 / static_cast<double>(count) - mean * mean));
  const double centre_x = content ? cx / static_cast<double>(content) / w : 0.0;
  const double centre_y = content ? cy / static_cast<double>(content) / h : 0.0;
  std::printf("check: %dx%d spread %.3f board centre (%.2f, %.2f) of %ld pixels, zada %ld, revu %ld\n", w, h, spread,
              centre_x, centre_y, content, zada, revu);
  bool ok = true;
  if (spread < kMinSpread) ok = false, std::printf("check: the picture is blank\n");
  if (centre_x < 1.0 / 3 || centre_x > 2.0 / 3 || centre_y < 1.0 / 3 || centre_y > 2.0 / 3)
    ok = false, std::printf("check: the board is not in the middle third\n");
  if (zada < kMinCharacterPixels) ok = false, std::printf("check: Zada is not visible\n");
  if (revu < kMinCharacterPixels) ok = false, std::printf("check: Revu is not visible\n");
  return ok ? 0 : 1;
}
