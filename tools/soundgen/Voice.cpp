// Formant babble for the characters' lines.
#include "tools/soundgen/Voice.h"

#include <array>
#include <cmath>

namespace soundgen {

namespace {

struct Formants {
  double f1, f2, f3;
};

// Formant frequencies of the five vowels of a grown-up voice; speakers scale them.
Formants formants_of(Vowel vowel) {
  switch (vowel) {
    case Vowel::A:
      return {800, 1200, 2500};
    case Vowel::E:
      return {480, 1900, 2550};
    case Vowel::I:
      return {300, 2300, 3000};
    case Vowel::O:
      return {500, 860, 2450};
    case Vowel::U:
      return {340, 780, 2300};
  }
  // Reached only by a value outside the enum; it sounds like A.
  return {800, 1200, 2500};
}

// About 1100 samples at the start of each syllable, in which the onset shapes the sound.
constexpr double kOnsetSeconds = 0.025;
constexpr double kFormantGlide = 0.3;  // share of a syllable spent gliding from the last vowel

}  // namespace

Samples speak(const Speaker& speaker, const std::vector<Syllable>& line) {
  Samples out;
  Noise noise(speaker.seed);
  // Filters, phase and noise live outside the syllable loop, so the voice runs on from one
  // syllable to the next instead of restarting.
  std::array<Resonator, 3> tract;
  // The first syllable starts at its own vowel and so has no glide.
  Formants previous = formants_of(line.empty() ? Vowel::A : line.front().vowel);
  double phase = 0.0;
  double at = 0.0;
  for (const Syllable& s : line) {
    const Formants target = formants_of(s.vowel);
    Samples part(static_cast<std::size_t>(samples_for(s.seconds)));
    for (std::size_t i = 0; i < part.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double u = t / s.seconds;
      const double glide = std::min(1.0, u / kFormantGlide);
      const double k = speaker.formant_scale;
      tract[0].set(k * (previous.f1 + (target.f1 - previous.f1) * glide), 90 * k);
      tract[1].set(k * (previous.f2 + (target.f2 - previous.f2) * glide), 110 * k);
      tract[2].set(k * (previous.f3 + (target.f3 - previous.f3) * glide), 160 * k);

      // Uses time since the start of the line, so the vibrato does not jump at a new syllable.
      const double vibrato = 1.0 + speaker.vibrato_depth * std::sin(2.0 * kPi * speaker.vibrato_rate * (at + t));
      const double pitch = speaker.base_pitch * (s.pitch_from + (s.pitch_to - s.pitch_from) * u) * vibrato;
      // Phase counts cycles and is wrapped to 0 to 1. Zada's 330 Hz gliding from 1.0 to 1.3 rises
      // to 429 Hz, before vibrato.
      phase += pitch / kSampleRate;
      phase -= std::floor(phase);
      // A glottal-like pulse: a quick rise and a slower fall, rich in harmonics.
      const double pulse = phase < 0.4 ? std::sin(kPi * phase / 0.4) : 0.0;
      // The pulse averages about 0.25 over a cycle (0.4 * 2 / pi), so subtracting that centres the
      // source around zero.
      float source = static_cast<float>(pulse - 0.25) + speaker.breathiness * noise.next();

      float onset = 0.0f;
      if (t < kOnsetSeconds) {
        const float burst = noise.next() * static_cast<float>(1.0 - t / kOnsetSeconds);
        switch (s.onset) {
          case Onset::Plosive:
            onset = 0.8f * burst;
            // The voice swells in as the burst dies away, which gives a hard consonant.
            source *= static_cast<float>(t / kOnsetSeconds);
            break;
          case Onset::Breath:
            onset = 0.35f * burst;
            break;
          case Onset::Trill:
            // At 28 Hz the flutter gets through about 0.7 of a cycle within the onset.
            source *= static_cast<float>(0.5 + 0.5 * std::sin(2.0 * kPi * 28.0 * t));
            break;
          case Onset::None:
            break;
        }
      }
      const float voiced =
          tract[0].process(source) + 0.7f * tract[1].process(source) + 0.35f * tract[2].process(source);
      // The onset noise is added after the formant filters, so it stays unvoiced, but loudness and
      // the envelope still shape it.
      part[i] = (voiced * 6.0f + onset) * s.loudness * adsr(t, s.seconds, 0.015, 0.05);
    }
    mix(out, part, at);
    at += s.seconds + s.gap;
    // The next syllable glides from this vowel over the first 30% of its length.
    previous = target;
  }
  // Adds 20 ms of silence after the last gap. An empty line therefore yields a short silent clip,
  // which normalize leaves alone.
  mix(out, Samples(static_cast<std::size_t>(samples_for(0.02))), at);
  normalize(out, 0.8f);
  fade_edges(out, 0.004);
  return out;
}

}  // namespace soundgen
