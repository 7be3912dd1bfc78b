// The level interface's canvas, heads-up bars and stage banner.
#include "game/level/KeyHelpLine.h"
#include "game/level/LevelIcons.h"
#include "game/level/LevelInterface.h"
#include "game/level/LevelLayout.h"
#include "game/level/LevelsManager.h"
#include "game/level/UiKit.h"
#include "game/state/GameAA.h"
#include "game/state/GuestPlay.h"
#include "platform/core/World.h"
#include "platform/text/LineBreak.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RightToLeftMirror.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextZoom.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

namespace game {

using platform::GameObject;
using platform::TextAlign;
using platform::Vec2;
using platform::World;

namespace {

// Columns of a heading that keep to the top bar's caption at the title size ("Уровень 100").
constexpr int kHeadingColumns = 11;
constexpr float kBarSlideSeconds = 0.45f;
constexpr float kBarOut = 320.0f;  // far enough that a bar of either arrangement is off screen
constexpr float kBannerSlideSeconds = 0.6f;
constexpr float kBannerOut = 900.0f;
constexpr Vec2 kBannerSize{760.0f, 120.0f};
constexpr float kBannerGap = 40.0f;  // under the top bar
constexpr Vec2 kNoWinBannerSize{1200.0f, 110.0f};
constexpr Vec2 kNoWinPortraitSize{1000.0f, 160.0f};
constexpr float kKeyHelpY = 4.0f;  // over the bottom edge of the bar
constexpr float kKeyHelpHeight = 34.0f;
constexpr float kKeyHelpSize = 22.0f;
// The top bar's rows on portrait screens: the caption and the hint stock above, moves and target
// under them.
constexpr float kPortraitUpperRow = 55.0f;
constexpr float kPortraitLowerRow = -60.0f;

// Lays a top-bar element out on the portrait bar: `row` is the height of its row's centre, and the
// element keeps its landscape offset from the row it sat in (the bar's centre line).
void to_row(GameObject& element, float row, float landscapeRowY = 0.0f) {
  auto* rect = element.get_component<platform::RectTransform>();
  const Vec2 at = rect->anchored_position();
  arrange(element, Vec2(at.x, row + at.y - landscapeRowY), rect->size_delta());
}

}  // namespace

std::string level_heading(const platform::Localization* text, const GameAA& aa) {
  if (GuestPlay::Active())
    if (const Level* level = CurrentLevel(aa); level && !title_of(level->name).empty())
      return std::string(title_of(level->name));
  const std::string caption = text ? text->translate("Level") : std::string("Level");
  return fmt::format("{} {}", caption, aa.currentLevelID + 1);
}

float heading_size(std::string_view heading) {
  const int columns = std::max(platform::text_columns(heading), 1);
  return std::clamp(ui::kTitleSize * kHeadingColumns / static_cast<float>(columns), ui::kCaptionSize, ui::kTitleSize);
}

GameObject& build_level_interface(World& world, LevelsManager& controller, const StageStyle& stage) {
  GameObject& canvas = world.create("Interface");
  auto& layout = canvas.add_component<platform::Canvas>();
  // Everything laid out for the reference fits on any screen: the canvas grows in the direction the
  // screen is longer, and portrait screens get their own arrangement.
  layout.reference_resolution = kLandscapeReference;
  layout.portrait_reference = kPortraitReference;
  layout.scale_mode = platform::CanvasScale::Expand;
  build_screen_covers(world, canvas);
  controller.icons =
      icn{std::string(icons::kHint),    std::string(icons::kHintOff),    std::string(icons::kUndo),
          std::string(icons::kUndoOff), std::string(icons::kHint),       std::string(icons::kHintOff),
          std::string(icons::kOn),      std::string(icons::kOff),        std::string(icons::kDisable),
          std::string(icons::kRestart), std::string(icons::kRestartOff), std::string(icons::kRedo),
          std::string(icons::kRedoOff), std::string(icons::kHintHere),   std::string(icons::kHintHereOff)};
  build_heads_up(world, canvas, controller, stage);
  build_win_panel(world, canvas, controller);
  build_game_over_panel(world, canvas, controller);
  build_hint_panels(world, canvas, controller);
  build_pause_panel(world, canvas, controller);
  build_menu_panels(world, canvas, controller);
  build_warning_and_loading(world, canvas, controller);
  return canvas;
}

void build_heads_up(World& world, GameObject& canvas, LevelsManager& controller, const StageStyle& stage) {
  lbl& labels = controller.labels;
  pan& panels = controller.panels;
  btn& buttons = controller.buttons;
  const auto ref = [](platform::Text& t) { return t.ref_as(&t); };
  const auto bref = [](platform::Button& b) { return b.ref_as(&b); };

  // The story dialog panel, filled by the dialog presenter; under everything else.
  panels.dialogs = ui::element(world, "DialogsPanel", canvas, ui::kCentre, Vec2(0.0f), Vec2(1600.0f, 900.0f)).ref();

  // Top bar: level caption on the left, moves and target in the middle, the hint stock on the right.
  const StripLayout& strips = kLandscapeStrips;
  GameObject& top = ui::bar(world, "TopBar", canvas, true, strips.topBar, palette::kBar);
  arrange(top, Vec2(0.0f), Vec2(0.0f, kPortraitStrips.topBar));
  ui::slide(top, Vec2(0.0f, kBarOut), kBarSlideSeconds, false);
  // Read from the right in Arabic: the caption on the right, the hint stock on the left.
  top.add_component<platform::RightToLeftMirror>();
  // Bigger text grows the bar's contents within it.
  top.add_component<platform::TextZoom>().contents = true;
  panels.top = top.ref();
  platform::Text& caption = ui::label(world, "LevelCaption", top, ui::kLeft, Vec2(48.0f, 0.0f), Vec2(460.0f, 100.0f),
                                      "", ui::kTitleSize, palette::kText, TextAlign::Left);
  labels.levelName = ref(caption);
  to_row(caption.object(), kPortraitUpperRow);
  struct Count {
    const char* caption;
    std::string_view term;
    const char* value;
    float x;
    const platform::Colour* colour;
    LabelRef lbl::*field;
  };
  const Count counts[] = {{"MovesCaption", "Moves", "MovesValue", -100.0f, &palette::kText, &lbl::currentMoves},
                          {"TargetCaption", "Target", "TargetValue", 100.0f, &palette::kGold, &lbl::targetMoves}};
  for (const Count& c : counts) {
    platform::Text& title = ui::term_label(world, c.caption, top, ui::kCentre, Vec2(c.x, 38.0f), Vec2(200.0f, 40.0f),
                                           c.term, ui::kCaptionSize, palette::kMuted, TextAlign::Center);
    platform::Text& value = ui::label(world, c.value, top, ui::kCentre, Vec2(c.x, -16.0f), Vec2(200.0f, 80.0f), "0",
                                      ui::kNumberSize, *c.colour, TextAlign::Center);
    labels.*(c.field) = ref(value);
    to_row(title.object(), kPortraitLowerRow);
    to_row(value.object(), kPortraitLowerRow);
  }
  to_row(ui::label(world, "MovesSlash", top, ui::kCentre, Vec2(0.0f, -16.0f), Vec2(60.0f, 80.0f), "/", ui::kNumberSize,
                   palette::kMuted, TextAlign::Center)
             .object(),
         kPortraitLowerRow);
  to_row(ui::picture(world, "HintStockIcon", top, ui::kRight, Vec2(-200.0f, 0.0f), Vec2(90.0f), icons::kBulb).object(),
         kPortraitUpperRow);
  platform::Text& stock = ui::label(world, "HintStockValue", top, ui::kRight, Vec2(-80.0f, 0.0f), Vec2(120.0f, 90.0f),
                                    "0", ui::kNumberSize, palette::kText, TextAlign::Left);
  labels.availableHints = ref(stock);
  to_row(stock.object(), kPortraitUpperRow);

  // Bottom bar: seven large icon buttons; larger ones on portrait screens, where the bar is taller.
  GameObject& bottom = ui::bar(world, "BottomBar", canvas, false, strips.bottomBar, palette::kBar);
  arrange(bottom, Vec2(0.0f), Vec2(0.0f, kPortraitStrips.bottomBar));
  ui::slide(bottom, Vec2(0.0f, -kBarOut), kBarSlideSeconds, false);
  bottom.add_component<platform::RightToLeftMirror>();
  bottom.add_component<platform::TextZoom>().contents = true;
  panels.bottom = bottom.ref();
  struct Slot {
    const char* name;
    std::string_view icon;
    ButtonRef btn::*field;
  };
  const Slot slots[] = {
      {"PauseButton", icons::kPause, &btn::pause},    {"UndoButton", icons::kUndoOff, &btn::undo},
      {"RedoButton", icons::kRedoOff, &btn::redo},    {"RestartButton", icons::kRestart, &btn::restart},
      {"HintButton", icons::kHint, &btn::hint},       {"HintHereButton", icons::kHintHere, &btn::hintHere},
      {"MenuButton", icons::kMenu, &btn::levelSelect}};
  constexpr int kSlots = static_cast<int>(std::size(slots));
  const BarButtons& wide = kLandscapeButtons;
  const BarButtons& tall = kPortraitButtons;
  for (int i = 0; i < kSlots; ++i) {
    const Slot& slot = slots[i];
    const float step = static_cast<float>(i - kSlots / 2);
    platform::Button& b =
        ui::icon_button(world, slot.name, bottom, ui::kCentre, Vec2(step * wide.gap, wide.y), wide.size, slot.icon);
    arrange(b.object(), Vec2(step * tall.gap, tall.y), Vec2(tall.size));
    buttons.*(slot.field) = bref(b);
  }
  // The keys, under the buttons: light on the bar's dark ground, whatever the level's colours.
  platform::Text& keys =
      ui::term_label(world, "KeyHelp", bottom, ui::kBottom, Vec2(0.0f, kKeyHelpY), Vec2(1860.0f, kKeyHelpHeight),
                     KeyHelpLine::kTerm, kKeyHelpSize, palette::kMuted, TextAlign::Center);
  keys.object().add_component<KeyHelpLine>();

  // The stage banner in the strip under the top bar: the level and its stage, in the stage colour.
  GameObject& banner =
      ui::panel(world, "StageBanner", canvas, ui::kTop, banner_position(strips, kBannerGap), kBannerSize, stage.colour);
  arrange(banner, banner_position(kPortraitStrips, kBannerGap), kBannerSize);
  const auto* text = world.find_service<platform::Localization>();
  const auto term = [text](std::string_view t) { return text ? text->translate(t) : std::string(t); };
  const GameAA& aa = GameManager::AA();
  ui::label(world, "StageBannerText", banner, ui::kCentre, Vec2(0.0f), kBannerSize - Vec2(20.0f, 10.0f),
            fmt::format("{}  ·  {} {}", level_heading(text, aa), term("Stage"), stage.number), ui::kBodySize + 8.0f,
            palette::kText, TextAlign::Center);
  ui::slide(banner, Vec2(0.0f, kBannerOut), kBannerSlideSeconds, true);
  banner.add_component<platform::TextZoom>();
  panels.stageLevel = banner.ref();

  // The hint from here's word that no win can be reached: a banner of the same strip, wider, in the
  // stop colour; on portrait screens its text takes two lines.
  GameObject& noWin = ui::panel(world, "NoWinBanner", canvas, ui::kTop, banner_position(strips, kBannerGap),
                                kNoWinBannerSize, palette::kStop);
  arrange(noWin, banner_position(kPortraitStrips, kBannerGap), kNoWinPortraitSize);
  platform::Text& noWinText =
      ui::term_label(world, "NoWinBannerText", noWin, ui::kCentre, Vec2(0.0f), kNoWinBannerSize - Vec2(40.0f, 10.0f),
                     "NoWinFromHere", ui::kBodySize, palette::kText, TextAlign::Center);
  arrange(noWinText.object(), Vec2(0.0f), kNoWinPortraitSize - Vec2(40.0f, 10.0f));
  ui::slide(noWin, Vec2(0.0f, kBannerOut), kBannerSlideSeconds, false);
  noWin.set_active(false);
  panels.noWin = noWin.ref();
}

}  // namespace game
