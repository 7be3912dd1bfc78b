// Whether the desktop asks programs to keep animation down. The toolkits' shared settings files
// say so (gtk-enable-animations in GTK's settings.ini, which desktops write when the player turns
// animations off); nothing is run to ask, and nothing but those small files is read.
#pragma once

#include "platform/device/Environment.h"

#include <string_view>

namespace platform {

// True when settings.ini of GTK 4 or GTK 3 in the user's configuration folder ($XDG_CONFIG_HOME,
// else ~/.config) turns animations off ("gtk-enable-animations = false" or 0 in [Settings]); the
// first file that states it decides. False when none says so, or none can be read.
bool desktop_prefers_reduced_motion(const EnvLookup& env = process_environment());

// The answer of one settings.ini's text: animations off, on, or not stated.
enum class AnimationWish { Unstated, Off, On };
AnimationWish animation_wish(std::string_view settings_ini);

}  // namespace platform
