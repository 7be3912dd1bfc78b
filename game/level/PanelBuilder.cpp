// The level interface's panels: win, game over, hint offer and video offer, pause, the menus, the
// reset confirmation, the low frame-rate warning and the loading screen.
#include "game/level/LevelIcons.h"
#include "game/level/LevelInterface.h"
#include "game/level/LevelLayout.h"
#include "game/level/LevelsManager.h"
#include "game/level/UiKit.h"
#include "game/startup/LoadingIcon.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RightToLeftMirror.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextZoom.h"

#include <optional>
#include <string>

namespace game {

using platform::GameObject;
using platform::TextAlign;
using platform::Vec2;
using platform::World;

namespace {

constexpr float kPanelOut = 3000.0f;  // a centred panel this far up is off screen in either arrangement
constexpr float kPanelSlideSeconds = 0.5f;
constexpr float kPackageSlideSeconds = 1.6f;               // the package runs four times faster: 0.4 s
constexpr float kStarSlideSeconds[] = {1.6f, 2.4f, 3.2f};  // the stars land one after another
constexpr float kPackageOvershoot = 40.0f;
constexpr float kIconButton = 170.0f;
constexpr float kSmallButton = 120.0f;
constexpr float kGamesButtonX = 345.0f;
constexpr Vec2 kGamesButtonSize{300.0f, 110.0f};
constexpr Vec2 kWinRowButton{440.0f, 96.0f};
constexpr float kHintOfferStep = 270.0f;  // between the hint offer's three buttons

platform::Text& title(World& world, GameObject& panel, std::string_view term, float y, float width) {
  return ui::term_label(world, std::string(panel.name()) + "Title", panel, ui::kTop, Vec2(0.0f, y), Vec2(width, 90.0f),
                        term, ui::kTitleSize, palette::kText, TextAlign::Center);
}

platform::Text& body(World& world, GameObject& panel, std::string_view term, float y, float width) {
  return ui::term_label(world, std::string(panel.name()) + "Text", panel, ui::kCentre, Vec2(0.0f, y),
                        Vec2(width, 120.0f), term, ui::kBodySize, palette::kMuted, TextAlign::Center);
}

// The panel's contents read from the right in a right-to-left language.
void reads_from_the_right(GameObject& panel) {
  if (!panel.get_component<platform::RightToLeftMirror>()) panel.add_component<platform::RightToLeftMirror>();
}

// A centred panel that slides in from the top with its own UIAnimation, hidden until asked for.
// Only panels that open while the game runs overshoot: the settling leg of an overshoot waits for
// game time, so a panel opened over a paused game would rest a little off its place.
// A panel with a size of its own on portrait screens says so in `portrait`.
GameObject& centred_panel(World& world, GameObject& canvas, std::string name, Vec2 size, bool overshoot = false,
                          std::optional<Vec2> portrait = std::nullopt) {
  GameObject& p = ui::panel(world, std::move(name), canvas, ui::kCentre, Vec2(0.0f), size, palette::kPanel);
  reads_from_the_right(p);
  p.add_component<platform::TextZoom>();
  if (portrait) arrange(p, Vec2(0.0f), *portrait);
  ui::slide(p, Vec2(0.0f, kPanelOut), kPanelSlideSeconds, overshoot);
  p.set_active(false);
  return p;
}

// A panel moved by the interface animation package: it drops in from the top with an overshoot.
platform::PanelSlide& package_slide(GameObject& panel, float seconds) {
  auto& slide = panel.add_component<platform::PanelSlide>();
  slide.side = platform::SlideSide::Top;
  slide.duration = seconds;
  slide.overshoot = kPackageOvershoot;
  return slide;
}

// A centred panel the animation package drops in, hidden until asked for.
GameObject& package_panel(World& world, GameObject& canvas, std::string name, Vec2 size) {
  GameObject& p = ui::panel(world, std::move(name), canvas, ui::kCentre, Vec2(0.0f), size, palette::kPanel);
  reads_from_the_right(p);
  p.add_component<platform::TextZoom>();
  package_slide(p, kPackageSlideSeconds);
  p.set_active(false);
  return p;
}

// A caption under an icon button.
void caption(World& world, GameObject& parent, const platform::Button& button, std::string_view term) {
  const Vec2 at = button.object().get_component<platform::RectTransform>()->anchored_position();
  ui::term_label(world, std::string(button.object().name()) + "Caption", parent, ui::kCentre,
                 at - Vec2(0.0f, kIconButton * 0.5f + 26.0f), Vec2(260.0f, 44.0f), term, ui::kCaptionSize,
                 palette::kMuted, TextAlign::Center);
}

ButtonRef bref(platform::Button& b) {
  return b.ref_as(&b);
}

LabelRef tref(platform::Text& t) {
  return t.ref_as(&t);
}

}  // namespace

void build_win_panel(World& world, GameObject& canvas, LevelsManager& controller) {
  GameObject& win = package_panel(world, canvas, "WinPanel", Vec2(980.0f, 1000.0f));
  controller.panels.win = win.ref();
  title(world, win, "LevelComplete", -30.0f, 900.0f);

  // Three star places; the stars earned drop into them.
  const Vec2 places[] = {{-230.0f, 150.0f}, {0.0f, 185.0f}, {230.0f, 150.0f}};
  const float sizes[] = {170.0f, 210.0f, 170.0f};
  controller.stars.clear();
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    ui::picture(world, "StarPlace" + n, win, ui::kCentre, places[i], Vec2(sizes[i]), icons::kStarEmpty);
    platform::Image& star = ui::picture(world, "Star" + n, win, ui::kCentre, places[i], Vec2(sizes[i]), icons::kStar);
    package_slide(star.object(), kStarSlideSeconds[i]).overshoot = kPackageOvershoot * 0.5f;
    star.object().set_active(false);
    controller.stars.push_back(star.object().ref());
  }

