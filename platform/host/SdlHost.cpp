// The SDL2 window host.
#include "platform/host/SdlHost.h"

#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/PictureFiles.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Ui.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace platform {

namespace {

constexpr float kStickRange = 32767.0f;

// A trigger pulled this far counts as a button pressed, and let back this far as released.
constexpr float kTriggerPressed = 0.5f;
constexpr float kTriggerReleased = 0.3f;

// The letter a key stands for, by its place on the keyboard (scancodes A to Z run in order).
std::optional<char> letter_of(SDL_Scancode code) {
  if (code < SDL_SCANCODE_A || code > SDL_SCANCODE_Z) return std::nullopt;
  return static_cast<char>('A' + (code - SDL_SCANCODE_A));
}

// A key as the object holding the key focus reads it (Input::take_key_focus); nothing for keys it
// has no use for.
std::optional<char32_t> focused_key_of(SDL_Scancode code) {
  if (const auto letter = letter_of(code)) return static_cast<char32_t>(*letter);
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return static_cast<char32_t>('1' + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
    return static_cast<char32_t>('1' + (code - SDL_SCANCODE_KP_1));
  switch (code) {
    case SDL_SCANCODE_0:
    case SDL_SCANCODE_KP_0:
      return U'0';
    case SDL_SCANCODE_LEFTBRACKET:
      return U'[';
    case SDL_SCANCODE_RIGHTBRACKET:
      return U']';
    case SDL_SCANCODE_SPACE:
      return U' ';
    case SDL_SCANCODE_UP:
      return KeyPress::kUp;
    case SDL_SCANCODE_DOWN:
      return KeyPress::kDown;
    case SDL_SCANCODE_LEFT:
      return KeyPress::kLeft;
    case SDL_SCANCODE_RIGHT:
      return KeyPress::kRight;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return KeyPress::kEnter;
    case SDL_SCANCODE_DELETE:
      return KeyPress::kDelete;
    case SDL_SCANCODE_BACKSPACE:
      return KeyPress::kBackspace;
    case SDL_SCANCODE_TAB:
      return KeyPress::kTab;
    default:
      return std::nullopt;
  }
}

// A colour pointer from a picture (rows bottom to top) with its hot spot counted from the top left.
SDL_Cursor* make_cursor(const Picture& picture, Vec2 hot_spot) {
  std::vector<std::uint8_t> top_down(picture.rgba.size());
  copy_rows_flipped(picture.rgba.data(), top_down.data(), picture.width, picture.height);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(top_down.data(), picture.width, picture.height, 32,
                                                            picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  const int x = std::clamp(static_cast<int>(hot_spot.x), 0, picture.width - 1);
  const int y = std::clamp(static_cast<int>(hot_spot.y), 0, picture.height - 1);
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, x, y);
  SDL_FreeSurface(surface);
  return cursor;
}

void log_refused_shaders(const std::string& error) {
  log::error("window: the OpenGL driver refused our shaders ({}); exiting", error);
}

}  // namespace

void set_gl_attributes(int msaa, bool srgb) {
  SDL_GL_ResetAttributes();
  // ES 3.0 is WebGL 2 in the browser.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl::kEmbeddedGl ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gl::kEmbeddedGl ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, srgb ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa);
}

int show_empty_window(int width, int height) {
  if (!SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  set_gl_attributes(0, true);
  SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    SDL_Quit();
    return 1;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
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

SdlHost::SdlHost(Engine& engine, const MeshLibrary& meshes, const TextureLibrary& textures)
    : engine_(engine), meshes_(meshes), textures_(textures), keyboard_(engine.world()), router_(engine.world()) {}

SdlHost::~SdlHost() {
  if (context_) SDL_GL_MakeCurrent(window_, context_);
  gl_ui_.reset();
  renderer_.reset();
  gl_textures_.reset();
  if (pad_) SDL_GameControllerClose(pad_);
  if (cursor_) SDL_FreeCursor(cursor_);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool SdlHost::open(const WindowOptions& options) {
  opened_at_ = SDL_GetPerformanceCounter();
  // Touches reach us as finger events; their synthesized mouse twins would count twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Without a Wayland display, probing for one only prints the library's own complaints.
  if (!gl::kEmbeddedGl && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen");
  // The screen may sleep unless the game asks otherwise (Device::set_keep_screen_on).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::error("window: no display to open a window on ({}); set DISPLAY or run under xvfb-run; exiting",
               SDL_GetError());
    return false;
  }
  // With no display SDL falls back to drawing off screen, where nobody would ever see the game;
  // that only counts as a display when asked for by name (SDL_VIDEODRIVER).
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    log::error(
        "window: no display to open a window on (SDL found only its {} driver); set DISPLAY or run under "
        "xvfb-run; exiting",
        driver);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    log::warning("window: gamepads unavailable ({}); keyboard and mouse still work", SDL_GetError());

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A software rasterizer pays for every sample on the CPU (four times the fill for smoother edges
  // halves the frame rate), and making a multisampled context costs it about a tenth of a second
  // more: the window opens hidden without multisampling, and again with it only when the renderer
  // is no software one. A browser's renderer is taken as it comes.
  const bool probe = options.msaa_samples > 0 && !gl::kEmbeddedGl;
  // A window closed earlier in this process leaves its last events queued (hidden, focus lost),
  // and once the video part has been shut down the next window takes its id again.
  SDL_FlushEvent(SDL_WINDOWEVENT);
  bool made = make_window(options, probe ? (flags | SDL_WINDOW_HIDDEN) : flags, probe ? 0 : options.msaa_samples);
  if (made && probe) {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view name = renderer ? renderer : "";
    if (name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos) {
      log::info("window: {} draws in software; multisampling off to keep the frame rate", name);
      SDL_ShowWindow(window_);
    } else {
      SDL_GL_DeleteContext(context_);
      SDL_DestroyWindow(window_);
      context_ = nullptr;
      window_ = nullptr;
      made = make_window(options, flags, options.msaa_samples);
    }
  }
  if (!made) {
    log::error("window: cannot open a {}x{} window with OpenGL 3.3 ({}); exiting", options.width, options.height,
               SDL_GetError());
    return false;
  }
  fullscreen_ = options.fullscreen;
  enable_framebuffer_features(options.vsync);

  gl_textures_ = std::make_unique<GlTextures>(textures_);
  renderer_ = std::make_unique<GlRenderer>(engine_.world(), engine_.render(), meshes_, *gl_textures_);
  gl_ui_ = std::make_unique<GlUi>(engine_.ui(), *gl_textures_);
  renderer_->set_encode_gamma(!srgb_framebuffer_);
  gl_ui_->set_encode_gamma(!srgb_framebuffer_);
  renderer_->init();
  std::string error;
  if (!(options.scene_shaders_after_first_frame || renderer_->build_shaders(error)) || !gl_ui_->init(error)) {
    log_refused_shaders(error);
    return false;
  }
  engine_.device().set_supports_shadows(true);
  SDL_StopTextInput();  // on until a text field asks for it
  text_input_on_ = false;
  resized();
  log::info("window: {}x{} OpenGL {} ({}), {}x MSAA, {} colour", width_, height_,
            reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)), msaa_,
            srgb_framebuffer_ ? "sRGB framebuffer" : "shader-encoded sRGB");
  last_counter_ = SDL_GetPerformanceCounter();
  return true;
}

bool SdlHost::window_shown() const {
  const Uint32 flags = window_ ? SDL_GetWindowFlags(window_) : 0;
  return (flags & SDL_WINDOW_SHOWN) != 0 && (flags & SDL_WINDOW_HIDDEN) == 0;
}

bool SdlHost::make_window(const WindowOptions& options, std::uint32_t flags, int msaa) {
  // The best framebuffer first, then without multisampling, then without sRGB.
  struct Attempt {
    int msaa;
    bool srgb;
  };
  const Attempt attempts[] = {{msaa, true}, {0, true}, {0, false}};
  for (std::size_t i = msaa > 0 ? 0 : 1; i < std::size(attempts); ++i) {
    const Attempt& a = attempts[i];
    set_gl_attributes(a.msaa, a.srgb);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) continue;
    context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      msaa_ = a.msaa;
      return true;
    }
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  return false;
}

const FrameStats& SdlHost::scene_stats() const {
  return renderer_->stats();
}

#ifdef __EMSCRIPTEN__
// The browser paces frames by its animation frames, and a WebGL page's framebuffer is never sRGB:
// the shaders encode the colours.
void SdlHost::enable_framebuffer_features(bool) {
  srgb_framebuffer_ = false;
}
#else
void SdlHost::enable_framebuffer_features(bool vsync) {
  if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync)
    log::warning("window: vsync is not available ({}); frames are not paced by the display", SDL_GetError());
  GLint encoding = GL_LINEAR;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING,
                                        &encoding);
  srgb_framebuffer_ = encoding == GL_SRGB;
  if (srgb_framebuffer_) glEnable(GL_FRAMEBUFFER_SRGB);
  if (msaa_ > 0) glEnable(GL_MULTISAMPLE);
}
#endif

