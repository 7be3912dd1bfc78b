// Oscillators, envelopes and filters of the sound generator.
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// A state of zero would stay zero forever; the constructor replaces a zero seed, and these shifts
// never turn a nonzero state into zero. Dividing by 2^31 and subtracting 1 maps the state to the
// range -1 to 1: 2147483648 gives 0.
float Noise::next() {
  // xorshift32: small, fast and the same on every machine.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

// A negative start counts as 0. Growth fills with silence, so a source placed past the end leaves
// a quiet gap, and mixing in a silent buffer just lengthens dst.
void mix(Samples& dst, const Samples& src, double at, float gain) {
  const auto start = static_cast<std::size_t>(std::max(0, samples_for(at)));
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void normalize(Samples& s, float peak) {
  float loudest = 0.0f;
  for (float v : s) loudest = std::max(loudest, std::abs(v));
  // An empty or silent buffer has no peak to scale and would divide by zero.
  if (loudest <= 0.0f) return;
  const float k = peak / loudest;
  for (float& v : s) v *= k;
}

void fade_edges(Samples& s, double seconds) {
  // Capped at half the buffer so that the two ramps never overlap in a very short clip.
  const auto n = std::min(s.size() / 2, static_cast<std::size_t>(samples_for(seconds)));
  for (std::size_t i = 0; i < n; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(n);
    s[i] *= k;
    s[s.size() - 1 - i] *= k;
  }
}

// decay is the time to fall to about 37% after the attack. The curve never quite reaches zero, so
// the end of the buffer cuts it off.
float perc(double t, double attack, double decay) {
  if (t < 0.0) return 0.0f;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

// Attack is tested before release, so it wins where a short note makes them overlap.
float adsr(double t, double length, double attack, double release) {
  if (t < 0.0 || t > length) return 0.0f;
  if (t < attack) return static_cast<float>(t / attack);
  if (t > length - release) return static_cast<float>((length - t) / release);
  return 1.0f;
}

Samples chirp(double f0, double f1, double seconds, double decay) {
  Samples out(static_cast<std::size_t>(samples_for(seconds)));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Equal times give equal pitch ratios: from 1400 to 700 Hz the midpoint is about 990 Hz, not
    // 1050. Both frequencies must be above zero.
    const double f = f0 * std::pow(f1 / f0, t / seconds);
    phase += 2.0 * kPi * f / kSampleRate;
    out[i] = static_cast<float>(std::sin(phase)) * perc(t, 0.004, decay);
  }
  return out;
}

Samples bell(double frequency, double seconds) {
  struct Partial {
    double ratio, gain, decay;
  };
  // The gains add up to 2.15, so a bell can exceed 1 and needs normalizing by its caller. Decays
  // are shares of the ring time, and the higher partials die first.
  static constexpr Partial kPartials[] = {
      {1.0, 1.0, 0.9}, {2.0, 0.5, 0.5}, {2.76, 0.35, 0.35}, {5.40, 0.2, 0.2}, {8.93, 0.1, 0.12}};
  Samples out(static_cast<std::size_t>(samples_for(seconds)));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double v = 0.0;
    for (const Partial& p : kPartials)
      v += p.gain * std::sin(2.0 * kPi * frequency * p.ratio * t) * perc(t, 0.002, p.decay * seconds);
    out[i] = static_cast<float>(v);
  }
  return out;
}

Samples swoosh(double f0, double f1, double seconds, std::uint32_t seed) {
  Samples out(static_cast<std::size_t>(samples_for(seconds)));
  Noise noise(seed);
  Resonator band;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double u = t / seconds;
    // The filter is retuned for every sample, with a bandwidth of 35% of the centre, so the noise
    // keeps its character as it glides.
    band.set(f0 * std::pow(f1 / f0, u), 0.35 * f0 * std::pow(f1 / f0, u));
    const double envelope = std::sin(kPi * u);
    out[i] = band.process(noise.next()) * static_cast<float>(envelope * envelope);
  }
  return out;
}

Samples click(double body_frequency, double seconds, std::uint32_t seed) {
  Samples out(static_cast<std::size_t>(samples_for(seconds)));
  Noise noise(seed);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The noise fades within a few milliseconds and gives the snap; the sine below lasts longer,
    // with a decay of a quarter of the clip.
    const float tick = noise.next() * perc(t, 0.0005, 0.003);
    const float body = static_cast<float>(std::sin(2.0 * kPi * body_frequency * t)) * perc(t, 0.001, seconds / 4);
    out[i] = 0.6f * tick + body;
  }
  return out;
}

// Changes only the coefficients and keeps the past outputs, so it can be called between samples
// without restarting the sound. A positive bandwidth keeps r below 1, so the ringing dies away; a
// wider one shortens it.
void Resonator::set(double frequency, double bandwidth) {
  const double r = std::exp(-kPi * bandwidth / kSampleRate);
  const double w = 2.0 * kPi * frequency / kSampleRate;
  a1_ = 2.0 * r * std::cos(w);
  a2_ = -r * r;
  a0_ = (1.0 - r * r) * 0.5;
}

float Resonator::process(float x) {
  const double y = a0_ * x + a1_ * y1_ + a2_ * y2_;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

void LowPass::set(double cutoff) {
  // Share of the distance to the input covered per sample, about 0.055 at 400 Hz. The default of 1
  // passes the input through unchanged.
  k_ = 1.0 - std::exp(-2.0 * kPi * cutoff / kSampleRate);
}

float LowPass::process(float x) {
  y_ += k_ * (x - y_);
  return static_cast<float>(y_);
}

}  // namespace soundgen