  // Moves, target and best, side by side.
  struct Column {
    const char* name;
    std::string_view term;
    float x;
    LabelRef lbl::*field;
  };
  const Column columns[] = {{"WinMoves", "Moves", -280.0f, &lbl::winTotalMoves},
                            {"WinTarget", "Target", 0.0f, &lbl::winTargetMoves},
                            {"WinBest", "Best", 280.0f, &lbl::winBestMoves}};
  for (const Column& c : columns) {
    ui::term_label(world, std::string(c.name) + "Caption", win, ui::kCentre, Vec2(c.x, -5.0f), Vec2(260.0f, 44.0f),
                   c.term, ui::kCaptionSize, palette::kMuted, TextAlign::Center);
    controller.labels.*(c.field) =
        tref(ui::label(world, std::string(c.name) + "Value", win, ui::kCentre, Vec2(c.x, -60.0f), Vec2(260.0f, 80.0f),
                       "0", ui::kNumberSize, palette::kText, TextAlign::Center));
  }

  // The medal notice, shown for a win under the target.
  GameObject& medal =
      ui::panel(world, "MedalNotice", win, ui::kCentre, Vec2(0.0f, -140.0f), Vec2(620.0f, 84.0f), palette::kPanelEdge);
  ui::picture(world, "MedalIcon", medal, ui::kLeft, Vec2(20.0f, 0.0f), Vec2(72.0f), icons::kMedal);
  ui::term_label(world, "MedalText", medal, ui::kCentre, Vec2(30.0f, 0.0f), Vec2(520.0f, 70.0f), "MedalEarned",
                 ui::kBodySize, palette::kGold, TextAlign::Center);
  medal.set_active(false);
  controller.panels.medal = medal.ref();

  // The play kept as a replay file, and the shortest solution played from the start; where the
  // replay went, under them.
  controller.buttons.saveReplay =
      bref(ui::text_button(world, "SaveReplayButton", win, ui::kCentre, Vec2(-235.0f, -235.0f), kWinRowButton,
                           palette::kNeutral, "SaveReplay"));
  controller.buttons.watchSolution =
      bref(ui::text_button(world, "WatchSolutionButton", win, ui::kCentre, Vec2(235.0f, -235.0f), kWinRowButton,
                           palette::kNeutral, "WatchSolution"));
  controller.labels.replayFile =
      tref(ui::label(world, "ReplayFileLabel", win, ui::kCentre, Vec2(0.0f, -300.0f), Vec2(900.0f, 34.0f), "",
                     ui::kCaptionSize * 0.8f, palette::kMuted, TextAlign::Center));

