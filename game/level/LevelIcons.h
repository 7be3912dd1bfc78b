// Picture names of the level scenes' interface: icons drawn by tools/icongen into content/icons
// (one PNG per name), and the colours the interface is laid out in.
#pragma once

#include "platform/render/Colour.h"

#include <array>
#include <string_view>

namespace game::icons {

// Round icon buttons: the whole face of the button, glyph and disc.
inline constexpr std::string_view kPause = "ui_pause";
// Each name here must also be entered in kAll, because register_level_pictures walks that array
// and a name left out gets no picture. The array's size has to grow with it: too small a size
// fails to compile, too large a one leaves empty names at the end.
inline constexpr std::string_view kUndo = "ui_undo";
// An Off name is a separate picture, registered and drawn in its own right, not a tint applied to
// the plain one.
inline constexpr std::string_view kUndoOff = "ui_undo_off";
inline constexpr std::string_view kRedo = "ui_redo";
inline constexpr std::string_view kRedoOff = "ui_redo_off";
inline constexpr std::string_view kRestart = "ui_restart";
inline constexpr std::string_view kRestartOff = "ui_restart_off";
inline constexpr std::string_view kHint = "ui_hint";
inline constexpr std::string_view kHintOff = "ui_hint_off";
inline constexpr std::string_view kHintHere = "ui_hint_here";
inline constexpr std::string_view kHintHereOff = "ui_hint_here_off";
inline constexpr std::string_view kMenu = "ui_menu";
inline constexpr std::string_view kPlay = "ui_play";
inline constexpr std::string_view kNext = "ui_next";
inline constexpr std::string_view kReplay = "ui_replay";
inline constexpr std::string_view kClose = "ui_close";
inline constexpr std::string_view kSettings = "ui_settings";
inline constexpr std::string_view kCredits = "ui_credits";
inline constexpr std::string_view kRate = "ui_rate";
inline constexpr std::string_view kReset = "ui_reset";
inline constexpr std::string_view kOn = "ui_on";
inline constexpr std::string_view kOff = "ui_off";
inline constexpr std::string_view kDisable = "ui_disable";
// Plain pictures.
inline constexpr std::string_view kStar = "ui_star";
inline constexpr std::string_view kStarEmpty = "ui_star_empty";
inline constexpr std::string_view kMedal = "ui_medal";
inline constexpr std::string_view kBulb = "ui_bulb";
inline constexpr std::string_view kLoading = "ui_loading";

// Every picture above, for the generator and the renderer's loader.
inline constexpr std::array<std::string_view, 28> kAll = {
    kPause,       kUndo, kUndoOff, kRedo, kRedoOff,   kRestart, kRestartOff, kHint,    kHintOff, kHintHere,
    kHintHereOff, kMenu, kPlay,    kNext, kReplay,    kClose,   kSettings,   kCredits, kRate,    kReset,
    kOn,          kOff,  kDisable, kStar, kStarEmpty, kMedal,   kBulb,       kLoading};

}  // namespace game::icons

namespace game::palette {

// Alpha 0.72 lets 28 percent of what lies behind show through.
inline constexpr platform::Colour kBar{0.06f, 0.08f, 0.14f, 0.72f};
// Fully opaque, which the account sheet relies on to hide the settings it covers.
inline constexpr platform::Colour kPanel{0.10f, 0.13f, 0.22f, 1.0f};
// Also the backing of the account sheet's text fields, where it sets them off from the darker
// kPanel.
inline constexpr platform::Colour kPanelEdge{0.20f, 0.26f, 0.42f, 1.0f};
// Black at 0.55 darkens without hiding: with ordinary alpha blending a channel of 0.8 beneath it
// comes out at 0.36.
inline constexpr platform::Colour kShade{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr platform::Colour kText{0.97f, 0.97f, 1.0f, 1.0f};
// Dimmer than kText, for secondary lines such as the account sheet's captions and status.
inline constexpr platform::Colour kMuted{0.72f, 0.76f, 0.88f, 1.0f};
inline constexpr platform::Colour kGold{1.0f, 0.80f, 0.22f, 1.0f};
inline constexpr platform::Colour kGo{0.20f, 0.68f, 0.36f, 1.0f};
inline constexpr platform::Colour kStop{0.80f, 0.24f, 0.22f, 1.0f};
inline constexpr platform::Colour kNeutral{0.30f, 0.36f, 0.52f, 1.0f};
// Opaque, unlike kShade, so nothing behind it shows.
inline constexpr platform::Colour kLoadingBack{0.03f, 0.04f, 0.07f, 1.0f};

}  // namespace game::palette
