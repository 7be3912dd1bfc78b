// The level interface's canvas, heads-up bars and stage banner.
#include "game/level/LevelIcons.h"
#include "game/level/LevelInterface.h"
#include "game/level/LevelsManager.h"
#include "game/level/UiKit.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RightToLeftMirror.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace game {

using platform::GameObject;
using platform::TextAlign;
using platform::Vec2;
using platform::World;

namespace {

constexpr float kTopBarHeight = 150.0f;
constexpr float kBottomBarHeight = 200.0f;
constexpr float kBarSlideSeconds = 0.45f;
constexpr float kBarOut = 320.0f;           // far enough that a bar is off screen
constexpr float kBottomButton = 160.0f;     // the large icon buttons of the bottom bar
constexpr float kBottomButtonGap = 230.0f;  // between their centres
constexpr float kBannerSlideSeconds = 0.6f;
constexpr float kBannerOut = 700.0f;

}  // namespace

GameObject& build_level_interface(World& world, LevelsManager& controller, const StageStyle& stage) {
  GameObject& canvas = world.create("Interface");
  canvas.add_component<platform::Canvas>();
  controller.icons = icn{std::string(icons::kHint),    std::string(icons::kHintOff),   std::string(icons::kUndo),
                         std::string(icons::kUndoOff), std::string(icons::kHint),      std::string(icons::kHintOff),
                         std::string(icons::kOn),      std::string(icons::kOff),       std::string(icons::kDisable),
                         std::string(icons::kRestart), std::string(icons::kRestartOff)};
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
  GameObject& top = ui::bar(world, "TopBar", canvas, true, kTopBarHeight, palette::kBar);
  ui::slide(top, Vec2(0.0f, kBarOut), kBarSlideSeconds, false);
  // Read from the right in Arabic: the caption on the right, the hint stock on the left.
  top.add_component<platform::RightToLeftMirror>();
  panels.top = top.ref();
  labels.levelName = ref(ui::label(world, "LevelCaption", top, ui::kLeft, Vec2(48.0f, 0.0f), Vec2(460.0f, 100.0f), "",
                                   ui::kTitleSize, palette::kText, TextAlign::Left));
  ui::term_label(world, "MovesCaption", top, ui::kCentre, Vec2(-100.0f, 38.0f), Vec2(200.0f, 40.0f), "Moves",
                 ui::kCaptionSize, palette::kMuted, TextAlign::Center);
  labels.currentMoves = ref(ui::label(world, "MovesValue", top, ui::kCentre, Vec2(-100.0f, -16.0f), Vec2(200.0f, 80.0f),
                                      "0", ui::kNumberSize, palette::kText, TextAlign::Center));
  ui::label(world, "MovesSlash", top, ui::kCentre, Vec2(0.0f, -16.0f), Vec2(60.0f, 80.0f), "/", ui::kNumberSize,
            palette::kMuted, TextAlign::Center);
  ui::term_label(world, "TargetCaption", top, ui::kCentre, Vec2(100.0f, 38.0f), Vec2(200.0f, 40.0f), "Target",
                 ui::kCaptionSize, palette::kMuted, TextAlign::Center);
  labels.targetMoves = ref(ui::label(world, "TargetValue", top, ui::kCentre, Vec2(100.0f, -16.0f), Vec2(200.0f, 80.0f),
                                     "0", ui::kNumberSize, palette::kGold, TextAlign::Center));
  ui::picture(world, "HintStockIcon", top, ui::kRight, Vec2(-200.0f, 0.0f), Vec2(90.0f), icons::kBulb);
  labels.availableHints = ref(ui::label(world, "HintStockValue", top, ui::kRight, Vec2(-80.0f, 0.0f),
                                        Vec2(120.0f, 90.0f), "0", ui::kNumberSize, palette::kText, TextAlign::Left));

  // Bottom bar: five large icon buttons.
  GameObject& bottom = ui::bar(world, "BottomBar", canvas, false, kBottomBarHeight, palette::kBar);
  ui::slide(bottom, Vec2(0.0f, -kBarOut), kBarSlideSeconds, false);
  panels.bottom = bottom.ref();
  struct Slot {
    const char* name;
    std::string_view icon;
    ButtonRef btn::*field;
  };
  const Slot slots[] = {{"PauseButton", icons::kPause, &btn::pause},
                        {"UndoButton", icons::kUndoOff, &btn::undo},
                        {"RestartButton", icons::kRestart, &btn::restart},
                        {"HintButton", icons::kHint, &btn::hint},
                        {"MenuButton", icons::kMenu, &btn::levelSelect}};
  float x = -2.0f * kBottomButtonGap;
  for (const Slot& slot : slots) {
    buttons.*(slot.field) =
        bref(ui::icon_button(world, slot.name, bottom, ui::kCentre, Vec2(x, 0.0f), kBottomButton, slot.icon));
    x += kBottomButtonGap;
  }

  // The stage banner under the top bar: the level and its stage, in the stage colour.
  GameObject& banner = ui::panel(world, "StageBanner", canvas, ui::kTop, Vec2(0.0f, -kTopBarHeight - 40.0f),
                                 Vec2(760.0f, 120.0f), stage.colour);
  const auto* text = world.find_service<platform::Localization>();
  const auto term = [text](std::string_view t) { return text ? text->translate(t) : std::string(t); };
  const GameAA& aa = GameManager::AA();
  ui::label(world, "StageBannerText", banner, ui::kCentre, Vec2(0.0f), Vec2(740.0f, 110.0f),
            fmt::format("{} {}  ·  {} {}", term("Level"), aa.currentLevelID + 1, term("Stage"), stage.number),
            ui::kBodySize + 8.0f, palette::kText, TextAlign::Center);
  ui::slide(banner, Vec2(0.0f, kBannerOut), kBannerSlideSeconds, true);
  panels.stageLevel = banner.ref();
}

}  // namespace game
