// A small interface test bed: a world with render settings, the interface and tween services and a
// host, and helpers that build canvases, panels and buttons.
#pragma once

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/RenderSettings.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::testing {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override { log::set_stderr(false); }
  void TearDown() override {
    world.clear();
    log::set_stderr(true);
  }

  Canvas& canvas(const std::string& name, float match = Canvas::kDefaultMatch) {
    Canvas& c = world.create(name).add_component<Canvas>();
    c.match = match;
    return c;
  }
  // An element anchored (and pivoted) at `anchor` of its parent, at `position`, of `size`.
  GameObject& element(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = world.create(name, &parent);
    o.add_component<RectTransform>().place(anchor, position, size);
    return o;
  }
  GameObject& picture(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = element(name, parent, anchor, position, size);
    o.add_component<Image>().set_picture(name);
    return o;
  }
  Button& button(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    return picture(name, parent, anchor, position, size).add_component<Button>();
  }

  LogCapture captured;
  World world;
  RenderSettings render{world};
  Ui ui{world, render};
  TweenSystem tweens{world};
  HeadlessHost host{world};
};

inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kTopRight{1.0f, 1.0f};
inline constexpr Vec2 kBottomLeft{0.0f, 0.0f};

}  // namespace platform::testing
