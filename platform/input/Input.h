// The input service: the queue of touches, back key and focus events the host pushes between
// frames, delivered to the gesture recognizers and listeners in the frame's Input step.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/input/Subscription.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class GestureRecognizer;

// Finger ids hosts use for pointers that are not fingers.
inline constexpr int kMouseFinger = -1;
// Touches made by the swipe injector, so they never clash with a real finger.
inline constexpr int kInjectedFinger = 1000;

struct ScreenSize {
  int width = 1920;
  int height = 1080;
};

// The shortcut keys of a keyboard or gamepad, by what they ask for; a host maps its own keys to
// them (the back key has an event of its own).
enum class Shortcut : std::uint8_t { Undo, Restart, Next, Hint, Press, Redo, Levels };
inline constexpr std::size_t kShortcutCount = 7;

// A step of the focus in a menu, from the arrows, Tab (Next) and Shift+Tab (Previous), or a
// gamepad's d-pad or stick.
enum class Navigation : std::uint8_t { Up, Down, Left, Right, Next, Previous };

// A key pressed while an object holds the key focus (a scene that reads the keyboard itself: the
// level editor's cursor, palette and edits). Printable keys come as their unshifted character
// (letters upper case, digits, '[', ']', ' '), the others as one of the codes below.
struct KeyPress {
  static constexpr char32_t kUp = 0xE000;
  static constexpr char32_t kDown = 0xE001;
  static constexpr char32_t kLeft = 0xE002;
  static constexpr char32_t kRight = 0xE003;
  static constexpr char32_t kEnter = 0xE004;
  static constexpr char32_t kDelete = 0xE005;
  static constexpr char32_t kBackspace = 0xE006;
  static constexpr char32_t kTab = 0xE007;
  static constexpr std::uint8_t kCtrl = 1;
  static constexpr std::uint8_t kShift = 2;

  char32_t key = 0;
  bool ctrl = false;
  bool shift = false;
  bool operator==(const KeyPress&) const = default;
};

// One queued event. Positions are screen pixels, origin bottom-left, y up. Typed text travels as
// one event per character (a Unicode code point), so it keeps its order with touches and keys.
struct InputEvent {
  enum class Kind : std::uint8_t {
    TouchDown,
    TouchMove,
    TouchUp,
    BackKey,
    Focus,
    Character,
    Backspace,
    Submit,
    Shortcut,
    Navigate,
    Key
  };
  Kind kind = Kind::TouchMove;
  int finger = 0;
  Vec2 position{0.0f};
  bool has_focus = true;
  char32_t character = 0;
  std::uint8_t modifiers = 0;  // Key: KeyPress::kCtrl, KeyPress::kShift

  static InputEvent down(int finger, Vec2 p) { return {Kind::TouchDown, finger, p, true, 0}; }
  static InputEvent move(int finger, Vec2 p) { return {Kind::TouchMove, finger, p, true, 0}; }
  static InputEvent up(int finger, Vec2 p) { return {Kind::TouchUp, finger, p, true, 0}; }
  static InputEvent back_key() { return {Kind::BackKey, 0, Vec2{0.0f}, true, 0}; }
  static InputEvent focus(bool has_focus) { return {Kind::Focus, 0, Vec2{0.0f}, has_focus, 0}; }
  static InputEvent typed(char32_t c) { return {Kind::Character, 0, Vec2{0.0f}, true, c}; }
  static InputEvent backspace() { return {Kind::Backspace, 0, Vec2{0.0f}, true, 0}; }
  static InputEvent submit() { return {Kind::Submit, 0, Vec2{0.0f}, true, 0}; }
  static InputEvent shortcut(Shortcut s) { return {Kind::Shortcut, 0, Vec2{0.0f}, true, static_cast<char32_t>(s)}; }
  static InputEvent navigate(Navigation n) { return {Kind::Navigate, 0, Vec2{0.0f}, true, static_cast<char32_t>(n)}; }
  static InputEvent key(KeyPress k) {
    const std::uint8_t mods =
        static_cast<std::uint8_t>((k.ctrl ? KeyPress::kCtrl : 0) | (k.shift ? KeyPress::kShift : 0));
    return {Kind::Key, 0, Vec2{0.0f}, true, k.key, mods};
  }
};

