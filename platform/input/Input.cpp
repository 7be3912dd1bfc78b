// The input queue and its delivery in the Input step: touch table, recognizers, back key, focus.
#include "platform/input/Input.h"

#include "platform/device/Log.h"
#include "platform/input/GestureRecognizer.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Queues host events between frames and delivers them in step, as calls to the recognizers, raised
// events and state that callers poll for that frame. push merges and limits the queue; step adds
// one scripted batch, swaps the queue out and passes its events to deliver in order. Moves are
// held back in the recognizers until flush_moves, which runs before a down, lift, back key or
// focus change and at the end of the step. delivering_depth_ guards the recognizer list: while it
// is above zero, removed entries become null and are erased later.
bool finite(Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

bool is_touch(InputEvent::Kind kind) {
  return kind == InputEvent::Kind::TouchDown || kind == InputEvent::Kind::TouchMove ||
         kind == InputEvent::Kind::TouchUp;
}

void erase_value(std::vector<int>& list, int value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

Input::Input(World& world) : world_(world) {
  world.provide<Input>(this);
  queue_.reserve(kReservedEvents);
  delivering_.reserve(kReservedEvents);
  world.add_stage(FrameStage::Input, [this] { step(); });
}

Input::~Input() {
  // Recognizers can outlive the service; detaching clears their pointer so a later OnDisable does
  // not call into a destroyed Input.
  for (GestureRecognizer* r : recognizers_)
    if (r) r->detach();
  // Another Input may have been provided since, and its registration must stay.
  if (world_.find_service<Input>() == this) world_.provide<Input>(nullptr);
}

// ---- host side ----

void Input::push(const InputEvent& event) {
  // A lift passes even with a bad position: dropping it would leave the finger held. deliver_up
  // puts the last known position in its place.
  if (is_touch(event.kind) && !finite(event.position) && event.kind != InputEvent::Kind::TouchUp) {
    log::error("input: finger {} reported a position that is not a number; event ignored", event.finger);
    return;
  }
  if (event.kind == InputEvent::Kind::TouchMove) {
    // Only the latest position of a finger matters until the next down, lift or key, so a move
    // replaces the finger's earlier move in the trailing run of moves.
    for (std::size_t i = move_run_start_; i < queue_.size(); ++i) {
      if (queue_[i].finger == event.finger) {
        queue_[i].position = event.position;
        return;
      }
    }
  }
  // Tested after the merge above, so a finger's move can still update its queued move when the
  // queue is full.
  if (queue_.size() >= kMaxQueuedEvents) {
    ++dropped_;  // reported once, at the next Input step
    return;
  }
  queue_.push_back(event);
  // Closes the run, so later moves cannot merge across this event. With a down at index 0 the run
  // starts at 1; moves fill 1 and 2, and a lift at 3 makes it start at 4.
  if (event.kind != InputEvent::Kind::TouchMove) move_run_start_ = queue_.size();
}

void Input::type_text(std::string_view utf8) {
  std::u32string characters;
  if (!decode_utf8(utf8, characters))
    log::warning("input: typed text of {} bytes is not UTF-8 from byte {} on; the rest was dropped", utf8.size(),
                 to_utf8(characters).size());
  // Runs after a failed decode too, so the characters before the bad byte are still typed.
  for (char32_t c : characters)
    if (is_typed_character(c)) push(InputEvent::typed(c));
}

void Input::take_text_focus(const GameObject& owner) {
  text_owner_ = owner.ref();
}

void Input::release_text_focus(const GameObject& owner) {
  // The check keeps a late release by a former owner from taking the focus away from its
  // successor.
  if (has_text_focus(owner)) text_owner_ = {};
}

bool Input::has_text_focus(const GameObject& owner) const {
  return text_owner_.get() == &owner;
}

bool Input::wants_text() const {
  const GameObject* owner = text_owner_.get();
  // An inactive owner keeps its hold; the answer is false until it is active again.
  return owner && owner->active_in_hierarchy() && !owner->destroy_pending();
}

void Input::take_navigation(const GameObject& owner) {
  navigation_owner_ = owner.ref();
}

void Input::release_navigation(const GameObject& owner) {
  if (navigation_owner_.get() == &owner) navigation_owner_ = {};
}

bool Input::wants_navigation() const {
  const GameObject* owner = navigation_owner_.get();
  return owner && owner->active_in_hierarchy() && !owner->destroy_pending();
}

void Input::take_capture(const GameObject& owner) {
  capture_owner_ = owner.ref();
}

void Input::release_capture(const GameObject& owner) {
  if (capture_owner_.get() == &owner) capture_owner_ = {};
}

bool Input::wants_capture() const {
  const GameObject* owner = capture_owner_.get();
  return owner && owner->active_in_hierarchy() && !owner->destroy_pending();
}

void Input::capture(std::string name, bool button) {
  // Captured names bypass the event queue and wait here until step moves them to captured_.
  capturing_.push_back({std::move(name), button});
  keys_in_use_ = true;
}

void Input::take_key_focus(const GameObject& owner) {
  key_owner_ = owner.ref();
}

void Input::release_key_focus(const GameObject& owner) {
  if (key_owner_.get() == &owner) key_owner_ = {};
}

bool Input::wants_keys() const {
  const GameObject* owner = key_owner_.get();
  return owner && owner->active_in_hierarchy() && !owner->destroy_pending();
}

bool Input::play(std::vector<std::vector<InputEvent>> frames) {
  // A script is taken whole or not at all: with 3500 frames waiting, 200 more would make 3700,
  // over 3600, so none is added.
  if (script_.size() + frames.size() > kMaxScriptFrames) {
    log::error("input: injected input of {} frames refused; {} frames already waiting, at most {}", frames.size(),
               script_.size(), kMaxScriptFrames);
    return false;
  }
  for (auto& batch : frames) script_.push_back(std::move(batch));
  return true;
}

void Input::set_screen_size(int width, int height) {
  if (width <= 0 || height <= 0) {
    log::error("input: screen size {}x{} refused; keeping {}x{}", width, height, screen_.width, screen_.height);
    return;
  }
  screen_ = {width, height};
}

std::optional<Vec2> Input::primary_position() const {
  if (!primary_) return std::nullopt;
  for (const Touch& t : touches_)
    if (t.finger == *primary_) return t.position;
  return std::nullopt;
}

// ---- recognizers ----

void Input::add_recognizer(GestureRecognizer& recognizer) {
  if (std::find(recognizers_.begin(), recognizers_.end(), &recognizer) == recognizers_.end())
    recognizers_.push_back(&recognizer);
}

void Input::remove_recognizer(GestureRecognizer& recognizer) {
  auto it = std::find(recognizers_.begin(), recognizers_.end(), &recognizer);
  if (it == recognizers_.end()) return;
  *it = nullptr;  // the list may be walked right now; compacted once delivery is over
  // Outside delivery nobody walks the list, so the null can go at once; otherwise step erases it
  // at its end.
  if (delivering_depth_ == 0) compact_recognizers();
}

void Input::compact_recognizers() {
  recognizers_.erase(std::remove(recognizers_.begin(), recognizers_.end(), nullptr), recognizers_.end());
}

template <class F>
void Input::for_each_recognizer(F&& f) {
  // Recognizers enabled by a handler join with the next event; disabled ones drop out at once.
  ++delivering_depth_;
  // The fixed count leaves out recognizers added during the walk, and indexing stays valid if such
  // an addition reallocates the vector.
  const std::size_t count = recognizers_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (GestureRecognizer* r = recognizers_[i]) f(*r);
  --delivering_depth_;
}

// ---- the Input step ----

void Input::step() {
  // State that lasts one frame is reset here. touches_, primary_ and keys_in_use_ are left alone
  // because they carry over between frames.
  back_pressed_ = false;
  shortcuts_.fill(false);
  navigations_.clear();
  captured_ = std::exchange(capturing_, {});
  touch_began_ = false;
  primary_began_ = false;
  typed_.clear();
  keys_.clear();
  // Injected events of this frame queue behind the host's.
  if (!script_.empty()) {
    std::vector<InputEvent> batch = std::move(script_.front());
    script_.pop_front();
    // Scripted events go through push, so merging and the queue limit apply to them too. An empty
    // batch simply lets a frame pass.
    for (const InputEvent& e : batch) push(e);
  }
  // Checked after the scripted batch, so events dropped from it are counted in this warning.
  if (dropped_ > 0) {
    log::warning("input: queue full ({} events); {} further events dropped before this frame", kMaxQueuedEvents,
                 dropped_);
    dropped_ = 0;
  }
  // Events pushed by handlers from here on wait for the next frame.
  delivering_.swap(queue_);
  queue_.clear();
  // The index belonged to the queue just swapped out; kept, it would stop moves in the new queue
  // from merging.
  move_run_start_ = 0;
  // Held above zero for the whole step, so a recognizer disabled by a back key or focus handler,
  // outside any walk, is also just set to null.
  ++delivering_depth_;
  for (const InputEvent& e : delivering_) deliver(e);
  // Reports moves that no later down, lift, back key or focus event has flushed.
  flush_moves();
  --delivering_depth_;
  delivering_.clear();
  compact_recognizers();
}

void Input::deliver(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::TouchDown:
      deliver_down(event.finger, event.position);
      break;
    case InputEvent::Kind::TouchMove:
      deliver_move(event.finger, event.position);
      break;
    case InputEvent::Kind::TouchUp:
      deliver_up(event.finger, event.position);
      break;
    case InputEvent::Kind::BackKey:
      // Recognizers report their pending moves before the back key handlers run, which keeps the
      // order of the queue.
      flush_moves();
      back_pressed_ = true;
      keys_in_use_ = true;
      back_key_pressed.raise();
      break;
    case InputEvent::Kind::Focus:
      deliver_focus(event.has_focus);
      break;
    case InputEvent::Kind::Character:
    case InputEvent::Kind::Backspace:
    case InputEvent::Kind::Submit:
      typed_.push_back({event.kind, event.character});
      break;
    case InputEvent::Kind::Shortcut:
      // The code is used as an index, so values of kShortcutCount (7) and above are ignored.
      if (event.character < kShortcutCount) shortcuts_[event.character] = true;
      keys_in_use_ = true;
      break;
    case InputEvent::Kind::Navigate:
      if (event.character <= static_cast<char32_t>(Navigation::Previous))
        navigations_.push_back(static_cast<Navigation>(event.character));
      keys_in_use_ = true;
      break;
    case InputEvent::Kind::Key:
      // The modifier bits are tested separately: 1 is Ctrl, 2 is Shift, and 3 sets both.
      keys_.push_back(
          {event.character, (event.modifiers & KeyPress::kCtrl) != 0, (event.modifiers & KeyPress::kShift) != 0});
      keys_in_use_ = true;
      break;
  }
}

Touch* Input::find_touch(int finger) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [finger](const Touch& t) { return t.finger == finger; });
  return it == touches_.end() ? nullptr : &*it;
}

