// Shared set-up of the input tests: a world with the input service, a headless host, and a
// listener that writes every gesture event into a journal.
#pragma once

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/input/Input.h"
#include "platform/input/PressGesture.h"
#include "platform/input/ReleaseGesture.h"
#include "platform/input/TransformGesture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace input_test {

struct Update {
  platform::Vec2 delta_position;
  float delta_rotation;
};

struct Journal {
  std::vector<std::string> events;
  std::vector<Update> updates;
  void note(const std::string& what) { events.push_back(what); }
};

// Listens to the recognizers on its own object the way the game's gesture components do:
// subscribe in OnEnable, unsubscribe in OnDisable.
class GestureListener : public platform::Component {
 public:
  GestureListener(Journal& journal, std::string label = {}) : journal_(journal), label_(std::move(label)) {}

  void OnEnable() override {
    if (auto* press = object().get_component<platform::PressGesture>())
      pressed_ = press->listen(press->pressed, [this] { note("pressed"); });
    if (auto* release = object().get_component<platform::ReleaseGesture>())
      released_ = release->listen(release->released, [this] { note("released"); });
    if (auto* t = object().get_component<platform::TransformGesture>()) {
      started_ = t->listen(t->transform_started, [this] { note("started"); });
      transformed_ = t->listen(t->transformed, [this, t] {
        note("transformed");
        journal_.updates.push_back({t->delta_position(), t->delta_rotation()});
      });
      completed_ = t->listen(t->completed, [this] { note("completed"); });
    }
  }
  void OnDisable() override {
    pressed_.reset();
    released_.reset();
    started_.reset();
    transformed_.reset();
    completed_.reset();
  }

 private:
  void note(const std::string& what) { journal_.note(label_.empty() ? what : label_ + ":" + what); }

  Journal& journal_;
  std::string label_;
  platform::Subscription pressed_, released_, started_, transformed_, completed_;
};

class InputFixture : public ::testing::Test {
 protected:
  void SetUp() override { platform::log::set_stderr(false); }
  void TearDown() override { platform::log::set_stderr(true); }

  // An object carrying all three recognizers and a listener.
  platform::GameObject& gesture_object(const std::string& name = "gestures") {
    platform::GameObject& o = world.create(name);
    o.add_component<platform::PressGesture>();
    o.add_component<platform::TransformGesture>();
    o.add_component<platform::ReleaseGesture>();
    o.add_component<GestureListener>(journal);
    return o;
  }

  // Down, `moves` evenly spaced moves and the lift, one frame each, pushed by hand as a host would.
  void drag(int finger, platform::Vec2 from, platform::Vec2 to, int moves = 3) {
    input.touch_down(finger, from);
    host.run_frames(1);
    for (int i = 1; i <= moves; ++i) {
      input.touch_move(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
      host.run_frames(1);
    }
    input.touch_up(finger, to);
    host.run_frames(1);
  }

  // Declared before the world, whose objects hold subscriptions into it.
  Journal journal;
  platform::LogCapture captured;
  platform::World world;
  platform::Input input{world};
  platform::HeadlessHost host{world};
};

inline std::vector<std::string> events(std::initializer_list<const char*> list) {
  return std::vector<std::string>(list.begin(), list.end());
}

}  // namespace input_test
