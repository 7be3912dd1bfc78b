// Sound synthesis building blocks of the sound generator: buffers, oscillators, envelopes,
// filters and noise. Everything is mono float samples at kSampleRate.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

// Deterministic noise so every run writes the same files.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  // White noise in [-1, 1].
  float next();

 private:
  std::uint32_t state_;
};

inline int samples_for(double seconds) {
  return static_cast<int>(seconds * kSampleRate);
}

// Adds `src` into `dst` starting at `at` seconds, scaled by `gain`; grows `dst` when needed.
void mix(Samples& dst, const Samples& src, double at, float gain = 1.0f);
// Scales the buffer so its loudest sample reaches `peak`.
void normalize(Samples& s, float peak);
// Short linear ramps at both ends so a clip never starts or stops with a click.
void fade_edges(Samples& s, double seconds);

// Attack / exponential decay envelope value at time t.
float perc(double t, double attack, double decay);
// Attack, sustain, release over a note of `length` seconds.
float adsr(double t, double length, double attack, double release);

// Sine sweep from f0 to f1 (exponential glide) over `seconds`, with a percussive envelope.
Samples chirp(double f0, double f1, double seconds, double decay);
// A bell: inharmonic partials with their own decays.
Samples bell(double frequency, double seconds);
// Noise through a band-pass whose centre glides from f0 to f1: whooshes and swooshes.
Samples swoosh(double f0, double f1, double seconds, std::uint32_t seed);
// A short noise tick plus a pitched body: interface clicks.
Samples click(double body_frequency, double seconds, std::uint32_t seed);

// Two-pole resonant band-pass (constant peak gain), the formant filter of the voices.
class Resonator {
 public:
  void set(double frequency, double bandwidth);
  float process(float x);

 private:
  double a0_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double y1_ = 0.0, y2_ = 0.0;
};

// One-pole low-pass for softening noise and pads.
class LowPass {
 public:
  void set(double cutoff);
  float process(float x);

 private:
  double k_ = 1.0;
  double y_ = 0.0;
};

}  // namespace soundgen
