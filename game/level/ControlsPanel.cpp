// The controls panel (see ControlsPanel.h).
#include "game/level/ControlsPanel.h"

#include "game/level/LevelIcons.h"
#include "game/level/LevelLayout.h"
#include "game/level/LevelsManager.h"
#include "game/level/LocalizedLabel.h"
#include "game/level/UiKit.h"
#include "game/view/Preferences.h"
#include "platform/controls/InputNames.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextZoom.h"

#include <string>

namespace game {

using platform::Action;
using platform::GameObject;
using platform::TextAlign;
using platform::Vec2;
using platform::World;

namespace {

// The settings panel's button, under the language flag.
constexpr Vec2 kOpenAt{0.0f, -290.0f};
constexpr Vec2 kOpenSize{360.0f, 100.0f};

// Where the panel's parts stand, on landscape and on portrait screens (canvas units, the panel's
// centre at 0, 0).
struct ControlsLayout {
  // The two constants below fill these fields by position, so a field added or moved here must be
  // added or moved in both of them.
  Vec2 panel;
  float headerY;
  float firstRowY;
  float rowStep;
  float rowHeight;
  float nameX, nameWidth;
  float keysX, keysWidth;
  float padX, padWidth;
  Vec2 resetAt, resetSize;
  Vec2 messageAt;
  float messageWidth;
  float actionBelow;  // the action a message names, this far under it
};
// The columns stand side by side without touching: names from -770 to -350, keys from -250 to 310,
// gamepad buttons from 340 to 720, inside a panel that reaches 800 to either side.
constexpr ControlsLayout kLandscape{{1600.0f, 1000.0f},
                                    350.0f,
                                    298.0f,
                                    48.0f,
                                    42.0f,
                                    -560.0f,
                                    420.0f,
                                    30.0f,
                                    560.0f,
                                    530.0f,
                                    380.0f,
                                    {-560.0f, -440.0f},
                                    {340.0f, 80.0f},
                                    {230.0f, -402.0f},
                                    940.0f,
                                    44.0f};
// The columns are tighter here: names from -510 to -130, keys from -120 to 220, gamepad buttons
// from 230 to 510, with the panel's edge at 520. Reset and the messages stand below the rows
// instead of side by side.
constexpr ControlsLayout kPortrait{{1040.0f, 1800.0f},
                                   740.0f,
                                   680.0f,
                                   88.0f,
                                   78.0f,
                                   -320.0f,
                                   380.0f,
                                   50.0f,
                                   340.0f,
                                   370.0f,
                                   280.0f,
                                   {0.0f, -580.0f},
                                   {400.0f, 100.0f},
                                   {0.0f, -700.0f},
                                   960.0f,
                                   60.0f};
constexpr float kRowTextSize = 30.0f;
constexpr float kBindingTextSize = 28.0f;
constexpr float kCloseButton = 120.0f;
// Shown for an action without a binding, so that its button does not look blank.
constexpr std::string_view kNone = "–";

Preferences* preferences_of(const World& world) {
  return world.find_service<Preferences>();
}

// Joins the names with ", ", the separator going before each name but the first. An empty list
// gives the dash.
std::string joined_keys(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& k : keys) out += (out.empty() ? "" : ", ") + k;
  return out.empty() ? std::string(kNone) : out;
}

// Turns stored names into gamepad labels. A name that pad_button_from_name does not know is left
// out, and when none is left the result is the dash, as for an empty list.
std::string joined_buttons(const std::vector<std::string>& buttons) {
  std::string out;
  for (const std::string& b : buttons)
    if (const auto button = platform::pad_button_from_name(b))
      out += (out.empty() ? "" : ", ") + std::string(platform::pad_button_label(*button));
  return out.empty() ? std::string(kNone) : out;
}

// A flat button with a plain label: the keys or the buttons of one action.
platform::Button& binding_button(World& world, std::string name, GameObject& parent, Vec2 at, Vec2 size, Vec2 pAt,
                                 Vec2 pSize, LabelRef& text) {
  // The first position and size are the landscape ones; arrange then takes the portrait pair. The
  // label below follows the same pattern, inset by 16 and 4 units: a face of 560 by 36 gets a text
  // box of 544 by 32.
  GameObject& face = ui::panel(world, name, parent, ui::kCentre, at, size, palette::kNeutral);
  arrange(face, pAt, pSize);
  auto& button = face.add_component<platform::Button>();
  button.click_sound = "Click";
  platform::Text& label = ui::label(world, name + "Text", face, ui::kCentre, Vec2(0.0f), size - Vec2(16.0f, 4.0f),
                                    std::string(kNone), kBindingTextSize, platform::kWhite, TextAlign::Center);
  // A long list of keys stays on one line, as the row has no height for a second.
  label.wrap = false;
  arrange(label.object(), Vec2(0.0f), pSize - Vec2(16.0f, 4.0f));
  // Hands the label back through the reference, so that Refresh can later write the binding into
  // it.
  text = label.ref_as(&label);
  return button;
}

}  // namespace

