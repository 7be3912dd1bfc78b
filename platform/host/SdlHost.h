// The window host: an SDL2 window with an OpenGL 3.3 core context (vsync, 4x MSAA and sRGB where
// available), the frame loop with the measured frame time clamped to 0.1 s, and the window's
// events turned into the engine's: mouse drags and fingers into touches, right-drag into a
// two-finger twist, focus changes, keys and gamepad buttons by name through the KeyRouter (moves,
// shortcuts, the back key, menu navigation, full screen), and typed text (while a text field
// wants it) into the input's typed-text queue.
#pragma once

#include "platform/core/Math.h"
#include "platform/host/KeyRouter.h"
#include "platform/keyboard/Keyboard.h"
#include "platform/render/GlUi.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;
struct _SDL_GameController;

namespace platform {

class Engine;
class RenderSettings;
class Ui;
class MeshLibrary;
class TextureLibrary;
class GlRenderer;
class GlTextures;
class Selectable;
struct FrameStats;

struct WindowOptions {
  static constexpr int kDefaultWidth = 1600;
  static constexpr int kDefaultHeight = 900;
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  bool fullscreen = false;
  bool vsync = true;
  int msaa_samples = 4;
  std::string title = "Zada & Revu";
  // The scene's shaders are built after the first frame instead of in open(), for a first frame
  // that shows no scene (the intro); a driver refusing them then closes the window at the second
  // step (see SdlHost::shaders_refused).
  bool scene_shaders_after_first_frame = false;
};

// The OpenGL context the window asks SDL for: 3.3 core, double-buffered, 24-bit depth, 8-bit
// colour, optionally sRGB and multisampled. Set before creating the window.
void set_gl_attributes(int msaa, bool srgb);

// Opens a window with the context asked for as above, clears it, shows it once and closes it: the
// driver's own floor under the game's first frame. Returns 0, or 1 when the window or its context
// cannot be made.
int show_empty_window(int width, int height);

class SdlHost {
 public:
  static constexpr double kMaxFrameSeconds = 0.1;
  static constexpr double kFirstFrameSeconds = 1.0 / 60.0;
  // Finger ids of the right-drag twist's two virtual fingers.
  static constexpr int kTwistFingerA = -2;
  static constexpr int kTwistFingerB = -3;

  // Draws the engine's scene and interface with the meshes and pictures of these libraries.
  SdlHost(Engine& engine, const MeshLibrary& meshes, const TextureLibrary& textures);
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;
  ~SdlHost();

  // Opens the window and the renderer. Without a display (or an OpenGL 3.3 driver) it logs one
  // line saying so and returns false; the caller exits with status 1.
  bool open(const WindowOptions& options);

  // One frame: window events, the engine's frame with the measured time, drawing, the swap.
  // With `screenshot`, the drawn frame is also written there as PNG. False once the window
  // was asked to close (close button, or request_close).
  bool step(const std::filesystem::path* screenshot = nullptr);
  // Whether the last screenshot asked of step() was written whole (true before any was asked).
  bool screenshot_written() const { return screenshot_written_; }
  // Steps until the window closes. In the browser the page's animation frames step it, and this
  // hands the loop to the browser without returning.
  void run();
  void request_close() { closing_ = true; }
  // Whether the driver refused the scene's shaders after the first frame (one error line said so
  // and the window closed); the caller exits with status 1 as for a failed open().
  bool shaders_refused() const { return shaders_refused_; }

  // Drawn after the interface each frame: the heads-up line and other host-drawn text.
  void set_overlay(std::function<void(GlUi&, Vec2 screen)> overlay) { overlay_ = std::move(overlay); }

  // Presses and lets go a key by its name as the window system names it ("Escape", "Return", "D"):
  // the two window events are queued for the next step and handled as a real key's are. False,
  // with one error line, for a name the window does not know.
  bool press_key(std::string_view key_name);
  // Presses and lets go the left mouse button at a screen point (pixels, origin bottom-left), as
  // the window's mouse would: the two window events are queued for the next step.
  void click_mouse(Vec2 screen_point);
  // Presses the left button at the first point, moves through every point with it held and lets
  // go at the last: a mouse drag, its events queued for the next step.
  void drag_mouse(const std::vector<Vec2>& screen_points);

