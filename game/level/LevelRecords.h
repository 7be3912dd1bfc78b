// The level controller's four holder records: the scene's text labels (lbl), panels (pan), buttons
// (btn) and button pictures (icn), each with a table of its fields by name, in declaration order.
#pragma once

#include "platform/core/Ref.h"

#include <array>
#include <string>
#include <string_view>

namespace platform {
class Text;
class Button;
}  // namespace platform

namespace game {

using LabelRef = platform::Ref<platform::Text>;
using ButtonRef = platform::Ref<platform::Button>;

struct lbl {
  LabelRef targetMoves;         // the level's target, on the top bar
  LabelRef currentMoves;        // moves made so far
  LabelRef winTargetMoves;      // the target, on the win panel
  LabelRef winTotalMoves;       // moves made, on the win panel
  LabelRef winBestMoves;        // best result, on the win panel
  LabelRef levelName;           // "Level" and the level number
  LabelRef availableHints;      // hints in stock, on the top bar
  LabelRef goAvailableHints;    // hints in stock, on the game-over panel
  LabelRef shadowSupport;       // settings notice: this device draws no shadows
  LabelRef hintAvailableHints;  // hints in stock, on the hint panel
  LabelRef version;             // the application version
  LabelRef replayFile;          // where the win panel's replay was saved
};

// Each panel is a scene object that is shown or hidden. An empty reference is a panel the scene
// lacks (or destroyed); every use checks for it.
struct pan {
  platform::ObjRef top, bottom, win, pause, hint, stageLevel, gameOver, ad, loading, medal, warning, levelSelect,
      settings, credits, rate, dialogs, resetProgress;
  platform::ObjRef account;   // the account sheet over the settings panel
  platform::ObjRef access;    // the accessibility sheet over the settings panel
  platform::ObjRef controls;  // the controls panel over the settings panel
  platform::ObjRef noWin;     // the banner that says no win can be reached from here
};

struct btn {
  ButtonRef pause, undo, restart, levelSelect, settings, next, resume, closeLevelSelect, closeSettings, winRestart,
      reset, hint, hint2, hintClose, goRestart, goHint, music, dialogs, shadow, language, adClose, okWarning,
      closeWarning, credits, closeCredits, review, rate, closeRate, resetProgress, closeReset;
  // The online services' controls: the video offer's watch button (AdsManager), the games
  // service's two screens (GPSManager), and the account sheet's open, close and sign-in buttons.
  ButtonRef adWatch, leaderboards, achievements, account, closeAccount, signIn;
  // The accessibility sheet: its opening and close buttons, the palette, reduced motion and text size.
  ButtonRef access, closeAccess, palette, reducedMotion, textSize, moveBuffer;
  // The controls panel: its opening and close buttons, and the one that resets every binding.
  ButtonRef controls, closeControls, resetControls;
  // The level editor: the settings panel's way there (where the host has the editor), and the pause
  // panel's way back while one of the player's own levels plays.
  ButtonRef editor, backToEditor;
  // Beyond the hints and undo: redo beside undo, the hint from here on the bottom bar and on the hint
  // offer, and the win panel's replay file and shortest solution.
  ButtonRef redo, hintHere, hint2Here, saveReplay, watchSolution;
};

// Pictures by name (what an Image shows).
struct icn {
  std::string hintOn, hintOff;    // the heads-up hint button
  std::string undoOn, undoOff;    // the undo button
  std::string hint2On, hint2Off;  // the hint buttons of the hint and game-over panels
  std::string on, off;            // a settings toggle
  std::string disable;            // the shadow toggle on a device without shadows
  std::string restartOn, restartOff;
  std::string redoOn, redoOff;          // the redo button
  std::string hintHereOn, hintHereOff;  // the hint-from-here buttons
};

template <class Record, class Field>
struct FieldName {
  std::string_view name;
  Field Record::*field;
};

inline constexpr std::array<FieldName<lbl, LabelRef>, 12> kLabelFields = {{
    {"targetMoves", &lbl::targetMoves},
    {"currentMoves", &lbl::currentMoves},
    {"winTargetMoves", &lbl::winTargetMoves},
    {"winTotalMoves", &lbl::winTotalMoves},
    {"winBestMoves", &lbl::winBestMoves},
    {"levelName", &lbl::levelName},
    {"availableHints", &lbl::availableHints},
    {"goAvailableHints", &lbl::goAvailableHints},
    {"shadowSupport", &lbl::shadowSupport},
    {"hintAvailableHints", &lbl::hintAvailableHints},
    {"version", &lbl::version},
    {"replayFile", &lbl::replayFile},
}};

inline constexpr std::array<FieldName<pan, platform::ObjRef>, 21> kPanelFields = {{
    {"top", &pan::top},
    {"bottom", &pan::bottom},
    {"win", &pan::win},
    {"pause", &pan::pause},
    {"hint", &pan::hint},
    {"stageLevel", &pan::stageLevel},
    {"gameOver", &pan::gameOver},
    {"ad", &pan::ad},
    {"loading", &pan::loading},
    {"medal", &pan::medal},
    {"warning", &pan::warning},
    {"levelSelect", &pan::levelSelect},
    {"settings", &pan::settings},
    {"credits", &pan::credits},
    {"rate", &pan::rate},
    {"dialogs", &pan::dialogs},
    {"resetProgress", &pan::resetProgress},
    {"account", &pan::account},
    {"access", &pan::access},
    {"controls", &pan::controls},
    {"noWin", &pan::noWin},
}};

inline constexpr std::array<FieldName<btn, ButtonRef>, 52> kButtonFields = {{
    {"pause", &btn::pause},
    {"undo", &btn::undo},
    {"restart", &btn::restart},
    {"levelSelect", &btn::levelSelect},
    {"settings", &btn::settings},
    {"next", &btn::next},
    {"resume", &btn::resume},
    {"closeLevelSelect", &btn::closeLevelSelect},
    {"closeSettings", &btn::closeSettings},
    {"winRestart", &btn::winRestart},
    {"reset", &btn::reset},
    {"hint", &btn::hint},
    {"hint2", &btn::hint2},
    {"hintClose", &btn::hintClose},
    {"goRestart", &btn::goRestart},
    {"goHint", &btn::goHint},
    {"music", &btn::music},
    {"dialogs", &btn::dialogs},
    {"shadow", &btn::shadow},
    {"language", &btn::language},
    {"adClose", &btn::adClose},
    {"okWarning", &btn::okWarning},
    {"closeWarning", &btn::closeWarning},
    {"credits", &btn::credits},
    {"closeCredits", &btn::closeCredits},
    {"review", &btn::review},
    {"rate", &btn::rate},
    {"closeRate", &btn::closeRate},
    {"resetProgress", &btn::resetProgress},
    {"closeReset", &btn::closeReset},
    {"adWatch", &btn::adWatch},
    {"leaderboards", &btn::leaderboards},
    {"achievements", &btn::achievements},
    {"account", &btn::account},
    {"closeAccount", &btn::closeAccount},
    {"signIn", &btn::signIn},
    {"access", &btn::access},
    {"closeAccess", &btn::closeAccess},
    {"palette", &btn::palette},
    {"reducedMotion", &btn::reducedMotion},
    {"moveBuffer", &btn::moveBuffer},
    {"textSize", &btn::textSize},
    {"controls", &btn::controls},
    {"closeControls", &btn::closeControls},
    {"resetControls", &btn::resetControls},
    {"editor", &btn::editor},
    {"backToEditor", &btn::backToEditor},
    {"redo", &btn::redo},
    {"hintHere", &btn::hintHere},
    {"hint2Here", &btn::hint2Here},
    {"saveReplay", &btn::saveReplay},
    {"watchSolution", &btn::watchSolution},
}};

// The field of `record` with that name; nullptr for a name the record does not have.
template <class Record, class Field, std::size_t N>
Field* field_named(Record& record, const std::array<FieldName<Record, Field>, N>& table, std::string_view name) {
  for (const auto& entry : table)
    if (entry.name == name) return &(record.*(entry.field));
  return nullptr;
}

}  // namespace game