void ControlsPanel::Start() {
  const platform::Ref<ControlsPanel> self = ref_as(this);
  // Takes a callable and not a member function, because the row buttons must carry their action
  // and column along. The Ref is tested at each press, as the panel may be gone by then.
  const auto wire = [&self](const ButtonRef& button, auto action) {
    if (platform::Button* b = button.get())
      b->add_listener([self, action] {
        if (ControlsPanel* p = self.get()) action(*p);
      });
  };
  wire(open, [](ControlsPanel& p) { p.Open(); });
  wire(close, [](ControlsPanel& p) { p.Close(); });
  wire(reset, [](ControlsPanel& p) { p.Reset(); });
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // rows[i] belongs to kActions[i], here as in Refresh and build_controls_panel. The action is
    // copied into the listeners, since the loop's variable is gone when they run.
    const Action action = platform::kActions[i];
    wire(rows[i].keys, [action](ControlsPanel& p) { p.Listen(action, false); });
    wire(rows[i].buttons, [action](ControlsPanel& p) { p.Listen(action, true); });
  }
  if (GameObject* s = sheet.get()) s->set_active(false);
  Refresh();
  Say(Message::Choose);
}

// The sheet is a child of the canvas, not of the settings panel, so it does not vanish with the
// settings; this call hides it and ends a wait for input.
void ControlsPanel::OnDisable() {
  Close();
}

void ControlsPanel::Open() {
  if (GameObject* s = sheet.get()) s->set_active(true);
  Refresh();
  // Replaces what an earlier visit left on show, such as the note about a saved binding.
  Say(Message::Choose);
}

void ControlsPanel::Close() {
  // Comes before hiding, so that a closed sheet does not go on holding the input capture or a gold
  // row.
  StopListening();
  if (GameObject* s = sheet.get()) s->set_active(false);
}

void ControlsPanel::Listen(Action action, bool buttons) {
  GameObject* s = sheet.get();
  auto* input = world().find_service<platform::Input>();
  // Checked before anything changes: without a sheet or an input service, a row already waiting
  // goes on waiting.
  if (!s || !input) return;
  // Puts a row that was waiting back to neutral before listening_ names the new one; afterwards
  // Mark could no longer find the old row.
  StopListening();
  listening_ = Listening{action, buttons};
  input->take_capture(*s);
  Mark(true);
  Say(buttons ? Message::PressButton : Message::PressKey, action);
}

void ControlsPanel::Mark(bool waiting) {
  if (!listening_) return;
  // Indexes by the action's own value, while the rows are built in the order of kActions. The two
  // agree as long as kActions lists the actions in enumeration order, starting from zero.
  const Row& row = rows[static_cast<std::size_t>(listening_->action)];
  if (platform::Button* b = (listening_->buttons ? row.buttons : row.keys).get())
    if (platform::Image* face = b->image()) face->set_colour(waiting ? palette::kGold : palette::kNeutral);
  // Dark text on the gold face: white on it is too faint to read.
  if (platform::Text* t = (listening_->buttons ? row.buttonsText : row.keysText).get())
    t->set_colour(waiting ? palette::kPanel : platform::kWhite);
}

void ControlsPanel::StopListening() {
  // Mark reads listening_ to find the row, so it has to run before the reset. With nothing waiting
  // it returns at once, and only the release below has an effect.
  Mark(false);
  listening_.reset();
  if (GameObject* s = sheet.get())
    if (auto* input = world().find_service<platform::Input>()) input->release_capture(*s);
}

void ControlsPanel::Reset() {
  // Ends a wait first, so that the next key does not go into the bindings just restored.
  StopListening();
  if (Preferences* p = preferences_of(world())) {
    p->controls().reset();
    // The reset changes the bindings in memory; this call is what stores them.
    p->save_controls();
  }
  Refresh();
  Say(Message::ResetDone);
}

void ControlsPanel::Update() {
  if (!listening_) return;
  const auto* input = world().find_service<platform::Input>();
  if (!input) return;
  // A touch or a click leaves the binding as it was (a press on another row then listens anew).
  if (input->touch_began()) {
    StopListening();
    Say(Message::Choose);
    return;
  }
  // Takes the first capture of the kind being waited for and skips the other kind. After Take or
  // StopListening the loop must end, because listening_ is empty by then and the next pass would
  // read it.
  for (const platform::Input::Captured& c : input->captured()) {
    // Escape, and B on a gamepad, keep the binding: they are the way out of waiting, from either
    // column, so a player with keys alone or a gamepad alone is never held there.
    if ((!c.button && c.name == "Escape") || (c.button && c.name == "b")) {
      StopListening();
      Say(Message::Choose);
      return;
    }
    if (c.button != listening_->buttons) continue;  // a key while waiting for a button, or the other way
    Take(c.name, c.button);
    return;
  }
}

