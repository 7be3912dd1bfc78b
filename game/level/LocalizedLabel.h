// LocalizedLabel: keeps a text label showing the translation of one term, and follows the
// localization service when the language changes.
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace game {

class LocalizedLabel : public platform::Component {
 public:
  std::string term;

  void Start() override { Refresh(); }
  void Update() override;
  // Sets the label's text from the term in the current language.
  void Refresh();

 private:
  std::string shownLanguage_;
  bool shown_ = false;
};

}  // namespace game
