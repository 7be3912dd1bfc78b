// Shared set-up of the scene tests: a world with templates, pool and scenes, and a journal component.
#pragma once

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/scene/Pool.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace scenetest {

struct Journal {
  std::vector<std::string> events;
  std::size_t count(const std::string& event) const {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
  }
};

// Notes its lifecycle calls and the pool's reset messages as "label:event".
class Noter : public platform::Component {
 public:
  Noter(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {
    publish("OnSpawned", [this] { note("OnSpawned"); });
    publish("OnDespawned", [this] { note("OnDespawned"); });
    publish("Later", [this] { note("Later"); });
  }
  void OnEnable() override { note("OnEnable"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }
  void note(const std::string& what) { journal_.events.push_back(label_ + ":" + what); }

  platform::Routine tick(int* counter) {
    for (;;) {
      ++*counter;
      co_await platform::next_frame();
    }
  }

 private:
  Journal& journal_;
  std::string label_;
};

class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture() { platform::log::set_stderr(false); }
  ~SceneFixture() override {
    // Objects go before the services their components may call while being destroyed.
    world.clear();
    platform::log::set_stderr(true);
  }

  int errors() const { return static_cast<int>(captured.count(platform::LogLevel::Error)); }

  Journal journal;
  platform::LogCapture captured;
  platform::World world;
  platform::Templates templates{world};
  platform::Pool pool{world, templates};
  platform::Scenes scenes{world};
  platform::HeadlessHost host{world};
};

}  // namespace scenetest