void ControlsPanel::Take(const std::string& name, bool button) {
  // Copied out before StopListening empties listening_. The caller must therefore be waiting for
  // input when it calls this.
  const Action action = listening_->action;
  StopListening();
  Preferences* p = preferences_of(world());
  if (!p) return;
  // The column that was pressed decides the binder. The result tells what happened: a new binding
  // is saved and shown only when the outcome is Bound.
  const platform::Rebinding r = button ? p->controls().bind_button(action, name) : p->controls().bind_key(action, name);
  switch (r.outcome) {
    case platform::Rebinding::Outcome::Bound:
      p->save_controls();
      Refresh();
      Say(Message::Saved, action);
      break;
    case platform::Rebinding::Outcome::Taken:
      // Names the action that already holds the key or button, not the one being bound, so the
      // player can see where the conflict is.
      Say(Message::Taken, r.holder);
      break;
    case platform::Rebinding::Outcome::Unknown:
    case platform::Rebinding::Outcome::NotBindable:
      Say(Message::Unknown);
      break;
  }
}

void ControlsPanel::Refresh() {
  const Preferences* p = preferences_of(world());
  // Stands in when there are no Preferences, so the rows then show the bindings of a newly made
  // Controls. It is declared outside the choice below so that it outlives the reference to it.
  const platform::Controls fallback;
  const platform::Controls& controls = p ? p->controls() : fallback;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Action action = platform::kActions[i];
    if (platform::Text* t = rows[i].keysText.get()) t->set_text(joined_keys(controls.keys(action)));
    if (platform::Text* t = rows[i].buttonsText.get()) t->set_text(joined_buttons(controls.buttons(action)));
  }
}

void ControlsPanel::Say(Message message, std::optional<Action> about) {
  message_ = message;
  // The message's value is the index of its label, so the order of kMessageTerms has to follow the
  // enumeration. Switching the others off matters, since they all stand in the same place.
  for (std::size_t i = 0; i < messages.size(); ++i)
    if (GameObject* m = messages[i].get()) m->set_active(i == static_cast<std::size_t>(message));
  if (LocalizedLabel* label = messageAction.get()) {
    // The second line shows only for messages about an action. A call without one hides it, so no
    // action name is left over from the message before.
    label->object().set_active(about.has_value());
    if (about) {
      label->term = std::string(platform::action_term(*about));
      // Setting the term alone is not enough here; the label is refreshed so that its text
      // follows.
      label->Refresh();
    }
  }
}

