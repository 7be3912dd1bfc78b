// The game's entry point: the game in a window (see app/window), or with --headless-demo the
// headless host on a tiny demo scene.
#include "app/window/GameCommandLine.h"
#include "app/window/WindowGame.h"
#ifdef __EMSCRIPTEN__
#include "app/web/WebPage.h"
#endif
#include "platform/core/World.h"
#include "platform/device/ContentFolder.h"
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"

#include <cstdio>
#include <filesystem>

namespace {

// Two markers that walk towards each other one slot per half second, as the characters will.
class DemoWalker : public platform::Component {
 public:
  explicit DemoWalker(float step) : step_(step) {}
  void Start() override { start_routine(walk()); }

 private:
  platform::Routine walk() {
    for (int i = 0; i < 3; ++i) {
      co_await platform::wait(0.5);
      object().set_position(object().position() + platform::Vec3(step_, 0.0f, 0.0f));
      platform::log::info("{} is at x = {}", object().name(), object().position().x);
    }
  }
  float step_;
};

}  // namespace

int headless_demo() {
  std::puts("Zada & Revu: running the headless host on a demo scene.");
  platform::World world;
  platform::HeadlessHost host(world);
  auto& zada = world.create("Zada");
  zada.set_position({0.0f, 0.1f, 0.0f});
  zada.add_component<DemoWalker>(1.0f);
  auto& revu = world.create("Revu");
  revu.set_position({6.0f, 0.1f, 0.0f});
  revu.add_component<DemoWalker>(-1.0f);
  host.run_seconds(2.0);
  std::printf("After %llu frames Zada stands at x = %.1f and Revu at x = %.1f: they met.\n",
              static_cast<unsigned long long>(world.clock().frame()), zada.position().x, revu.position().x);
  return 0;
}

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  const std::filesystem::path source("/");  // the page's packed files: content/ at the top
#else
  const std::filesystem::path source(ZR_SOURCE_DIR);
#endif
  const std::filesystem::path content =
      platform::resolve_content_folder(platform::running_program(), source / "content");
  auto line = game::window::parse_command_line(argc, argv, content, source / "tests/fixtures/levels/window");
  if (line.exit_code) return *line.exit_code;
  if (line.headless_demo) return headless_demo();
#ifdef __EMSCRIPTEN__
  game::web::fit_window_to_page(line.game.window);
#endif
  return game::window::run(line.game);
}