void Input::flush_moves() {
  if (!moves_pending_) return;
  moves_pending_ = false;
  // However many moves came since the last flush, a recognizer gets at most one on_flush here.
  for_each_recognizer([](GestureRecognizer& r) { r.flush(); });
}

void Input::deliver_down(int finger, Vec2 position) {
  // A finger or the mouse; the swipes keys make are the keys' own.
  if (finger != kInjectedFinger) keys_in_use_ = false;
  if (Touch* old = find_touch(finger)) {
    log::warning("input: finger {} went down again without lifting; its old touch was ended first", finger);
    deliver_up(finger, old->position);
  }
  // Earlier movement must be reported while the recognizers still hold the old set of fingers,
  // before this one changes their mean position.
  flush_moves();
  // A new down cancels the wait for a late lift and lets a later stray move be warned about again.
  erase_value(cancelled_, finger);
  erase_value(stray_warned_, finger);
  // Must be tested before the push below. If fingers 1 and 2 are down and 1 lifts, 2 does not
  // become primary, nor does a finger 3 that joins it; the next primary comes once no finger is
  // held.
  if (touches_.empty()) {
    primary_ = finger;
    primary_began_ = true;
  }
  touches_.push_back({finger, position, position});
  touch_began_ = true;
  for_each_recognizer([&](GestureRecognizer& r) { r.touch_down(finger, position); });
}

