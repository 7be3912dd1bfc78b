// Particle emission and ageing.
#include "platform/render/ParticleEmitter.h"

#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Stores just an age for each live particle. Update() ages them, drops the expired and turns the
// rate into new ones, all of which pass through emit() and its cap. Calling play() again restarts
// the timers and repeats the burst, but keeps live particles.
void ParticleEmitter::play() {
  playing_ = true;
  emitted_for_ = 0.0f;
  accumulator_ = 0.0f;
  if (burst > 0) emit(burst);
}

void ParticleEmitter::stop(bool clear) {
  playing_ = false;
  if (clear) ages_.clear();
}

int ParticleEmitter::particle_cap() const {
  int cap = std::max(0, max_particles);
  if (const RenderSettings* render = world().find_service<RenderSettings>())
    cap = std::min(cap, render->quality_preset().max_particles);
  return cap;
}

void ParticleEmitter::emit(int count) {
  // Negative when the cap has dropped below the live count; then nothing is added or removed.
  const int room = particle_cap() - static_cast<int>(ages_.size());
  for (int i = 0; i < std::min(count, room); ++i) ages_.push_back(0.0f);
}

void ParticleEmitter::Update() {
  const float dt = clock().delta();
  for (float& age : ages_) age += dt;
  const float life = std::max(0.0f, lifetime);
  std::erase_if(ages_, [life](float age) { return age >= life; });
  if (!playing_) return;
  emitted_for_ += dt;
  accumulator_ += std::max(0.0f, rate) * dt;
  const float whole = std::floor(accumulator_);
  // The fraction carries over: at rate 10 and 0.016 s a frame, 0.16 builds up to the first
  // particle on the seventh frame.
  accumulator_ -= whole;
  emit(static_cast<int>(whole));
  if (!loop && emitted_for_ >= duration) playing_ = false;
}

// A disabled emitter draws nothing: its particles go with it.
void ParticleEmitter::OnDisable() {
  stop(true);
}

}  // namespace platform
