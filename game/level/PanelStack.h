// PanelStack: one panel at a time over the level. It sits on the level controller's object and
// knows every panel of the level interface by its kind (StackedPanel):
// - modal panels (pause, the menus, the hint and video offers, game over, win, the warning, the
//   reset confirmation, the loading screen, the games service's screens, the account sheet) are
//   open one at a time, each with the child panels that belong to it (the video offer beside the
//   hint offer, the account sheet over the settings). Should one open while another is up, the
//   newer goes on top and the older stays under the dimmed layer: a modal panel blocks every touch
//   to what lies under it, the board's swipes included. A child over its parent (the games
//   service's screens over the pause panel) dims the parent the same way; one beside its parent
//   leaves it bright and in reach. The bars step away while one is open.
// - banners (the stage banner, the tutorial line) share the strip under the top bar and show one at
//   a time: a banner that asks while another holds the strip waits for it to leave; the tutorial
//   asks the stage banner to leave at once. Banners are hidden under an open modal panel.
// - the back key and Enter go to the top panel: its buttons, in order, are what keyboard and
//   gamepad focus walks (focus_buttons), and Enter presses the focused one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class GameObject;
class World;
}  // namespace platform

namespace game {

enum class PanelKind { Bar, Banner, Modal };

// What a panel of the level interface is to the stack.
class StackedPanel : public platform::Component {
 public:
  PanelKind kind = PanelKind::Modal;
  // The panel this one belongs to while both are up (the video offer beside the hint offer or
  // the game-over panel, a sheet over its menu); set when it opens.
  platform::ObjRef parent;
  // A child shown beside its parent (the video offer): the parent stays bright and in reach. Any
  // other child covers its parent, which lies dimmed under the shade meanwhile.
  bool beside = false;
  // What Enter presses on this panel before focus has moved (the safe choice: Cancel on the reset
  // confirmation, Next on the win panel).
  platform::Ref<platform::Button> defaultButton;
  // Banners: a higher one takes the strip from a lower one at once.
  int bannerPriority = 0;
  // Banners: what the banner does when asked to leave the strip (slide out, hide). Bars: what the
  // bar does when a modal panel opens over it (slide away; the menu brings it back).
  std::function<void()> leave;
  // Banners: seconds a banner's slide out takes, during which the strip stays its.
  float leaveSeconds = 0.0f;
  // Banners: whether the stack last hid it under a modal panel (nothing set yet: neither).
  std::optional<bool> coveredShown;
};

class PanelStack : public platform::Component {
 public:
  static constexpr float kShadeAlpha = 0.45f;

  // The dimmed layer under the top modal panel, on the interface's canvas (the scene builds it).
  platform::ObjRef shade;

  // Makes `panel` one of the interface's panels of that kind.
  StackedPanel& add(platform::GameObject& panel, PanelKind kind);
  // Every panel of the interface, in the order they were added.
  std::vector<StackedPanel*> panels() const;

  // A modal panel was shown: it goes on top of the stack.
  void opened(platform::GameObject& panel);
  // A modal panel was hidden or sent away: it leaves the stack at once.
  void closed(platform::GameObject& panel);

  // The modal panels that are open, bottom first.
  std::vector<platform::GameObject*> open_panels() const;
  // The top modal panel, and the panel whose family it belongs to (itself unless it is a child).
  platform::GameObject* top() const;
  platform::GameObject* top_family_root() const;
  bool any_open() const { return top() != nullptr; }
  // Whether `panel` is `ancestor` or belongs to it.
  static bool belongs_to(const platform::GameObject& panel, const platform::GameObject& ancestor);

  // Banners. `claim` asks for the strip: true when `banner` holds it now; otherwise it waits, and
  // `granted` runs when its turn comes. `release` gives the strip up (the next banner takes it once
  // the leaver's slide is over); a banner that is hidden also gives it up.
  bool claim(platform::GameObject& banner, std::function<void()> granted);
  void release(platform::GameObject& banner);
  // Drops a waiting banner's claim (an in-place restart).
  void withdraw(platform::GameObject& banner);
  platform::GameObject* banner_holder() const;

  // The top panel family's buttons that take presses, in drawing order: the focus order of the
  // keyboard and the gamepad. Empty with no modal panel open.
  std::vector<platform::Button*> focus_buttons() const;
  // The button Enter presses: the top panel's default button when it takes presses, else the first
  // in focus order; nullptr when there is none.
  platform::Button* focused() const;

  // Each frame: closed panels leave the stack, panels shown by others join it, the dimmed layer
  // stands under the top family and blocks what lies beneath, banners step aside under a modal
  // panel, and the strip passes to the next banner once it is free.
  void Update() override;

 private:
  struct Entry {
    platform::ObjRef panel;
    bool leaving = false;  // sent away: it stays off the stack until it is hidden or off screen
  };
  struct Claim {
    platform::ObjRef banner;
    std::function<void()> granted;
  };

  bool on_screen(const platform::GameObject& panel) const;
  // Whether the top panel hides `panel` of its family: it lies in it, or over it and not beside.
  static bool covered_by_top(const platform::GameObject& panel, const platform::GameObject& top);
  void observe();
  void place_shade();
  void send_bars_away();
  void step_banners_aside();
  void pass_strip();

  std::vector<platform::Ref<StackedPanel>> registered_;
  std::vector<Entry> entries_;  // bottom first
  // Panels this stack sent away and that are still shown: others' panels join the stack when they
  // come on screen, these do not (sent away in the middle of its slide in, a panel may cross the
  // screen's edge again on its way out).
  std::vector<platform::ObjRef> sent_away_;
  std::vector<platform::ObjRef> shaded_family_;  // the family the shade was last placed under
  platform::ObjRef holder_;
  platform::ObjRef last_leaver_;
  double strip_free_at_ = 0.0;  // real time at which a leaving banner's slide is over
  std::vector<Claim> waiting_;
};

// The level controller's stack (on the object named "LevelManager"); nullptr outside a level scene.
PanelStack* level_panel_stack(const platform::World& world);

}  // namespace game