  platform::Button& replay =
      ui::icon_button(world, "WinRestartButton", win, ui::kCentre, Vec2(-250.0f, -405.0f), kIconButton, icons::kReplay);
  controller.buttons.winRestart = bref(replay);
  platform::Button& next = ui::text_button(world, "NextButton", win, ui::kCentre, Vec2(110.0f, -405.0f),
                                           Vec2(420.0f, 150.0f), palette::kGo, "Next");
  ui::picture(world, "NextArrow", next.object(), ui::kRight, Vec2(-20.0f, 0.0f), Vec2(110.0f), icons::kNext);
  controller.buttons.next = bref(next);
}

void build_game_over_panel(World& world, GameObject& canvas, LevelsManager& controller) {
  GameObject& over = centred_panel(world, canvas, "GameOverPanel", Vec2(900.0f, 640.0f), true);
  controller.panels.gameOver = over.ref();
  title(world, over, "OopsFall", -40.0f, 860.0f);
  body(world, over, "TryAgain", 120.0f, 820.0f);
  platform::Button& replay =
      ui::icon_button(world, "GoRestartButton", over, ui::kCentre, Vec2(-170.0f, -90.0f), kIconButton, icons::kReplay);
  caption(world, over, replay, "Replay");
  controller.buttons.goRestart = bref(replay);
  platform::Button& hint =
      ui::icon_button(world, "GoHintButton", over, ui::kCentre, Vec2(170.0f, -90.0f), kIconButton, icons::kHint);
  caption(world, over, hint, "Hint");
  controller.buttons.goHint = bref(hint);
  // The hint stock as a badge on the hint button.
  GameObject& badge =
      ui::panel(world, "GoHintBadge", hint.object(), ui::kTopRight, Vec2(10.0f, 10.0f), Vec2(70.0f), palette::kStop);
  badge.get_component<platform::Image>()->set_raycast_target(false);
  controller.labels.goAvailableHints = tref(ui::label(world, "GoHintCount", badge, ui::kCentre, Vec2(0.0f), Vec2(70.0f),
                                                      "0", ui::kBodySize, palette::kText, TextAlign::Center));
}

void build_hint_panels(World& world, GameObject& canvas, LevelsManager& controller) {
  GameObject& hint = centred_panel(world, canvas, "HintPanel", Vec2(900.0f, 600.0f));
  controller.panels.hint = hint.ref();
  title(world, hint, "NeedHint", -40.0f, 820.0f);
  body(world, hint, "HintText", 110.0f, 780.0f);
  platform::Button& take = ui::icon_button(world, "Hint2Button", hint, ui::kCentre, Vec2(-kHintOfferStep, -100.0f),
                                           kIconButton, icons::kHint);
  caption(world, hint, take, "Hint");
  controller.buttons.hint2 = bref(take);
  GameObject& badge =
      ui::panel(world, "Hint2Badge", take.object(), ui::kTopRight, Vec2(10.0f, 10.0f), Vec2(70.0f), palette::kStop);
  badge.get_component<platform::Image>()->set_raycast_target(false);
  controller.labels.hintAvailableHints =
      tref(ui::label(world, "Hint2Count", badge, ui::kCentre, Vec2(0.0f), Vec2(70.0f), "0", ui::kBodySize,
                     palette::kText, TextAlign::Center));
  platform::Button& here =
      ui::icon_button(world, "Hint2HereButton", hint, ui::kCentre, Vec2(0.0f, -100.0f), kIconButton, icons::kHintHere);
  caption(world, hint, here, "HintHere");
  controller.buttons.hint2Here = bref(here);
  platform::Button& close = ui::icon_button(world, "HintCloseButton", hint, ui::kCentre, Vec2(kHintOfferStep, -100.0f),
                                            kIconButton, icons::kClose);
  caption(world, hint, close, "Close");
  controller.buttons.hintClose = bref(close);

  // The video offer: shown beside the hint offer and the game-over panel when a video is ready.
  GameObject& ad =
      ui::panel(world, "AdPanel", canvas, ui::kRight, Vec2(-60.0f, 0.0f), Vec2(520.0f, 420.0f), palette::kPanel);
  ui::slide(ad, Vec2(900.0f, 0.0f), kPanelSlideSeconds, false);
  ad.set_active(false);
  controller.panels.ad = ad.ref();
  ui::term_label(world, "AdText", ad, ui::kCentre, Vec2(0.0f, 70.0f), Vec2(460.0f, 170.0f), "Watch a video for a hint",
                 ui::kBodySize, palette::kText, TextAlign::Center);
  // The scene's video manager (AdsManager) plays a video when this is pressed.
  controller.buttons.adWatch = bref(ui::text_button(world, "AdWatchButton", ad, ui::kCentre, Vec2(0.0f, -110.0f),
                                                    Vec2(420.0f, 110.0f), palette::kGo, "WatchVideo"));
  controller.buttons.adClose = bref(
      ui::icon_button(world, "AdCloseButton", ad, ui::kTopRight, Vec2(-20.0f, -20.0f), kSmallButton, icons::kClose));
}

