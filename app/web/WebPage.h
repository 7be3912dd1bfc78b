// The game's side of its web page: the window fitted to the page, the browser's back button as the
// back key, and a small read-only look at the game's state for the page's scripts and tests.
#pragma once

#include "platform/host/SdlHost.h"

namespace platform {
class Engine;
}

namespace game::web {

// The page's size in CSS pixels, for the window the game opens.
void fit_window_to_page(platform::WindowOptions& window);

// The engine and the window the page's calls reach (zr_back, zr_state); set once both exist.
void attach_page(platform::Engine& engine, const platform::SdlHost& host);

}  // namespace game::web