// One edit of this frame's typed text: a character, a backspace, or Enter (submit).
struct TextEdit {
  InputEvent::Kind kind = InputEvent::Kind::Character;
  char32_t character = 0;
};

// A finger held on the screen.
struct Touch {
  int finger = 0;
  Vec2 position{0.0f};
  Vec2 down_position{0.0f};
};

class Input {
 public:
  // More queued events than this in one frame are dropped (one warning line per frame). Moves of
  // a finger merge with its earlier queued move, so a busy drag never fills the queue.
  static constexpr std::size_t kMaxQueuedEvents = 4096;
  // The longest script of injected frames that may be waiting (one minute at 60 fps).
  static constexpr std::size_t kMaxScriptFrames = 3600;

  explicit Input(World& world);
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  ~Input();

  // Host side: events pushed now reach the recognizers in the next Input step, in this order.
  void touch_down(int finger, Vec2 position) { push(InputEvent::down(finger, position)); }
  void touch_move(int finger, Vec2 position) { push(InputEvent::move(finger, position)); }
  void touch_up(int finger, Vec2 position) { push(InputEvent::up(finger, position)); }
  void back_key() { push(InputEvent::back_key()); }
  void shortcut(Shortcut key) { push(InputEvent::shortcut(key)); }
  void navigate(Navigation step) { push(InputEvent::navigate(step)); }
  void focus(bool has_focus) { push(InputEvent::focus(has_focus)); }
  void push(const InputEvent& event);

  // Typed text, host side: UTF-8 as the window system gives it (an invalid sequence is dropped
  // with a warning; control characters are never typed), the backspace key and Enter. Queued like
  // every other event, so tests and the simulator type through the same path.
  void type_text(std::string_view utf8);
  void type_backspace() { push(InputEvent::backspace()); }
  void type_submit() { push(InputEvent::submit()); }
  // What was typed, as of this frame's Input step, in order, until someone takes it.
  const std::vector<TextEdit>& typed() const { return typed_; }
  // Takes this frame's typed edits (the focused field does), so no other reader applies them too.
  std::vector<TextEdit> take_typed() { return std::exchange(typed_, {}); }

  // The object that takes typed text (a focused text field), one at a time; a new owner replaces
  // the old one. While an active owner holds it the window host sends keys as text, not swipes.
  void take_text_focus(const GameObject& owner);
  // Gives the focus up, if `owner` holds it.
  void release_text_focus(const GameObject& owner);
  bool has_text_focus(const GameObject& owner) const;
  bool wants_text() const;

  // The object that moves a focus through a menu's buttons (one at a time; a new owner replaces
  // the old one). While an active owner holds it, hosts turn the menu keys into navigation and
  // presses: the arrows, Tab, Enter, Space and Escape, the d-pad, the stick, A, B and Start.
  void take_navigation(const GameObject& owner);
  void release_navigation(const GameObject& owner);
  bool wants_navigation() const;

  // The object that takes the next keys and gamepad buttons as names (the controls panel waiting
  // for a new binding), one at a time. While an active owner holds it, hosts give every key and
  // button pressed to it (capture) and nothing else: no move, shortcut, back key or full screen.
  void take_capture(const GameObject& owner);
  void release_capture(const GameObject& owner);
  bool wants_capture() const;
  // Host side: a key (or, `button`, a gamepad button) pressed while captured, by name; it is
  // captured() from the next Input step on, for that frame.
  void capture(std::string name, bool button);
  struct Captured {
    std::string name;
    bool button = false;
  };
  const std::vector<Captured>& captured() const { return captured_; }

  // The object that reads the keys itself, one at a time: while an active owner holds it (and no
  // text field takes typing) the window host sends key presses (key_press), not swipes or
  // shortcuts. The owner reads them as keys() in the frame they come.
  void take_key_focus(const GameObject& owner);
  void release_key_focus(const GameObject& owner);
  bool wants_keys() const;
  void key_press(KeyPress key) { push(InputEvent::key(key)); }
  // This frame's key presses, as of its Input step, in order.
  const std::vector<KeyPress>& keys() const { return keys_; }