void SdlHost::resized() {
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  width_ = std::max(width_, 1);
  height_ = std::max(height_, 1);
  engine_.set_screen_size(width_, height_);
}

Vec2 SdlHost::to_screen(float x, float y) const {
  // Mouse positions are in window points; the drawable may be larger on high-density screens.
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const float sx = w > 0 ? static_cast<float>(width_) / static_cast<float>(w) : 1.0f;
  const float sy = h > 0 ? static_cast<float>(height_) / static_cast<float>(h) : 1.0f;
  return Vec2(x * sx, static_cast<float>(height_) - y * sy);
}

void SdlHost::trigger(std::string_view name, float pulled, bool& held) {
  if (!held && pulled >= kTriggerPressed) {
    held = true;
    if (router_.button_down(name) == KeyRouter::HostAction::ToggleFullScreen) toggle_fullscreen();
  } else if (held && pulled <= kTriggerReleased) {
    held = false;
    router_.button_up(name);
  }
}

void SdlHost::toggle_fullscreen() {
  fullscreen_ = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::warning("window: cannot switch full screen {} ({}); staying as it was", fullscreen_ ? "on" : "off",
                 SDL_GetError());
    fullscreen_ = !fullscreen_;
  }
  resized();
}

bool SdlHost::press_key(std::string_view key_name) {
  const SDL_Scancode code = SDL_GetScancodeFromName(std::string(key_name).c_str());
  if (code == SDL_SCANCODE_UNKNOWN) {
    log::error("window: no key is named \"{}\"; nothing pressed", key_name);
    return false;
  }
  for (const Uint32 type : {static_cast<Uint32>(SDL_KEYDOWN), static_cast<Uint32>(SDL_KEYUP)}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    if (window_) e.key.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&e);
  }
  return true;
}

