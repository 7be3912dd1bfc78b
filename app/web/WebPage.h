// The game's side of its web page: the window fitted to the page, the browser's back button as the
// back key, and a small read-only look at the game's state for the page's scripts and tests.
#pragma once

#include "platform/host/SdlHost.h"

namespace platform {
class Engine;
class TextureLibrary;
}  // namespace platform

namespace game::web {

// The page's size in CSS pixels, for the window the game opens.
void fit_window_to_page(platform::WindowOptions& window);

// The engine, window and pictures the page's calls reach (zr_back, zr_state, zr_load_scene); set
// once all exist.
void attach_page(platform::Engine& engine, const platform::SdlHost& host, const platform::TextureLibrary& textures);

}  // namespace game::web