  // Injected input: one batch of events per coming Input step, played after any script still
  // waiting, each batch behind the host's events of that frame. Returns false (and logs) when
  // the script would grow beyond kMaxScriptFrames.
  bool play(std::vector<std::vector<InputEvent>> frames);
  bool script_playing() const { return !script_.empty(); }
  std::size_t script_frames() const { return script_.size(); }

  void set_screen_size(int width, int height);
  ScreenSize screen_size() const { return screen_; }

  // This frame, as of its Input step.
  bool back_pressed() const { return back_pressed_; }
  bool shortcut_pressed(Shortcut key) const { return shortcuts_[static_cast<std::size_t>(key)]; }
  // The focus steps asked for, in order.
  const std::vector<Navigation>& navigations() const { return navigations_; }
  // A key, a button or a gamepad was used last, not a finger or the mouse (as of this frame).
  bool keys_in_use() const { return keys_in_use_; }
  // Host side: the mouse or a finger pressed a control directly (a click the touch queue never sees),
  // or a key or a button was pressed (also one that only moves).
  void pointer_used() { keys_in_use_ = false; }
  void keys_used() { keys_in_use_ = true; }
  // A finger went down in this frame.
  bool touch_began() const { return touch_began_; }
  // A finger went down, or the press key (Enter, Space, a gamepad's A) was pressed outside a menu:
  // what moves a story line or a story panel on.
  bool go_on_pressed() const { return touch_began_ || shortcut_pressed(Shortcut::Press); }
  // A finger is held, or went down in this frame (a tap shorter than a frame still counts).
  bool any_touch_down() const { return !touches_.empty() || touch_began_; }
  // The primary touch (the first finger down while none was held; the mouse on the desktop) is
  // held, or went down in this frame.
  bool primary_down() const { return primary_.has_value() || primary_began_; }
  std::size_t touch_count() const { return touches_.size(); }
  const std::vector<Touch>& touches() const { return touches_; }
  std::optional<Vec2> primary_position() const;
  bool has_focus() const { return has_focus_; }

  // Raised in the Input step: focus changes (only real changes), back key presses.
  Event<bool> focus_changed;
  Event<> back_key_pressed;
  // Subscriptions to this service's events; they expire with the service.
  template <class... A>
  Subscription listen(Event<A...>& event, typename Event<A...>::Handler handler) {
    return guard_.listen(event, std::move(handler));
  }

  // Recognizers register while they are active and enabled.
  void add_recognizer(GestureRecognizer& recognizer);
  void remove_recognizer(GestureRecognizer& recognizer);

  // The Input step of the frame; the world calls it.
  void step();

 private:
  void deliver(const InputEvent& event);
  void deliver_down(int finger, Vec2 position);
  void deliver_move(int finger, Vec2 position);
  void deliver_up(int finger, Vec2 position);
  void deliver_focus(bool has_focus);
  void flush_moves();
  Touch* find_touch(int finger);
  template <class F>
  void for_each_recognizer(F&& f);
  void compact_recognizers();

  World& world_;
  ScreenSize screen_;
  // Room for a frame's events, so delivering touches in play does not allocate.
  static constexpr std::size_t kReservedEvents = 64;
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> delivering_;
  std::size_t move_run_start_ = 0;  // queued moves from here on may merge
  std::size_t dropped_ = 0;
  std::deque<std::vector<InputEvent>> script_;

  std::vector<Touch> touches_;
  std::optional<int> primary_;
  std::vector<int> cancelled_;     // fingers ended by a loss of focus; their late lift is expected
  std::vector<int> stray_warned_;  // fingers already reported for moving while not down
  bool back_pressed_ = false;
  std::array<bool, kShortcutCount> shortcuts_{};
  bool touch_began_ = false;
  bool primary_began_ = false;
  bool has_focus_ = true;
  bool moves_pending_ = false;
  std::vector<TextEdit> typed_;
  ObjRef text_owner_;
  ObjRef navigation_owner_;
  ObjRef capture_owner_;
  std::vector<Captured> capturing_;  // pressed since the last Input step
  std::vector<Captured> captured_;
  std::vector<Navigation> navigations_;
  bool keys_in_use_ = false;

  std::vector<KeyPress> keys_;
  ObjRef key_owner_;

  std::vector<GestureRecognizer*> recognizers_;
  int delivering_depth_ = 0;
  SubscriptionGuard guard_;
};

}  // namespace platform
