// One seamless music loop per level scene: bass, chord pad, melody and light percussion.
#pragma once

#include "tools/soundgen/Synth.h"

#include <array>
#include <cstdint>

namespace soundgen {

struct Tune {
  double bpm;
  int root_midi;              // key of the tune
  std::array<int, 4> chords;  // chord roots in semitones above the key, two bars each
  std::array<bool, 4> minor;  // the chord's third is minor
  double melody_brightness;   // 0 soft sine … 1 square-ish
  double swing;               // 0 straight eighths … 0.3 swung
  std::uint32_t seed;
};

// The loop lasts exactly eight bars; its tail is folded onto its start so it repeats without a seam.
Samples compose(const Tune& tune);

}  // namespace soundgen
