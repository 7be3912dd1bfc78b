// The text field: focus, typed edits and the label.
#include "platform/ui/TextField.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace platform {

// Edits a line of text, held as code points, while its object has the Input service's text focus.
// Update applies the typed edits in order, gives the focus up on a touch or on Enter, and calls
// the submit listeners after Enter. The label follows through refresh, which rebuilds the shown
// string and sets the label only when that string differs from the last one.
Input* TextField::input() const {
  return world().find_service<Input>();
}

std::string TextField::text() const {
  return to_utf8(text_);
}

void TextField::set_text(std::string_view utf8) {
  // The old text goes first, so input that fails to decode leaves an empty field.
  clear();
  std::u32string decoded;
  if (!decode_utf8(utf8, decoded)) {
    log::error("text field {}: the text given is not UTF-8; the field stays empty", object().name());
    std::fill(decoded.begin(), decoded.end(), U'\0');
    return;
  }
  for (char32_t c : decoded) insert(c);
  std::fill(decoded.begin(), decoded.end(), U'\0');
  refresh();
}

void TextField::clear() {
  // Zeros are written before clear(), which by itself need not wipe the string's storage.
  std::fill(text_.begin(), text_.end(), U'\0');
  text_.clear();
  refresh();
}

void TextField::insert(char32_t c) {
  // Both set_text and typing come through here, so they share one character filter and one length
  // limit.
  if (is_typed_character(c) && text_.size() < max_length) text_.push_back(c);
}

bool TextField::focused() const {
  const Input* in = input();
  return in && in->has_text_focus(object());
}

bool TextField::focus() {
  Input* in = input();
  if (!in || !is_interactable()) return false;
  in->take_text_focus(object());
  refresh();
  return true;
}

void TextField::unfocus() {
  if (Input* in = input()) in->release_text_focus(object());
  refresh();
}

void TextField::add_submit_listener(std::function<void()> listener) {
  if (listener) submit_.push_back(std::move(listener));
}

void TextField::Update() {
  Input* in = input();
  if (!in || !in->has_text_focus(object())) {
    refresh();  // another field may have taken the focus
    return;
  }
  // This comes before take_typed(), so on a frame with a touch the field takes no edits.
  if (in->touch_began()) {
    unfocus();
    return;
  }
  bool submitted = false;
  for (const TextEdit& edit : in->take_typed()) {
    switch (edit.kind) {
      case InputEvent::Kind::Character:
        insert(edit.character);
        break;
      case InputEvent::Kind::Backspace:
        if (!text_.empty()) {
          text_.back() = U'\0';
          text_.pop_back();
        }
        break;
      case InputEvent::Kind::Submit:
        submitted = true;
        break;
      default:
        break;
    }
    if (submitted) break;  // what follows Enter is not this field's
  }
  if (submitted) {
    // The focus is released before the listeners run, so one that focuses a field does not have
    // that undone here.
    unfocus();
    // A copy: a listener may clear this field or rewire it.
    const std::vector<std::function<void()>> listeners = submit_;
    for (const auto& listener : listeners) listener();
  }
  refresh();
}

void TextField::OnDisable() {
  if (Input* in = input()) in->release_text_focus(object());
}

void TextField::OnDestroy() {
  std::fill(text_.begin(), text_.end(), U'\0');
}

std::string TextField::shown() const {
  const bool has_focus = focused();
  // An empty field with the focus skips the placeholder and shows just the caret.
  if (text_.empty() && !has_focus) return placeholder;
  // Counts code points, not bytes, so a character is never cut in two: 35 characters with
  // shown_length 30 start at index 5.
  const std::size_t from = text_.size() > shown_length ? text_.size() - shown_length : 0;
  std::string out;
  for (std::size_t i = from; i < text_.size(); ++i) append_utf8(masked ? kMaskCharacter : text_[i], out);
  if (has_focus) out += kCaret;
  return out;
}

void TextField::refresh() {
  std::string now = shown();
  if (now == shown_) return;
  shown_ = std::move(now);
  if (Text* t = label.get()) t->set_text(shown_);
}

}  // namespace platform