SdlHost::WindowPoint SdlHost::window_point(Vec2 screen_point) const {
  // Window points count from the top, and may be fewer than the drawable's pixels (to_screen).
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  const float sx = width_ > 0 && w > 0 ? static_cast<float>(w) / static_cast<float>(width_) : 1.0f;
  const float sy = height_ > 0 && h > 0 ? static_cast<float>(h) / static_cast<float>(height_) : 1.0f;
  return {static_cast<int>(std::lround(screen_point.x * sx)),
          static_cast<int>(std::lround((static_cast<float>(height_) - screen_point.y) * sy))};
}

void SdlHost::push_mouse_button(Uint32 type, Vec2 screen_point) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  const WindowPoint p = window_point(screen_point);
  e.button.x = p.x;
  e.button.y = p.y;
  if (window_) e.button.windowID = SDL_GetWindowID(window_);
  SDL_PushEvent(&e);
}

void SdlHost::click_mouse(Vec2 screen_point) {
  push_mouse_button(SDL_MOUSEBUTTONDOWN, screen_point);
  push_mouse_button(SDL_MOUSEBUTTONUP, screen_point);
}

void SdlHost::drag_mouse(const std::vector<Vec2>& screen_points) {
  if (screen_points.empty()) return;
  push_mouse_button(SDL_MOUSEBUTTONDOWN, screen_points.front());
  for (const Vec2 point : screen_points) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    const WindowPoint p = window_point(point);
    e.motion.x = p.x;
    e.motion.y = p.y;
    if (window_) e.motion.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&e);
  }
  push_mouse_button(SDL_MOUSEBUTTONUP, screen_points.back());
}

