// Start to first frame, as a whole process for an outside timer: `window_first_frame game`
// runs the whole game over content/ and closes after its first drawn frame; `window_first_frame
// empty` opens a window with the context asked for the same way, clears it, shows it
// and closes: the driver's own floor.
// Run: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/window/window_first_frame game
#include "app/window/WindowGame.h"
#include "platform/host/SdlHost.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

int whole_game() {
  game::window::GameOptions options;
  options.full_game = true;
  options.content = std::filesystem::path(ZR_SOURCE_DIR) / "content";
  options.sounds = options.content / "sounds";
  for (const auto& entry : std::filesystem::directory_iterator(options.content / "levels"))
    if (entry.path().extension() == ".json") options.levels.push_back(entry.path());
  options.save_dir = std::filesystem::temp_directory_path() / "zr-first-frame";
  options.window.width = kWidth;
  options.window.height = kHeight;
  options.window.vsync = false;
  options.sound = false;
  options.frame_limit = 1;
  return game::window::run(options);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "empty") return platform::show_empty_window(kWidth, kHeight);
  if (mode == "game") return whole_game();
  std::fprintf(stderr, "usage: window_first_frame empty|game\n");
  return 2;
}
