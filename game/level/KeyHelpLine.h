// KeyHelpLine: the line under the bottom bar's buttons that names the keys, in the player's
// language. It shows where the host has a keyboard, and only on landscape screens: a portrait
// screen is a phone's, and its narrow bar keeps its room for the buttons. While the player's
// controls are the game's own it is the translated line (the term on its LocalizedLabel); once a
// key was rebound it names the first key of each action of play from the controls instead, so it
// never names a key that no longer does what it says.
#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class Controls;
class Localization;
}  // namespace platform

namespace game {

class KeyHelpLine : public platform::Component {
 public:
  static constexpr std::string_view kTerm = "keys.help";
  static constexpr std::string_view kMoveTerm = "controls.move";

  // The line for rebound controls: "Q E Z C: Move · Backspace: Undo · …" in the language of `text`.
  static std::string line_of(const platform::Controls& controls, const platform::Localization* text);

  void Update() override;

 private:
  std::uint64_t shownRevision_ = 0;
  std::string shownLanguage_;
  bool ownLine_ = false;  // showing line_of, not the term
};

}  // namespace game