void SdlHost::handle(const SDL_Event& e) {
  Input& input = engine_.input();
  switch (e.type) {
    case SDL_QUIT:
      closing_ = true;
      break;
    case SDL_WINDOWEVENT:
      // A window closed earlier in this process may still have events queued: only this one's count.
      if (window_ && e.window.windowID != SDL_GetWindowID(window_)) break;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.focus(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        input.focus(false);
        router_.release_all();
      }
      break;
    case SDL_TEXTINPUT:
      if (input.wants_text()) input.type_text(e.text.text);
      break;
    case SDL_KEYDOWN:
      // While a text field takes typing, keys are text: letters come as SDL_TEXTINPUT, and none of
      // them is a swipe or a shortcut. Backspace repeats while held, as in any text box.
      if (input.wants_text() && e.key.keysym.scancode != SDL_SCANCODE_ESCAPE &&
          e.key.keysym.scancode != SDL_SCANCODE_F11) {
        if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) input.type_backspace();
        if (!e.key.repeat &&
            (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER))
          input.type_submit();
        break;
      }
      // A scene that reads the keys itself (the level editor) gets them as keys, held ones repeating
      // (a cursor runs along a row); Escape stays the back key and F11 full screen.
      if (input.wants_keys() && e.key.keysym.scancode != SDL_SCANCODE_ESCAPE &&
          e.key.keysym.scancode != SDL_SCANCODE_F11) {
        if (const auto key = focused_key_of(e.key.keysym.scancode)) {
          const SDL_Keymod mods = static_cast<SDL_Keymod>(e.key.keysym.mod);
          input.key_press({*key, (mods & KMOD_CTRL) != 0, (mods & KMOD_SHIFT) != 0});
        }
        break;
      }
      if (e.key.repeat) break;
      // Keys by their place on the keyboard, named as the window system names them.
      if (router_.key_down(SDL_GetScancodeName(e.key.keysym.scancode)) == KeyRouter::HostAction::ToggleFullScreen)
        toggle_fullscreen();
      break;
    case SDL_KEYUP:
      router_.key_up(SDL_GetScancodeName(e.key.keysym.scancode));
      break;
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const Vec2 p = to_screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      pointer_ = {p, true};
      if (e.button.button == SDL_BUTTON_LEFT && !mouse_down_ && !twisting_) {
        // A press on a control belongs to the interface: it clicks on release over the same
        // control, and the board never sees it as a swipe.
        pressed_control_ = engine_.ui().hit_selectable(p);
        if (pressed_control_) {
          input.pointer_used();
          break;
        }
        mouse_down_ = true;
        input.touch_down(kMouseFinger, p);
      } else if (e.button.button == SDL_BUTTON_RIGHT && !mouse_down_ && !twisting_) {
        // Two fingers mirrored about the screen centre: dragging turns them about it.
        twisting_ = true;
        const Vec2 centre = drawable_size() * 0.5f;
        input.touch_down(kTwistFingerA, p);
        input.touch_down(kTwistFingerB, centre * 2.0f - p);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      const Vec2 p = to_screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      pointer_.position = p;
      if (mouse_down_) input.touch_move(kMouseFinger, p);
      if (twisting_) {
        input.touch_move(kTwistFingerA, p);
        input.touch_move(kTwistFingerB, drawable_size() - p);
      }
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const Vec2 p = to_screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      pointer_ = {p, false};
      if (e.button.button == SDL_BUTTON_LEFT && pressed_control_) {
        if (engine_.ui().hit_selectable(p) == pressed_control_) engine_.ui().click_at(p);
        pressed_control_ = nullptr;
      } else if (e.button.button == SDL_BUTTON_LEFT && mouse_down_) {
        mouse_down_ = false;
        input.touch_up(kMouseFinger, p);
      } else if (e.button.button == SDL_BUTTON_RIGHT && twisting_) {
        twisting_ = false;
        input.touch_up(kTwistFingerA, p);
        input.touch_up(kTwistFingerB, drawable_size() - p);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vec2 p(e.tfinger.x * static_cast<float>(width_), (1.0f - e.tfinger.y) * static_cast<float>(height_));
      const long long id = static_cast<long long>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        if (fingers_.empty() && engine_.ui().hit_selectable(p)) {
          input.pointer_used();
          engine_.ui().click_at(p);  // a tap on a control; its finger stays out of the board's gestures
          break;
        }
        fingers_[id] = next_finger_++;
        input.touch_down(fingers_[id], p);
        break;
      }
      auto it = fingers_.find(id);
      if (it == fingers_.end()) break;
      if (e.type == SDL_FINGERMOTION) {
        input.touch_move(it->second, p);
      } else {
        input.touch_up(it->second, p);
        fingers_.erase(it);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (!pad_) {
        pad_ = SDL_GameControllerOpen(e.cdevice.which);
        if (pad_) log::info("window: gamepad \"{}\" connected", SDL_GameControllerName(pad_));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (const char* name =
              SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
        if (router_.button_down(name) == KeyRouter::HostAction::ToggleFullScreen) toggle_fullscreen();
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name =
              SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
        router_.button_up(name);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const float value = static_cast<float>(e.caxis.value) / kStickRange;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_value_.x = value;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_value_.y = -value;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        router_.stick(stick_value_);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) trigger("lefttrigger", value, left_trigger_);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) trigger("righttrigger", value, right_trigger_);
      break;
    }
    default:
      break;
  }
}

