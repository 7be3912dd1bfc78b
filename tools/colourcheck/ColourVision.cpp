// Colour-vision simulation, CIELAB and CIEDE2000 (see ColourVision.h).
#include "tools/colourcheck/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace colours {

namespace {

// Measures how far apart two colours look to a given kind of eye. A colour runs through simulate,
// to_lab and then delta_e, and seen_difference joins the three for a pair. simulate and to_lab
// expect linear channels, so an encoded value has to pass through srgb_to_linear first. Nothing
// here keeps state between calls.
constexpr float kPi = 3.14159265358979f;

using Matrix = std::array<std::array<float, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, applied to linear sRGB.
constexpr Matrix kProtanopia{
    {{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kDeuteranopia{
    {{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritanopia{
    {{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}};

// Each row of the three matrices adds up to about 1, so greys and white keep their look. The clamp
// is needed because single rows leave the range: pure blue gives −0.204868 red under kProtanopia,
// which becomes 0.
Rgb apply(const Matrix& m, Rgb c) {
  const auto row = [&c](const std::array<float, 3>& r) {
    return std::clamp(r[0] * c.r + r[1] * c.g + r[2] * c.b, 0.0f, 1.0f);
  };
  return {row(m[0]), row(m[1]), row(m[2])};
}

float luminance(Rgb c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The cube root is too steep near black, so small ratios take a straight line that meets it at
// kEpsilon. For t = 0 the result is 16/116, which makes L exactly cancel to 0 in to_lab.
float lab_f(float t) {
  constexpr float kEpsilon = 216.0f / 24389.0f;
  constexpr float kKappa = 24389.0f / 27.0f;
  return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0f) / 116.0f;
}

float degrees(float radians) {
  return radians * 180.0f / kPi;
}

float radians(float degrees) {
  return degrees * kPi / 180.0f;
}

}  // namespace

std::string_view vision_name(Vision vision) {
  switch (vision) {
    case Vision::Normal:
      return "normal";
    case Vision::Protanopia:
      return "protanopia";
    case Vision::Deuteranopia:
      return "deuteranopia";
    case Vision::Tritanopia:
      return "tritanopia";
    case Vision::Greyscale:
      return "greyscale";
  }
  return "?";
}

Rgb simulate(Rgb colour, Vision vision) {
  switch (vision) {
    case Vision::Protanopia:
      return apply(kProtanopia, colour);
    case Vision::Deuteranopia:
      return apply(kDeuteranopia, colour);
    case Vision::Tritanopia:
      return apply(kTritanopia, colour);
    case Vision::Greyscale: {
      const float y = luminance(colour);
      return {y, y, y};
    }
    case Vision::Normal:
      break;
  }
  return colour;
}

// Takes a channel scaled to 0..1, not 0..255. Both branches give about 0.00313 at the threshold,
// the limit linear_to_srgb switches at, so the two stay inverse to each other.
float srgb_to_linear(float encoded) {
  return encoded <= 0.04045f ? encoded / 12.92f : std::pow((encoded + 0.055f) / 1.055f, 2.4f);
}

float linear_to_srgb(float linear) {
  return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

Lab to_lab(Rgb c) {
  // Linear sRGB to XYZ, relative to the D65 white.
  const float x = (0.4124564f * c.r + 0.3575761f * c.g + 0.1804375f * c.b) / 0.95047f;
  const float y = 0.2126729f * c.r + 0.7151522f * c.g + 0.0721750f * c.b;
  const float z = (0.0193339f * c.r + 0.1191920f * c.g + 0.9503041f * c.b) / 1.08883f;
  const float fx = lab_f(x), fy = lab_f(y), fz = lab_f(z);
  return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

float delta_e(const Lab& x, const Lab& y) {
  const float c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
  const float mean_c = (c1 + c2) * 0.5f;
  const float c7 = std::pow(mean_c, 7.0f);
  // Stretches the a axis for dull colours: g is 0.5 at zero chroma and falls towards 0 for vivid
  // ones.
  const float g = 0.5f * (1.0f - std::sqrt(c7 / (c7 + std::pow(25.0f, 7.0f))));
  const float a1 = (1.0f + g) * x.a, a2 = (1.0f + g) * y.a;
  const float c1p = std::hypot(a1, x.b), c2p = std::hypot(a2, y.b);
  const auto hue = [](float b, float a) {
    if (a == 0.0f && b == 0.0f) return 0.0f;
    const float h = degrees(std::atan2(b, a));
    return h < 0.0f ? h + 360.0f : h;
  };
  const float h1 = hue(x.b, a1), h2 = hue(y.b, a2);

  const float dl = y.l - x.l;
  const float dc = c2p - c1p;
  float dh = 0.0f;
  if (c1p * c2p != 0.0f) {
    dh = h2 - h1;
    // Takes the short way round the circle: hues 350 and 10 differ by −340, which becomes 20.
    if (dh > 180.0f) dh -= 360.0f;
    if (dh < -180.0f) dh += 360.0f;
  }
  const float big_dh = 2.0f * std::sqrt(c1p * c2p) * std::sin(radians(dh * 0.5f));

  const float mean_l = (x.l + y.l) * 0.5f;
  const float mean_cp = (c1p + c2p) * 0.5f;
  float mean_h = h1 + h2;
  // A grey has no hue and counts as 0, so the plain sum is already the other colour's hue and must
  // not be halved.
  if (c1p * c2p != 0.0f) {
    if (std::abs(h1 - h2) <= 180.0f) {
      mean_h *= 0.5f;
    } else {
      // The mean must lie on the short arc too: 350 and 20 give (370 − 360) / 2 = 5, not 185.
      mean_h = h1 + h2 < 360.0f ? (h1 + h2 + 360.0f) * 0.5f : (h1 + h2 - 360.0f) * 0.5f;
    }
  }
  const float t = 1.0f - 0.17f * std::cos(radians(mean_h - 30.0f)) + 0.24f * std::cos(radians(2.0f * mean_h)) +
                  0.32f * std::cos(radians(3.0f * mean_h + 6.0f)) - 0.20f * std::cos(radians(4.0f * mean_h - 63.0f));
  const float d_theta = 30.0f * std::exp(-std::pow((mean_h - 275.0f) / 25.0f, 2.0f));
  const float cp7 = std::pow(mean_cp, 7.0f);
  const float rc = 2.0f * std::sqrt(cp7 / (cp7 + std::pow(25.0f, 7.0f)));
  const float l50 = (mean_l - 50.0f) * (mean_l - 50.0f);
  const float sl = 1.0f + 0.015f * l50 / std::sqrt(20.0f + l50);
  const float sc = 1.0f + 0.045f * mean_cp;
  const float sh = 1.0f + 0.015f * mean_cp * t;
  // Couples chroma and hue around blue, strongest at hue 275. d_theta is at most 30 and rc stays
  // below 2, so rt stays within ±1.74 and the sum under the final root cannot turn negative.
  const float rt = -std::sin(radians(2.0f * d_theta)) * rc;
  const float tl = dl / sl, tc = dc / sc, th = big_dh / sh;
  return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

float seen_difference(Rgb x, Rgb y, Vision vision) {
  return delta_e(to_lab(simulate(x, vision)), to_lab(simulate(y, vision)));
}

}  // namespace colours
