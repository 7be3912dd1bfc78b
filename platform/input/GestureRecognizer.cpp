// Finger bookkeeping shared by the gesture recognizers, and their registration with Input.
#include "platform/input/GestureRecognizer.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"

#include <algorithm>

namespace platform {

// Turns the touches Input delivers into a list of followed fingers and calls to the virtual hooks.
// A move just records the position and sets moved_; flush, which Input runs before a down or a
// lift, reports the gathered moves in one on_flush. Starting and stopping change session_, so
// raise can tell that a handler disabled the recognizer.
void GestureRecognizer::OnEnable() {
  if (!input_) input_ = world().find_service<Input>();
  if (!input_) {
    log::error("gesture recognizer on \"{}\" found no input service; it will receive no touches", object().name());
    return;
  }
  input_->add_recognizer(*this);
  receiving_ = true;
  ++session_;
}

void GestureRecognizer::OnDisable() {
  if (input_) input_->remove_recognizer(*this);
  // A recognizer that found no input service never started, so it has nothing to forget.
  if (!receiving_) return;
  receiving_ = false;
  ++session_;
  fingers_.clear();
  moved_ = false;
  on_reset();
}

GestureRecognizer::Finger* GestureRecognizer::find(int finger) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [finger](const Finger& f) { return f.id == finger; });
  return it == fingers_.end() ? nullptr : &*it;
}

void GestureRecognizer::update_screen_position() {
  Vec2 sum{0.0f};
  for (const Finger& f : fingers_) sum += f.position;
  // Fingers at (0,0) and (10,20) give (5,10); with none left the old value stays and nothing
  // divides by zero.
  if (!fingers_.empty()) screen_position_ = sum / static_cast<float>(fingers_.size());
}

void GestureRecognizer::mark_reported() {
  for (Finger& f : fingers_) f.reported_position = f.position;
}

void GestureRecognizer::touch_down(int finger, Vec2 position) {
  if (find(finger)) return;  // Input ends a finger's old touch before a second down
  if (accepts_down && !accepts_down(position)) return;
  if (fingers_.capacity() == 0) fingers_.reserve(kReservedFingers);
  fingers_.push_back({finger, position, position, position});
  update_screen_position();
  // A handler run from on_down may disable the recognizer and clear fingers_, so the hook gets a
  // copy, not a reference into the vector.
  const Finger copy = fingers_.back();
  on_down(copy);
}

void GestureRecognizer::touch_move(int finger, Vec2 position) {
  if (Finger* f = find(finger)) {
    f->position = position;
    moved_ = true;
  }
}

void GestureRecognizer::flush() {
  if (!moved_) return;
  update_screen_position();
  on_flush();
  moved_ = false;
}

void GestureRecognizer::touch_up(int finger, Vec2 position) {
  Finger* f = find(finger);
  if (!f) return;
  f->position = position;
  // Copied before the erase, which shifts later fingers into this slot.
  const Finger lifted = *f;
  fingers_.erase(fingers_.begin() + (f - fingers_.data()));
  if (fingers_.empty()) {
    screen_position_ = lifted.position;
  } else {
    update_screen_position();
  }
  on_up(lifted);
}

}  // namespace platform