void build_pause_panel(World& world, GameObject& canvas, LevelsManager& controller) {
  GameObject& pause = centred_panel(world, canvas, "PausePanel", Vec2(1040.0f, 820.0f));
  controller.panels.pause = pause.ref();
  title(world, pause, "Paused", -40.0f, 900.0f);
  platform::Button& resume =
      ui::icon_button(world, "ResumeButton", pause, ui::kCentre, Vec2(0.0f, 120.0f), 230.0f, icons::kPlay);
  controller.buttons.resume = bref(resume);
  // The games service's two screens, either side of Resume (the scene's GPSManager opens them).
  controller.buttons.leaderboards =
      bref(ui::text_button(world, "LeaderboardsButton", pause, ui::kCentre, Vec2(-kGamesButtonX, 120.0f),
                           kGamesButtonSize, palette::kNeutral, "Leaderboards"));
  controller.buttons.achievements =
      bref(ui::text_button(world, "AchievementsButton", pause, ui::kCentre, Vec2(kGamesButtonX, 120.0f),
                           kGamesButtonSize, palette::kNeutral, "Achievements"));
  struct Entry {
    const char* name;
    std::string_view icon;
    std::string_view term;
    ButtonRef btn::*field;
  };
  const Entry entries[] = {{"SettingsButton", icons::kSettings, "Settings", &btn::settings},
                           {"CreditsButton", icons::kCredits, "Credits", &btn::credits},
                           {"ReviewButton", icons::kRate, "Rate", &btn::review},
                           {"ResetButton", icons::kReset, "ResetProgress", &btn::reset},
                           // While one of the player's own levels plays, in the reset's place.
                           {"EditorReturnButton", icons::kMenu, "editor.back", &btn::backToEditor}};
  float x = -345.0f;
  for (const Entry& e : entries) {
    platform::Button& b = ui::icon_button(world, e.name, pause, ui::kCentre, Vec2(x, -150.0f), 150.0f, e.icon);
    // The caption is the button's child: a button left out (Rate, with no store page) takes it along.
    ui::term_label(world, std::string(e.name) + "Caption", b.object(), ui::kCentre,
                   Vec2(0.0f, -(150.0f * 0.5f + 26.0f)), Vec2(260.0f, 44.0f), e.term, ui::kCaptionSize, palette::kMuted,
                   TextAlign::Center);
    controller.buttons.*(e.field) = bref(b);
    if (e.field != &btn::reset) x += 230.0f;
  }
  controller.labels.version = tref(ui::label(world, "VersionLabel", pause, ui::kBottom, Vec2(0.0f, 20.0f),
                                             Vec2(400.0f, 40.0f), "v" + std::string(platform::Device::version()),
                                             ui::kCaptionSize, palette::kMuted, TextAlign::Center));
}

