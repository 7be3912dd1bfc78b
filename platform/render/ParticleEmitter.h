// A particle emitter: plays or stops, emits at a rate, each particle lives a fixed time in game time.
// The model counts live particles and their ages; the renderer decides where each one is drawn.
#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace platform {

class ParticleEmitter : public Component {
 public:
  static constexpr float kDefaultRate = 10.0f;
  static constexpr float kDefaultLifetime = 1.0f;
  static constexpr int kDefaultMaxParticles = 100;

  float rate = kDefaultRate;          // particles per second of game time while playing
  float lifetime = kDefaultLifetime;  // seconds each particle lives
  int max_particles = kDefaultMaxParticles;
  bool loop = true;       // without looping, emission stops after `duration`
  float duration = 1.0f;  // seconds of emission when not looping
  int burst = 0;          // particles emitted at once when play() starts

  void play();
  // Stops emitting; live particles die out on their own unless `clear`.
  void stop(bool clear = false);
  bool is_playing() const { return playing_; }
  // Emits `count` particles at once (up to the cap), playing or not.
  void emit(int count);
  // Live particles.
  int count() const { return static_cast<int>(ages_.size()); }
  const std::vector<float>& ages() const { return ages_; }
  // The cap in force: `max_particles`, lowered by the quality preset.
  int particle_cap() const;

  void Update() override;
  void OnDisable() override;

 private:
  bool playing_ = false;
  float emitted_for_ = 0.0f;  // seconds of emission since play()
  float accumulator_ = 0.0f;  // fractional particles owed by the rate
  std::vector<float> ages_;
};

}  // namespace platform
