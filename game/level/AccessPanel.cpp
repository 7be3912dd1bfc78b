// The accessibility sheet (see AccessPanel.h).
#include "game/level/AccessPanel.h"

#include "game/input/ScreenGesture.h"
#include "game/level/LevelIcons.h"
#include "game/level/LevelsManager.h"
#include "game/level/UiKit.h"
#include "game/view/Preferences.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace game {

using platform::GameObject;
using platform::TextAlign;
using platform::Vec2;
using platform::World;

namespace {

// The settings panel's button, left of the language flag (the account's is on its right).
constexpr Vec2 kOpenAt{-300.0f, -110.0f};
constexpr Vec2 kOpenSize{300.0f, 100.0f};
// The sheet, in the settings panel's frame (1000 × 820, centred): a caption on the left of each
// row, its control on the right.
constexpr float kCloseButton = 120.0f;
// Offsets count from the sheet's centre. A caption 440 wide at -200 spans -420 to 20, and the
// 130-unit toggle at 220 spans 155 to 285.
constexpr float kCaptionX = -200.0f;
constexpr float kControlX = 220.0f;
constexpr Vec2 kCaptionSize{440.0f, 90.0f};
constexpr Vec2 kPaletteSize{440.0f, 110.0f};
constexpr float kToggleSize = 130.0f;
constexpr Vec2 kTextSizeButton{260.0f, 110.0f};
// Row centres, 140 units apart, in the order palette, reduced motion, text size, kept swipes;
// build_access_panel picks them by index. Little room is left between rows: the palette button at
// 170 reaches down to 115 and the toggle at 30 up to 95.
constexpr float kRows[] = {170.0f, 30.0f, -110.0f, -250.0f};

// Null when the world has no Preferences. The callers here test for that, and Refresh then shows
// fixed values instead.
Preferences* preferences_of(const platform::World& world) {
  return world.find_service<Preferences>();
}

// The text is left-aligned in a box of fixed width, so the captions start at the same x = -420
// whatever their length in the current language.
void caption(World& world, GameObject& sheet, std::string_view name, float y, std::string_view term) {
  ui::term_label(world, std::string(name), sheet, ui::kCentre, Vec2(kCaptionX, y), kCaptionSize, term, ui::kBodySize,
                 palette::kText, TextAlign::Left);
}

}  // namespace

// Needs the button refs filled in, as build_access_panel does; a ref that is empty at this point
// gets no listener and is not looked at again.
void AccessPanel::Start() {
  const platform::Ref<AccessPanel> self = ref_as(this);
  // The listener holds a Ref rather than `this` and tests it at the press, so a press that
  // outlives the panel does nothing.
  const auto wire = [&self](const ButtonRef& button, void (AccessPanel::*action)()) {
    if (platform::Button* b = button.get())
      b->add_listener([self, action] {
        if (AccessPanel* p = self.get()) (p->*action)();
      });
  };
  wire(open, &AccessPanel::Open);
  wire(close, &AccessPanel::Close);
  wire(palette, &AccessPanel::NextPalette);
  wire(motion, &AccessPanel::ToggleMotion);
  wire(textSize, &AccessPanel::NextTextSize);
  wire(moveBuffer, &AccessPanel::ToggleMoveBuffer);
  if (GameObject* s = sheet.get()) s->set_active(false);
  Refresh();
}

// Hiding the settings panel leaves the sheet's own active flag set. Without this call the sheet
// would still cover the settings the next time they open.
void AccessPanel::OnDisable() {
  Close();
}

void AccessPanel::Open() {
  if (GameObject* s = sheet.get()) s->set_active(true);
  // Brings the controls up to date with whatever changed the preferences while the sheet was
  // hidden.
  Refresh();
}

// There is nothing to save or undo here, because each press has already written its preference.
void AccessPanel::Close() {
  if (GameObject* s = sheet.get()) s->set_active(false);
}

void AccessPanel::NextPalette() {
  // The step starts from the stored palette, not from the caption on show, so the panel needs no
  // copy of the choice that could drift from the preferences.
  if (Preferences* p = preferences_of(world())) p->set_palette(next_palette(p->palette()));
  Refresh();
}

void AccessPanel::ToggleMotion() {
  if (Preferences* p = preferences_of(world())) p->set_reduced_motion(!p->reduced_motion());
  Refresh();
}

void AccessPanel::ToggleMoveBuffer() {
  if (Preferences* p = preferences_of(world())) {
    p->set_move_buffer(!p->move_buffer());
    // ScreenGesture works from its own flag, so a board in play has to be told as well. Where no
    // ScreenGesture exists, the preference alone changes.
    if (auto* swipes = world().find_component<ScreenGesture>()) swipes->bufferMoves = p->move_buffer();
  }
  Refresh();
}

void AccessPanel::NextTextSize() {
  if (Preferences* p = preferences_of(world())) {
    const auto at = std::find(kTextSizes.begin(), kTextSizes.end(), p->text_size());
    // The last size wraps round to the first, and a stored size that is not in the list also
    // restarts at the first. The test for end() has to come before at + 1, since end() must not be
    // advanced.
    const auto next = at == kTextSizes.end() || at + 1 == kTextSizes.end() ? kTextSizes.begin() : at + 1;
    p->set_text_size(*next);
  }
  Refresh();
}