  // Fixed frame time for scripted runs (screenshots, smoke tests): each frame advances exactly
  // this much, whatever the wall clock says. 0 returns to measured time.
  void set_fixed_step(double seconds) { fixed_step_ = seconds; }

  void toggle_fullscreen();
  bool fullscreen() const { return fullscreen_; }
  Vec2 drawable_size() const { return Vec2(static_cast<float>(width_), static_cast<float>(height_)); }
  // Seconds of the last frame's update and drawing (without waiting for the swap).
  double last_work_seconds() const { return last_work_seconds_; }
  // The median of those seconds over the last kWorkHistory frames (0 before the first frame).
  static constexpr std::size_t kWorkHistory = 240;
  double median_work_seconds() const;
  // Seconds from open() to the first presented frame.
  double first_frame_seconds() const { return first_frame_seconds_; }
  int msaa_samples() const { return msaa_; }
  // Whether the window is on screen (it is made hidden while the renderer is learned).
  bool window_shown() const;
  // What the scene renderer drew in the last frame (draw calls, triangles, shadows), and the
  // interface's draw calls.
  const FrameStats& scene_stats() const;
  int interface_draw_calls() const { return gl_ui_ ? gl_ui_->draw_calls() : 0; }
  bool srgb_framebuffer() const { return srgb_framebuffer_; }

 private:
  void handle(const SDL_Event& event);
  struct WindowPoint {
    int x = 0;
    int y = 0;
  };
  // A screen point (pixels, origin bottom-left) as the window's own events give it.
  WindowPoint window_point(Vec2 screen_point) const;
  // Queues a left button event (SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP) at a screen point.
  void push_mouse_button(std::uint32_t type, Vec2 screen_point);
  // Shows the render settings' pointer picture, or the system pointer, when the wish changes.
  void apply_pointer();
  void resized();
  // Makes the window and its context with `msaa` samples, else none, else without sRGB.
  bool make_window(const WindowOptions& options, std::uint32_t flags, int msaa);
  void enable_framebuffer_features(bool vsync);  // swap interval, sRGB and multisampling
  // A trigger's axis as a button: pressed past one point, released under another.
  void trigger(std::string_view name, float pulled, bool& held);
  Vec2 to_screen(float x, float y) const;  // window pixels (top-left origin) → screen (bottom-left)
  bool write_png(const std::filesystem::path& file);
  bool screenshot_written_ = true;

  Engine& engine_;
  const MeshLibrary& meshes_;
  const TextureLibrary& textures_;
  Keyboard keyboard_;  // the keys held, for the pointer keys
  KeyRouter router_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GlTextures> gl_textures_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<GlUi> gl_ui_;
  std::function<void(GlUi&, Vec2)> overlay_;
  _SDL_GameController* pad_ = nullptr;
  SDL_Cursor* cursor_ = nullptr;  // the pointer made from a picture, or none
  std::string cursor_picture_;    // the picture it was made from
  Vec2 stick_value_{0.0f};
  bool left_trigger_ = false, right_trigger_ = false;
  std::map<long long, int> fingers_;  // SDL finger ids → touch ids of the input queue
  int next_finger_ = 1;
  bool mouse_down_ = false;
  Selectable* pressed_control_ = nullptr;  // NOTE: a control destroyed mid-press is only compared, never used
  bool twisting_ = false;
  PointerState pointer_;
  int width_ = 0, height_ = 0;
  int msaa_ = 0;
  bool srgb_framebuffer_ = false;
  bool screen_kept_on_ = false;
  bool text_input_on_ = true;  // SDL starts with text input on
  bool fullscreen_ = false;
  bool closing_ = false;
  bool first_frame_done_ = false;
  bool shaders_refused_ = false;
  double fixed_step_ = 0.0;
  std::uint64_t opened_at_ = 0;
  std::uint64_t last_counter_ = 0;
  double last_work_seconds_ = 0.0;
  std::array<double, kWorkHistory> work_history_{};
  std::size_t work_frames_ = 0;
  double first_frame_seconds_ = 0.0;
};

}  // namespace platform