void Input::deliver_move(int finger, Vec2 position) {
  Touch* touch = find_touch(finger);
  if (!touch) {
    // Moves of a finger ended by focus loss are expected and stay silent; another stray finger is
    // warned about once, not at each move.
    if (!contains(cancelled_, finger) && !contains(stray_warned_, finger)) {
      stray_warned_.push_back(finger);
      log::warning("input: finger {} moved without being down; its moves are ignored until it goes down", finger);
    }
    return;
  }
  touch->position = position;
  moves_pending_ = true;
  for_each_recognizer([&](GestureRecognizer& r) { r.touch_move(finger, position); });
}

void Input::deliver_up(int finger, Vec2 position) {
  Touch* touch = find_touch(finger);
  if (!touch) {
    if (contains(cancelled_, finger)) {
      erase_value(cancelled_, finger);  // its touch already ended when focus was lost
    } else {
      log::warning("input: finger {} lifted without being down; ignored", finger);
    }
    return;
  }
  if (!finite(position)) {
    log::error("input: finger {} lifted at a position that is not a number; taken as its last position", finger);
    position = touch->position;
  }
  // A lift away from the last reported position moves the finger there first, so a touch the
  // host reports only as a down and an up still carries its movement.
  if (position != touch->position) deliver_move(finger, position);
  // Runs while the finger is still followed: a down at (0,0) and an up at (30,0) give a move to
  // (30,0), its on_flush, and then on_up.
  flush_moves();
  // The pointer is still good here, as delivering and flushing moves neither add nor remove
  // touches.
  touches_.erase(touches_.begin() + (touch - touches_.data()));
  if (primary_ == finger) primary_.reset();
  for_each_recognizer([&](GestureRecognizer& r) { r.touch_up(finger, position); });
}

void Input::deliver_focus(bool has_focus) {
  flush_moves();
  if (!has_focus) {
    // Without focus the touches stop reaching us; end them so no recognizer waits forever for a
    // lift (a swipe component would otherwise never take another touch).
    while (!touches_.empty()) {
      const Touch t = touches_.front();
      // Remembered so the host's late lift is swallowed without a warning; the deliver_up below
      // erases the touch, which ends the loop.
      cancelled_.push_back(t.finger);
      deliver_up(t.finger, t.position);
    }
  }
  // Touches are ended even when the focus was already lost; just the event is held back for a
  // repeat.
  if (has_focus == has_focus_) return;
  // Set before raising, so handlers that ask has_focus() get the new value.
  has_focus_ = has_focus;
  focus_changed.raise(has_focus);
}

}  // namespace platform