// Without Preferences the sheet shows the default palette, motion reduction off, kept swipes on
// and 100 %. The two toggles therefore test p in opposite ways; "on" matches the initial value of
// ScreenGesture::bufferMoves.
void AccessPanel::Refresh() {
  const Preferences* p = preferences_of(world());
  const Palette shown = p ? p->palette() : Palette::Default;
  // Goes through all children of the button and compares names, so these must match the ones given
  // in build_access_panel. A child with any other name would be switched off here too.
  if (platform::Button* b = palette.get())
    for (GameObject* child : b->object().children())
      child->set_active(child->name() == fmt::format("PaletteName.{}", palette_name(shown)));
  if (platform::Button* b = motion.get())
    if (platform::Image* face = b->image()) face->set_picture(p && p->reduced_motion() ? onPicture : offPicture);
  if (platform::Button* b = moveBuffer.get())
    if (platform::Image* face = b->image()) face->set_picture(!p || p->move_buffer() ? onPicture : offPicture);
  if (platform::Text* value = textSizeValue.get()) value->set_text(fmt::format("{} %", p ? p->text_size() : 100));
}

// Builds the objects first, then the component with its refs, then hands the same refs to the
// controller. Without a settings panel nothing is built and the controller's refs stay as they
// were.
void build_access_panel(World& world, LevelsManager& controller) {
  GameObject* settings = controller.panels.settings.get();
  if (!settings) return;
  platform::Button& openButton = ui::text_button(world, "AccessButton", *settings, ui::kCentre, kOpenAt, kOpenSize,
                                                 palette::kNeutral, "access.title");

  // The sheet covers the settings panel; its picture shields the settings beneath.
  GameObject& sheet = world.create("AccessSheet", settings);
  sheet.add_component<platform::RectTransform>().stretch();
  sheet.add_component<platform::Image>().set_colour(palette::kPanel);
  ui::term_label(world, "AccessTitle", sheet, ui::kTop, Vec2(0.0f, -40.0f), Vec2(740.0f, 90.0f), "access.title",
                 ui::kTitleSize, palette::kText, TextAlign::Center);
  platform::Button& closeButton =
      ui::icon_button(world, "AccessClose", sheet, ui::kTopRight, Vec2(-24.0f, -24.0f), kCloseButton, icons::kClose);

  caption(world, sheet, "PaletteCaption", kRows[0], "access.palette");
  GameObject& paletteFace =
      ui::panel(world, "PaletteButton", sheet, ui::kCentre, Vec2(kControlX, kRows[0]), kPaletteSize, palette::kNeutral);
  // The face is a plain panel made into a button, because it carries a caption for each palette
  // where ui::text_button takes a single term.
  platform::Button& paletteButton = paletteFace.add_component<platform::Button>();
  // One caption per palette, the chosen one shown: each is laid out (and its fit checked) as built.
  for (Palette p : kPalettes)
    ui::term_label(world, fmt::format("PaletteName.{}", palette_name(p)), paletteFace, ui::kCentre, Vec2(0.0f),
                   kPaletteSize - Vec2(20.0f, 10.0f), palette_term(p), ui::kBodySize, platform::kWhite,
                   TextAlign::Center);

  caption(world, sheet, "MotionCaption", kRows[1], "access.reducedMotion");
  // The picture given here lasts until the first Refresh puts the stored value in its place; the
  // same holds for the "100 %" and the kOn face further down.
  platform::Button& motionButton =
      ui::icon_button(world, "MotionButton", sheet, ui::kCentre, Vec2(kControlX, kRows[1]), kToggleSize, icons::kOff);

  caption(world, sheet, "TextSizeCaption", kRows[2], "access.textSize");
  // The text size button shows a number, not a term.
  GameObject& sizeFace = ui::panel(world, "TextSizeButton", sheet, ui::kCentre, Vec2(kControlX, kRows[2]),
                                   kTextSizeButton, palette::kNeutral);
  platform::Button& sizeButton = sizeFace.add_component<platform::Button>();
  platform::Text& sizeLabel = ui::label(world, "TextSizeValue", sizeFace, ui::kCentre, Vec2(0.0f), kTextSizeButton,
                                        "100 %", ui::kBodySize, platform::kWhite, TextAlign::Center);

  caption(world, sheet, "MoveBufferCaption", kRows[3], "access.moveBuffer");
  platform::Button& bufferButton = ui::icon_button(world, "MoveBufferButton", sheet, ui::kCentre,
                                                   Vec2(kControlX, kRows[3]), kToggleSize, icons::kOn);

  // The component sits on the settings panel, not on the sheet, so that its OnDisable follows the
  // settings and not the sheet's own hiding.
  auto& panel = settings->add_component<AccessPanel>();
  panel.sheet = sheet.ref();
  for (platform::Button* b : {&openButton, &closeButton, &paletteButton, &motionButton, &sizeButton, &bufferButton})
    b->click_sound = "Click";
  panel.open = openButton.ref_as(&openButton);
  panel.close = closeButton.ref_as(&closeButton);
  panel.palette = paletteButton.ref_as(&paletteButton);
  panel.motion = motionButton.ref_as(&motionButton);
  panel.textSize = sizeButton.ref_as(&sizeButton);
  panel.moveBuffer = bufferButton.ref_as(&bufferButton);
  panel.textSizeValue = sizeLabel.ref_as(&sizeLabel);
  // Refresh uses these names as the toggles' faces, so they must be set before Start calls it.
  panel.onPicture = std::string(icons::kOn);
  panel.offPicture = std::string(icons::kOff);
  sheet.set_active(false);

  controller.panels.access = sheet.ref();
  controller.buttons.access = panel.open;
  controller.buttons.closeAccess = panel.close;
  controller.buttons.palette = panel.palette;
  controller.buttons.reducedMotion = panel.motion;
  controller.buttons.textSize = panel.textSize;
  controller.buttons.moveBuffer = panel.moveBuffer;
}

}  // namespace game
