// The level music loops.
#include "tools/soundgen/Music.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Builds a seamless eight-bar loop from a Tune. compose() lays pads, bass, drums and a random
// melody into one buffer by adding samples, so sounds may overlap freely, then folds what rings
// past the end back onto the start and sets the level. One Noise generator, seeded by the tune,
// serves both the drum hits and the melody's choices, so the order of the calls is part of the
// result.
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;
constexpr double kTailSeconds = 2.0;

// Note 69 is 440 Hz and 12 semitones double the pitch, so 81 gives 880 Hz.
double midi_hz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A soft plucked tone: a few harmonics, percussive envelope; `brightness` adds odd harmonics.
void add_note(Samples& out, double at, double seconds, double hz, float gain, double brightness, double decay) {
  const std::size_t start = static_cast<std::size_t>(samples_for(at));
  const std::size_t n = static_cast<std::size_t>(samples_for(seconds + decay));
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double w = 2.0 * kPi * hz * t;
    const double v = std::sin(w) + brightness * (std::sin(3 * w) / 3 + std::sin(5 * w) / 5) + 0.2 * std::sin(2 * w);
    // Past its nominal length the note fades with a time constant of a quarter of decay, so at the
    // end of its samples this factor is down to exp(-4), about 0.02, and the cut is hardly heard.
    const double release = t < seconds ? 1.0 : std::exp(-(t - seconds) / (decay / 4));
    out[start + i] += static_cast<float>(v * release) * perc(t, 0.006, decay) * gain;
  }
}

void add_pad(Samples& out, double at, double seconds, double hz, float gain) {
  const std::size_t start = static_cast<std::size_t>(samples_for(at));
  const std::size_t n = static_cast<std::size_t>(samples_for(seconds));
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Two slightly detuned sines: a gentle chorus.
    const double v = std::sin(2 * kPi * hz * t) + std::sin(2 * kPi * hz * 1.004 * t) + 0.3 * std::sin(4 * kPi * hz * t);
    out[start + i] += static_cast<float>(v) * adsr(t, seconds, 0.25, 0.4) * gain;
  }
}

void add_drum(Samples& out, double at, bool kick, Noise& noise) {
  const double seconds = kick ? 0.25 : 0.05;
  Samples hit(static_cast<std::size_t>(samples_for(seconds)));
  for (std::size_t i = 0; i < hit.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The kick's pitch starts at 140 Hz and settles towards 50. Only the other hit draws from
    // noise, one value per sample, so changing its length or number also changes the melody that
    // follows.
    hit[i] = kick ? static_cast<float>(std::sin(2 * kPi * (50 + 90 * std::exp(-t * 30)) * t)) * perc(t, 0.002, 0.09)
                  : noise.next() * perc(t, 0.001, 0.012) * 0.5f;
  }
  mix(out, hit, at, kick ? 0.45f : 0.18f);
}

}  // namespace

Samples compose(const Tune& tune) {
  const double beat = 60.0 / tune.bpm;
  const double bar = beat * kBeatsPerBar;
  const double loop = bar * kBars;
  // At 120 bpm a beat is 0.5 s, a bar 2 s and the loop 16 s, so the buffer starts at 18 s.
  Samples out(static_cast<std::size_t>(samples_for(loop + kTailSeconds)), 0.0f);
  Noise noise(tune.seed);
  static constexpr int kPentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};

  for (int b = 0; b < kBars; ++b) {
    // One chord spans two bars, so eight bars use entries 0 to 3; the pad starts only on even bars
    // and holds for both.
    const int chord = tune.chords[static_cast<std::size_t>(b / 2)];
    const int third = tune.minor[static_cast<std::size_t>(b / 2)] ? 3 : 4;
    const double bar_start = b * bar;
    const double root = tune.root_midi + chord;
    if (b % 2 == 0)
      for (int interval : {0, third, 7}) add_pad(out, bar_start, 2 * bar, midi_hz(root + interval), 0.05f);
    for (int k = 0; k < kBeatsPerBar; ++k) {
      const double at = bar_start + k * beat;
      // The bass plays an octave below the chord's root and rises a fifth (7 semitones) on the
      // third beat.
      add_note(out, at, beat * 0.6, midi_hz(root - 12 + (k == 2 ? 7 : 0)), 0.22f, 0.2, 0.3);
      add_drum(out, at, k % 2 == 0, noise);
      // The off-beat hit moves later with swing: 0 puts it at half a beat, 0.2 at 0.6. Odd melody
      // notes use the same shift and land with it.
      add_drum(out, at + beat * (0.5 + tune.swing * 0.5), false, noise);
    }
    // Melody: eighth notes from the pentatonic scale, walking rather than leaping, with rests.
    int degree = 2 + (b % 3);
    for (int e = 0; e < kBeatsPerBar * 2; ++e) {
      const float r = (noise.next() + 1.0f) * 0.5f;
      if (r < 0.25f) continue;
      // One draw decides everything: below 0.25 a rest, then below 0.6 a step down, up to 0.9 a
      // step up, above that two up. The clamp keeps the index within the eight scale entries: from
      // 6, two up stops at 7.
      degree = std::clamp(degree + (r < 0.6f ? -1 : 1) * (r > 0.9f ? 2 : 1), 0, 7);
      const double at = bar_start + e * beat * 0.5 + (e % 2 ? tune.swing * beat * 0.5 : 0.0);
      add_note(out, at, beat * 0.4, midi_hz(tune.root_midi + 12 + kPentatonic[degree]), 0.16f, tune.melody_brightness,
               0.35);
    }
  }
  // Fold the tail back onto the start so the loop joins without a seam.
  const std::size_t length = static_cast<std::size_t>(samples_for(loop));
  for (std::size_t i = length; i < out.size(); ++i) out[i - length] += out[i];
  out.resize(length);
  // Comes after the fold, because the added tail changes the levels at the start.
  normalize(out, 0.7f);
  return out;
}

}  // namespace soundgen
