// The characters' voice-like babble: a pulse source through three vowel formants, syllable by
// syllable, each character with its own pitch and size of voice.
#pragma once

#include "tools/soundgen/Synth.h"

#include <vector>

namespace soundgen {

enum class Vowel { A, E, I, O, U };
enum class Onset { None, Plosive, Breath, Trill };

struct Syllable {
  Vowel vowel = Vowel::A;
  double pitch_from = 1.0;  // multiples of the speaker's base pitch
  double pitch_to = 1.0;
  double seconds = 0.15;
  float loudness = 1.0f;
  Onset onset = Onset::Plosive;
  double gap = 0.03;  // silence after the syllable
};

struct Speaker {
  double base_pitch;     // Hz
  double formant_scale;  // > 1: a smaller, brighter voice
  double vibrato_depth;  // share of the pitch
  double vibrato_rate;   // Hz
  float breathiness;     // noise mixed into the source
  std::uint32_t seed;
};

// Zada: small and bright. Revu: rounder and lower.
inline constexpr Speaker kZada{330.0, 1.38, 0.03, 6.5, 0.05f, 11u};
inline constexpr Speaker kRevu{190.0, 1.12, 0.02, 5.0, 0.09f, 23u};

Samples speak(const Speaker& speaker, const std::vector<Syllable>& line);

}  // namespace soundgen