bool SdlHost::write_png(const std::filesystem::path& file) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_ * height_ * 4));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  if (const auto problem = write_png_file(file, width_, height_, pixels.data(), true)) {
    log::error("window: the screenshot is not saved ({})", *problem);
    return false;
  }
  log::info("window: screenshot {} ({}x{})", file.string(), width_, height_);
  return true;
}

void SdlHost::apply_pointer() {
  const PointerPicture& wanted = engine_.render().pointer();
  if (wanted.picture == cursor_picture_) return;
  cursor_picture_ = wanted.picture;
  SDL_Cursor* next = nullptr;
  if (!wanted.is_system()) {
    const Picture* picture = textures_.find(wanted.picture);
    if (picture && picture->valid()) next = make_cursor(*picture, wanted.hot_spot);
    if (!next) log::warning("window: pointer picture \"{}\" cannot be shown; the system pointer stays", wanted.picture);
  }
  // NOTE: the window always lets the system draw the pointer, whatever the mode asks: a drawn
  // pointer would lag a frame behind the mouse.
  SDL_SetCursor(next ? next : SDL_GetDefaultCursor());
  if (cursor_) SDL_FreeCursor(cursor_);
  cursor_ = next;
}

bool SdlHost::step(const std::filesystem::path* screenshot) {
  // Text input (and an input method's window) only while a text field wants it.
  if (const bool wanted = engine_.input().wants_text(); wanted != text_input_on_) {
    text_input_on_ = wanted;
    if (wanted) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  if (closing_) return false;
  if (first_frame_done_ && !renderer_->shaders_built()) {
    std::string error;
    if (!renderer_->build_shaders(error)) {
      log_refused_shaders(error);
      shaders_refused_ = true;
      closing_ = true;
      return false;
    }
  }

  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  double dt = first_frame_done_ ? static_cast<double>(now - last_counter_) / frequency : kFirstFrameSeconds;
  dt = std::clamp(dt, 0.0, kMaxFrameSeconds);
  if (fixed_step_ > 0.0) dt = fixed_step_;
  last_counter_ = now;

  engine_.frame(dt);
  // The device's keep-the-screen-on wish, applied when it changes.
  if (const bool awake = engine_.device().keep_screen_on(); awake != screen_kept_on_) {
    screen_kept_on_ = awake;
    if (awake) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }
  apply_pointer();
  gl_ui_->set_language(engine_.text().language());
  renderer_->render(width_, height_);
  gl_ui_->render(width_, height_, pointer_);
  if (overlay_) overlay_(*gl_ui_, drawable_size());
  if (screenshot) screenshot_written_ = write_png(*screenshot);
  glFinish();
  last_work_seconds_ = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
  work_history_[work_frames_++ % kWorkHistory] = last_work_seconds_;
  SDL_GL_SwapWindow(window_);
  if (!first_frame_done_) {
    first_frame_done_ = true;
    first_frame_seconds_ = static_cast<double>(SDL_GetPerformanceCounter() - opened_at_) / frequency;
  }
  return !closing_;
}

double SdlHost::median_work_seconds() const {
  const std::size_t count = std::min(work_frames_, kWorkHistory);
  if (count == 0) return 0.0;
  std::array<double, kWorkHistory> sorted = work_history_;
  std::nth_element(sorted.begin(), sorted.begin() + count / 2, sorted.begin() + count);
  return sorted[count / 2];
}

#ifdef __EMSCRIPTEN__
// The browser owns the loop: one step an animation frame, never a blocking wait. This call does
// not return; what the caller keeps on its stack stays alive for the page's life.
void SdlHost::run() {
  emscripten_set_main_loop_arg([](void* host) { static_cast<SdlHost*>(host)->step(); }, this, 0, 1);
}
#else
void SdlHost::run() {
  while (step()) {
  }
}
#endif

}  // namespace platform
