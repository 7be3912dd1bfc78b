// Cost of laying out a level scene's interface: the draw list and a hit test (which lays it out).
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace platform;

// `panels` panels of a 4×4 grid of buttons with a caption each, like the level select screen;
// all but the last panel hidden, as in a level scene.
struct Scene {
  explicit Scene(int panels) {
    GameObject& root = world.create("Canvas");
    root.add_component<Canvas>();
    for (int p = 0; p < panels; ++p) {
      GameObject& panel = world.create("Panel" + std::to_string(p), &root);
      panel.add_component<RectTransform>().stretch(40.0f);
      panel.add_component<Image>().set_picture("panel");
      for (int i = 0; i < 16; ++i) {
        GameObject& b = world.create("Level" + std::to_string(i), &panel);
        b.add_component<RectTransform>().place({0.5f, 0.5f}, {-450.0f + 300.0f * (i % 4), -300.0f + 200.0f * (i / 4)},
                                               {200.0f, 150.0f});
        b.add_component<Image>().set_picture("gris");
        b.add_component<Button>();
        GameObject& caption = world.create("Label", &b);
        caption.add_component<RectTransform>().stretch();
        caption.add_component<Text>().set_text(std::to_string(i + 1));
      }
      if (p + 1 < panels) panel.set_active(false);
    }
  }
  World world;
  RenderSettings render{world};
  Ui ui{world, render};
};

void BM_DrawList(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(scene.ui.draw_list());
  state.counters["elements"] = static_cast<double>(scene.ui.draw_list().size());
}
BENCHMARK(BM_DrawList)->Arg(1)->Arg(17);

void BM_HitTest(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  const Vec2 point{960.0f - 150.0f, 540.0f + 100.0f};
  for (auto _ : state) benchmark::DoNotOptimize(scene.ui.hit_test(point));
}
BENCHMARK(BM_HitTest)->Arg(1)->Arg(17);

}  // namespace

BENCHMARK_MAIN();
