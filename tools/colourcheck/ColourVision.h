// How colours look to other eyes, and how far apart two colours are: the simulation of the three
// dichromacies (Machado, Oliveira and Fernandes 2009, severity 1, on linear sRGB), CIELAB under
// D65 and the CIEDE2000 colour difference. Used by the board's colour checks.
#pragma once

#include <array>
#include <string_view>

namespace colours {

// Linear sRGB, each channel in [0, 1].
struct Rgb {
  float r = 0.0f, g = 0.0f, b = 0.0f;
};

struct Lab {
  float l = 0.0f, a = 0.0f, b = 0.0f;
};

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia, Greyscale };
inline constexpr std::array<Vision, 5> kVisions{Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                                Vision::Tritanopia, Vision::Greyscale};
std::string_view vision_name(Vision vision);

// The colour as eyes with that vision see it (still linear sRGB, clamped to [0, 1]). Greyscale
// keeps only the luminance: what is left when no hue can be told at all.
Rgb simulate(Rgb colour, Vision vision);

// An 8-bit sRGB channel to linear and back.
float srgb_to_linear(float encoded);
float linear_to_srgb(float linear);

Lab to_lab(Rgb linear);
// CIEDE2000 with the reference weights (kL = kC = kH = 1).
float delta_e(const Lab& x, const Lab& y);
// ΔE between two colours as eyes with `vision` see them.
float seen_difference(Rgb x, Rgb y, Vision vision);

}  // namespace colours