void build_menu_panels(World& world, GameObject& canvas, LevelsManager& controller) {
  // Panels that the menus fill; each has its title and its close button.
  struct Menu {
    const char* name;
    std::string_view term;
    Vec2 size;
    std::optional<Vec2> portrait;
    platform::ObjRef pan::*panel;
    ButtonRef btn::*close;
  };
  const Menu menus[] = {
      {"LevelSelectPanel",
       "Levels",
       {1560.0f, 920.0f},
       Vec2(1000.0f, 1300.0f),
       &pan::levelSelect,
       &btn::closeLevelSelect},
      {"SettingsPanel", "Settings", {1000.0f, 820.0f}, std::nullopt, &pan::settings, &btn::closeSettings},
      {"CreditsPanel", "Credits", {1000.0f, 820.0f}, std::nullopt, &pan::credits, &btn::closeCredits},
      {"RatePanel", "RateQuestion", {1000.0f, 600.0f}, std::nullopt, &pan::rate, &btn::closeRate},
  };
  for (const Menu& m : menus) {
    GameObject& p = centred_panel(world, canvas, m.name, m.size, false, m.portrait);
    platform::Text& heading = title(world, p, m.term, -40.0f, m.size.x - 260.0f);
    if (m.portrait) arrange(heading.object(), Vec2(0.0f, -40.0f), Vec2(m.portrait->x - 260.0f, 90.0f));
    controller.panels.*(m.panel) = p.ref();
    controller.buttons.*(m.close) = bref(ui::icon_button(world, std::string(m.name) + "Close", p, ui::kTopRight,
                                                         Vec2(-24.0f, -24.0f), kSmallButton, icons::kClose));
  }

  // The rate panel asks, and sends a player who likes the game to its store page.
  if (GameObject* rate = controller.panels.rate.get()) {
    body(world, *rate, "Do you like the game? Tell us!", 40.0f, 860.0f);
    controller.buttons.rate = bref(ui::text_button(world, "RateGameButton", *rate, ui::kCentre, Vec2(0.0f, -150.0f),
                                                   Vec2(480.0f, 130.0f), palette::kGo, "Rate the game"));
  }

  GameObject& reset = centred_panel(world, canvas, "ResetProgressPanel", Vec2(1000.0f, 620.0f));
  controller.panels.resetProgress = reset.ref();
  title(world, reset, "ResetQuestion", -40.0f, 900.0f);
  body(world, reset, "ResetText", 70.0f, 860.0f);
  controller.buttons.resetProgress =
      bref(ui::text_button(world, "ResetConfirmButton", reset, ui::kCentre, Vec2(-210.0f, -170.0f),
                           Vec2(360.0f, 130.0f), palette::kStop, "Reset"));
  controller.buttons.closeReset =
      bref(ui::text_button(world, "ResetCancelButton", reset, ui::kCentre, Vec2(210.0f, -170.0f), Vec2(360.0f, 130.0f),
                           palette::kNeutral, "Cancel"));
}

void build_warning_and_loading(World& world, GameObject& canvas, LevelsManager& controller) {
  GameObject& warning = package_panel(world, canvas, "WarningPanel", Vec2(1060.0f, 600.0f));
  controller.panels.warning = warning.ref();
  title(world, warning, "SlowTitle", -40.0f, 960.0f);
  body(world, warning, "SlowText", 70.0f, 940.0f);
  controller.buttons.okWarning =
      bref(ui::text_button(world, "OkWarningButton", warning, ui::kCentre, Vec2(-220.0f, -170.0f), Vec2(380.0f, 130.0f),
                           palette::kGo, "TurnShadowsOff"));
  controller.buttons.closeWarning =
      bref(ui::text_button(world, "CloseWarningButton", warning, ui::kCentre, Vec2(220.0f, -170.0f),
                           Vec2(380.0f, 130.0f), palette::kNeutral, "KeepShadows"));

  // The loading screen covers everything; it fades in as the scene change begins.
  GameObject& loading = world.create("LoadingScreen", &canvas);
  loading.add_component<platform::RectTransform>().stretch();
  loading.add_component<platform::Image>().set_colour(palette::kLoadingBack);
  loading.add_component<platform::CanvasGroup>();
  platform::Image& spinner =
      ui::picture(world, "LoadingIcon", loading, ui::kCentre, Vec2(0.0f, 40.0f), Vec2(180.0f), icons::kLoading);
  spinner.object().add_component<LoadingIcon>();
  ui::term_label(world, "LoadingText", loading, ui::kCentre, Vec2(0.0f, -110.0f), Vec2(600.0f, 60.0f), "Loading",
                 ui::kBodySize, palette::kMuted, TextAlign::Center);
  loading.set_active(false);
  controller.panels.loading = loading.ref();
}

}  // namespace game
