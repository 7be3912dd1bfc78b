// A one-line text input: a press gives it the typed-text focus; while it holds it, the characters,
// backspaces and Enter the Input service delivers edit its text. A masked field (passwords) shows
// a dot per character. The text shows in a label of the field's own.
#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Input;
class Text;

class TextField : public Selectable {
 public:
  static constexpr std::size_t kDefaultMaxLength = 64;
  static constexpr std::size_t kDefaultShownLength = 30;
  static constexpr char32_t kMaskCharacter = U'\u2022';
  static constexpr std::string_view kCaret = "|";

  std::size_t max_length = kDefaultMaxLength;  // characters (code points); typing beyond is ignored
  bool masked = false;                         // shows one dot per character; the text stays as typed
  // Shown while the field is empty and not focused (a hint of what goes in).
  std::string placeholder;
  // A longer text shows its last this-many characters, so the end being typed stays in view.
  std::size_t shown_length = kDefaultShownLength;
  Ref<Text> label;  // where the text shows

  // The text, UTF-8.
  std::string text() const;
  // Replaces the text: control characters dropped, cut to max_length, invalid UTF-8 refused whole
  // (the text is then left empty).
  void set_text(std::string_view utf8);
  // Empties the field, overwriting what it held first (a password leaves no copy in it).
  void clear();
  std::size_t length() const { return text_.size(); }

  bool focused() const;
  // Takes the typed-text focus from whichever field holds it. False without an Input service or
  // while the field does not take presses.
  bool focus();
  void unfocus();

  // Called when Enter is typed into the focused field; the field gives the focus up first.
  void add_submit_listener(std::function<void()> listener);

  // A press focuses the field.
  bool press(Vec2) override { return focus(); }

  // Applies this frame's typed edits while focused; a touch elsewhere (the board) ends the focus.
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // What the label shows now.
  std::string shown() const;

 private:
  Input* input() const;
  void refresh();
  void insert(char32_t c);

  std::u32string text_;
  std::string shown_;  // the label's text as last set
  std::vector<std::function<void()>> submit_;
};

}  // namespace platform
