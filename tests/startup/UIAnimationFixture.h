// The interface-slide tests' test bed: a headless engine and host, log lines captured and kept off
// the terminal, and a panel with its UIAnimation set up for one move.
#pragma once

#include "game/startup/UIAnimation.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace game::test {

// One move of a panel: where it rests in and out, how it moves, from where and how long it takes.
struct SlideMove {
  platform::Vec2 in;
  platform::Vec2 out;
  MoveType type;
  MoveFrom from;
  float seconds = 1.0f;
};

class UIAnimationFixture : public ::testing::Test {
 protected:
  void SetUp() override { platform::log::set_stderr(false); }
  void TearDown() override { platform::log::set_stderr(true); }

  // A fresh canvas for panels to slide on.
  platform::GameObject& make_canvas() {
    platform::GameObject& canvas = engine.world().create("Canvas");
    canvas.add_component<platform::Canvas>();
    return canvas;
  }
  // A panel of `size` anchored in the middle of `canvas` at `at`, with an image and a UIAnimation
  // set up for `move`; neither placed nor started yet.
  UIAnimation& make_panel(platform::GameObject& canvas, platform::Vec2 at, platform::Vec2 size, const SlideMove& move) {
    platform::GameObject& p = engine.world().create("Panel", &canvas);
    p.add_component<platform::RectTransform>().place({0.5f, 0.5f}, at, size);
    p.add_component<platform::Image>();
    UIAnimation& a = p.add_component<UIAnimation>();
    a.TimeSpeed = move.seconds;
    a.MoveInPosition = move.in;
    a.MoveOutPosition = move.out;
    a.moveType = move.type;
    a.moveFrom = move.from;
    return a;
  }

  platform::LogCapture captured;
  platform::Engine engine;
  platform::HeadlessHost host{engine.world()};
};

}  // namespace game::test
