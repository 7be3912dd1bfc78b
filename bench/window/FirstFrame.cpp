// Start to first frame, as a whole process for an outside timer: `window_first_frame game`
// runs the whole game over content/ and closes after its first drawn frame; `window_first_frame
// empty` opens an SDL window with an OpenGL context asked for the same way, clears it, shows it
// and closes: the driver's own floor.
// Run: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/window/window_first_frame game
#include "app/window/WindowGame.h"
#include "platform/host/SdlHost.h"
#include "platform/render/GlApi.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

int empty_window() {
  if (!SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  platform::set_gl_attributes(0, true);
  SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return 1;
  SDL_GL_SetSwapInterval(0);
  glClearColor(0.3f, 0.5f, 0.8f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glFinish();
  SDL_GL_SwapWindow(window);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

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
  if (mode == "empty") return empty_window();
  if (mode == "game") return whole_game();
  std::fprintf(stderr, "usage: window_first_frame empty|game\n");
  return 2;
}