// Each part is placed twice, by its landscape values when made and by its portrait values through
// arrange. Without a settings panel nothing is built.
void build_controls_panel(World& world, LevelsManager& controller, GameObject& canvas) {
  GameObject* settings = controller.panels.settings.get();
  if (!settings) return;
  platform::Button& openButton = ui::text_button(world, "ControlsButton", *settings, ui::kCentre, kOpenAt, kOpenSize,
                                                 palette::kNeutral, "controls.title");
  openButton.click_sound = "Click";

  const ControlsLayout& l = kLandscape;
  const ControlsLayout& p = kPortrait;
  // Hangs under the canvas rather than the settings panel, and is larger than a child sheet would
  // need to be: 1600 by 1000 in landscape, 1040 by 1800 in portrait.
  GameObject& sheet = ui::panel(world, "ControlsPanel", canvas, ui::kCentre, Vec2(0.0f), l.panel, palette::kPanel);
  arrange(sheet, Vec2(0.0f), p.panel);
  sheet.add_component<platform::TextZoom>();
  ui::term_label(world, "ControlsTitle", sheet, ui::kTop, Vec2(0.0f, -40.0f), Vec2(900.0f, 90.0f), "controls.title",
                 ui::kTitleSize, palette::kText, TextAlign::Center);
  platform::Button& closeButton =
      ui::icon_button(world, "ControlsClose", sheet, ui::kTopRight, Vec2(-24.0f, -24.0f), kCloseButton, icons::kClose);
  closeButton.click_sound = "Click";
  const auto header = [&](const char* name, std::string_view term, float x, float width, float px, float pWidth) {
    platform::Text& t = ui::term_label(world, name, sheet, ui::kCentre, Vec2(x, l.headerY), Vec2(width, l.rowHeight),
                                       term, ui::kCaptionSize, palette::kMuted, TextAlign::Center);
    arrange(t.object(), Vec2(px, p.headerY), Vec2(pWidth, p.rowHeight));
  };
  header("ControlsKeysHeader", "controls.keys", l.keysX, l.keysWidth, p.keysX, p.keysWidth);
  header("ControlsPadHeader", "controls.gamepad", l.padX, l.padWidth, p.padX, p.padWidth);

  // On the settings panel, so that OnDisable runs when the settings go away. It is added before
  // the rows because the loop writes its refs straight into panel.rows.
  auto& panel = settings->add_component<ControlsPanel>();
  for (std::size_t i = 0; i < platform::kActions.size(); ++i) {
    const Action action = platform::kActions[i];
    const std::string name(platform::action_name(action));
    // Rows go downwards from the first: the fourth, i = 3, stands at 298 - 3 * 48 = 154 in
    // landscape and at 680 - 3 * 88 = 416 in portrait.
    const float y = l.firstRowY - static_cast<float>(i) * l.rowStep;
    const float py = p.firstRowY - static_cast<float>(i) * p.rowStep;
    platform::Text& caption =
        ui::term_label(world, "Controls." + name, sheet, ui::kCentre, Vec2(l.nameX, y), Vec2(l.nameWidth, l.rowHeight),
                       platform::action_term(action), kRowTextSize, palette::kText, TextAlign::Left);
    arrange(caption.object(), Vec2(p.nameX, py), Vec2(p.nameWidth, p.rowHeight));
    ControlsPanel::Row& row = panel.rows[i];
    // The faces are a little lower than their row: 42 - 6 = 36 units at a step of 48 leaves 12
    // between neighbours in landscape, and 78 - 8 = 70 at a step of 88 leaves 18 in portrait.
    platform::Button& keys =
        binding_button(world, "Keys." + name, sheet, Vec2(l.keysX, y), Vec2(l.keysWidth, l.rowHeight - 6.0f),
                       Vec2(p.keysX, py), Vec2(p.keysWidth, p.rowHeight - 8.0f), row.keysText);
    platform::Button& buttons =
        binding_button(world, "Buttons." + name, sheet, Vec2(l.padX, y), Vec2(l.padWidth, l.rowHeight - 6.0f),
                       Vec2(p.padX, py), Vec2(p.padWidth, p.rowHeight - 8.0f), row.buttonsText);
    row.keys = keys.ref_as(&keys);
    row.buttons = buttons.ref_as(&buttons);
  }

  platform::Button& resetButton = ui::text_button(world, "ControlsReset", sheet, ui::kCentre, l.resetAt, l.resetSize,
                                                  palette::kStop, "controls.reset");
  arrange(resetButton.object(), p.resetAt, p.resetSize);
  resetButton.click_sound = "Click";
  for (std::size_t i = 0; i < ControlsPanel::kMessageTerms.size(); ++i) {
    platform::Text& m = ui::term_label(world, "ControlsMessage" + std::to_string(i), sheet, ui::kCentre, l.messageAt,
                                       Vec2(l.messageWidth, l.rowHeight), ControlsPanel::kMessageTerms[i],
                                       ui::kCaptionSize, palette::kGold, TextAlign::Center);
    arrange(m.object(), p.messageAt, Vec2(p.messageWidth, p.rowHeight));
    // The labels share one position, so just the first starts active; Say moves the choice from
    // there.
    m.object().set_active(i == 0);
    panel.messages[i] = m.object().ref();
  }
  // MoveUp is a placeholder term: the label stays hidden until Say gives it an action. It stands
  // under the message, at -402 - 44 = -446 in landscape and at -700 - 60 = -760 in portrait.
  platform::Text& about =
      ui::term_label(world, "ControlsMessageAction", sheet, ui::kCentre, l.messageAt - Vec2(0.0f, l.actionBelow),
                     Vec2(l.messageWidth, l.rowHeight), platform::action_term(Action::MoveUp), kRowTextSize,
                     palette::kText, TextAlign::Center);
  arrange(about.object(), p.messageAt - Vec2(0.0f, p.actionBelow), Vec2(p.messageWidth, p.rowHeight));
  about.object().set_active(false);
  // If the label has no LocalizedLabel, the ref stays empty and Say leaves this line alone.
  if (auto* localized = about.object().get_component<LocalizedLabel>())
    panel.messageAction = localized->ref_as(localized);

  panel.sheet = sheet.ref();
  panel.open = openButton.ref_as(&openButton);
  panel.close = closeButton.ref_as(&closeButton);
  panel.reset = resetButton.ref_as(&resetButton);
  // Hidden last, once the parts are built and the refs are taken; Open shows it.
  sheet.set_active(false);

  controller.panels.controls = sheet.ref();
  controller.buttons.controls = panel.open;
  controller.buttons.closeControls = panel.close;
  controller.buttons.resetControls = panel.reset;
}

}  // namespace game
