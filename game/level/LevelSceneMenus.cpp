// The level scene's menu contents, story presenter and tutorial help (see LevelSceneMenus.h).
#include "game/level/LevelSceneMenus.h"

#include "game/dialogs/StoryPresenter.h"
#include "game/level/HandNewManager.h"
#include "game/level/HelpManager1.h"
#include "game/level/HintPickups.h"
#include "game/level/LevelIcons.h"
#include "game/level/LevelLayout.h"
#include "game/level/LevelsManager.h"
#include "game/level/MenuArt.h"
#include "game/level/UiKit.h"
#include "game/levelselect/LevelSelectPanel.h"
#include "game/startup/CreditsManager.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextZoom.h"

#include <string>

namespace game {

using platform::GameObject;
using platform::TextAlign;
using platform::Vec2;
using platform::World;

namespace {

constexpr float kToggleSize = 170.0f;
constexpr float kToggleRowY = 150.0f;
// Centre to centre: the three toggles stand at x = -290, 0 and 290, so 170-unit buttons leave 120
// units between neighbours.
constexpr float kToggleGap = 290.0f;
constexpr float kLanguageY = -110.0f;
constexpr float kFlagSize = 150.0f;
constexpr float kNoticeY = 40.0f;  // above the panel's bottom edge
constexpr Vec2 kEditorButtonAt{300.0f, -110.0f};
constexpr Vec2 kEditorButtonSize{300.0f, 100.0f};
constexpr float kCaptionGap = 30.0f;
constexpr float kCreditsButton = 130.0f;
// Centre to centre, like kToggleGap: 130-unit buttons leave 40 units between them.
constexpr float kCreditsGap = 170.0f;
constexpr float kCreditsRowY = -200.0f;
constexpr float kHelpGap = 20.0f;  // under the top bar
constexpr Vec2 kHelpSize{1240.0f, 130.0f};
constexpr Vec2 kPortraitHelpSize{1000.0f, 240.0f};
// LevelScene.cpp has its own kHelpSlideSeconds of 0.4, the time the panel stack allows this panel
// to leave. It is this value divided by four, so the two have to change together.
constexpr float kHelpSlideSeconds = 1.6f;  // the package runs four times faster: 0.4 s
constexpr std::string_view kWebIcon = "ui_web";
constexpr std::string_view kPolicyIcon = "ui_policy";
constexpr std::string_view kFacebookIcon = "ui_facebook";
constexpr std::string_view kInstagramIcon = "ui_instagram";
constexpr std::string_view kTwitterIcon = "ui_twitter";

ButtonRef bref(platform::Button& b) {
  return b.ref_as(&b);
}

// A caption under a button of `buttonSize`: `at` is the button's centre in `parent`.
void caption_at(World& world, GameObject& parent, const platform::Button& button, Vec2 at, std::string_view term,
                float buttonSize) {
  // The label takes the button's object name plus "Caption", as in "WebButtonCaption". Its centre
  // lies half a button plus kCaptionGap below `at`: for a 170-unit toggle that is 85 + 30 = 115
  // units, so the toggles at y = 150 have their captions at y = 35.
  ui::term_label(world, std::string(button.object().name()) + "Caption", parent, ui::kCentre,
                 at - Vec2(0.0f, buttonSize * 0.5f + kCaptionGap), Vec2(300.0f, 44.0f), term, ui::kCaptionSize,
                 palette::kMuted, TextAlign::Center);
}

// Reads the button's position back from its transform, so the button must already be placed. The
// caption is anchored to the centre of `parent`, which matches only a button that is a
// centre-anchored child of that same parent.
void caption_under(World& world, GameObject& parent, const platform::Button& button, std::string_view term,
                   float buttonSize) {
  const Vec2 at = button.object().get_component<platform::RectTransform>()->anchored_position();
  caption_at(world, parent, button, at, term, buttonSize);
}

// Fills the settings panel and hands its buttons to the controller's records. Without the panel
// nothing is built and those references stay as they were. The buttons become children of the
// panel, which is why draw_sheets_over_settings has to run after this.
void build_settings(World& world, LevelsManager& controller) {
  GameObject* panel = controller.panels.settings.get();
  if (!panel) return;
  struct Toggle {
    std::string_view name;
    std::string_view term;
    ButtonRef btn::*field;
  };
  // Each row ties an object name and a caption term to the btn field that receives the button, so
  // another toggle needs a row here and a new starting x to keep the line centred.
  const Toggle toggles[] = {{kMusicButton, "menu.sound", &btn::music},
                            {kDialogsButton, "menu.dialogs", &btn::dialogs},
                            {kShadowButton, "menu.shadows", &btn::shadow}};
  float x = -kToggleGap;
  for (const Toggle& t : toggles) {
    platform::Button& b =
        ui::icon_button(world, std::string(t.name), *panel, ui::kCentre, Vec2(x, kToggleRowY), kToggleSize, icons::kOn);
    caption_under(world, *panel, b, t.term, kToggleSize);
    controller.buttons.*(t.field) = bref(b);
    x += kToggleGap;
  }
  // Made as a 150-unit square and cut to 150 by 100 below. The caption is placed from the square's
  // size, at y = -110 - 75 - 30 = -215, and the later resize does not move it.
  platform::Button& language = ui::icon_button(world, std::string(kLanguageButton), *panel, ui::kCentre,
                                               Vec2(0.0f, kLanguageY), kFlagSize, kFlagPictures[0]);
  // The name of the language in itself, under its flag.
  caption_under(world, *panel, language, "menu.languageName", kFlagSize);
  // Flags are 3 : 2.
  language.object().get_component<platform::RectTransform>()->set_size_delta(Vec2(kFlagSize, kFlagSize * 2.0f / 3.0f));
  controller.buttons.language = bref(language);
  controller.flags.assign(kFlagPictures.begin(), kFlagPictures.end());
  platform::Text& notice =
      ui::term_label(world, "ShadowSupportNotice", *panel, ui::kBottom, Vec2(0.0f, kNoticeY), Vec2(900.0f, 50.0f),
                     "menu.noShadows", ui::kCaptionSize, palette::kGold, TextAlign::Center);
  controller.labels.shadowSupport = notice.ref_as(&notice);
  // Beside the language, opposite the accessibility sheet's button: the level editor.
  controller.buttons.editor = bref(ui::text_button(world, "EditorButton", *panel, ui::kCentre, kEditorButtonAt,
                                                   kEditorButtonSize, palette::kNeutral, "editor.open"));
}

// Fills the credits panel: the text above, five page buttons below. The CreditsManager goes on the
// panel first because the loop stores each button in one of its fields.
void build_credits(World& world, LevelsManager& controller) {
  GameObject* panel = controller.panels.credits.get();
  if (!panel) return;
  ui::term_label(world, "CreditsText", *panel, ui::kCentre, Vec2(0.0f, 90.0f), Vec2(860.0f, 260.0f), "menu.creditsText",
                 ui::kBodySize, palette::kText, TextAlign::Center);
  auto& credits = panel->add_component<CreditsManager>();
  struct Page {
    const char* name;
    std::string_view icon;
    std::string_view term;
    platform::Ref<platform::Button> CreditsManager::*field;
  };
  const Page pages[] = {{"WebButton", kWebIcon, "menu.web", &CreditsManager::web},
                        {"PolicyButton", kPolicyIcon, "menu.privacy", &CreditsManager::policy},
                        {"FacebookButton", kFacebookIcon, "menu.facebook", &CreditsManager::facebook},
                        {"InstagramButton", kInstagramIcon, "menu.instagram", &CreditsManager::instagram},
                        {"TwitterButton", kTwitterIcon, "menu.twitter", &CreditsManager::twitter}};
  // Five buttons centred on the panel: -340, -170, 0, 170, 340. A change in the number of pages
  // needs another starting factor.
  float x = -2.0f * kCreditsGap;
  for (const Page& p : pages) {
    platform::Button& b =
        ui::icon_button(world, p.name, *panel, ui::kCentre, Vec2(x, kCreditsRowY), kCreditsButton, p.icon);
    // The caption is the button's own child, so a page hidden for want of an address takes it along.
    caption_at(world, b.object(), b, Vec2(0.0f), p.term, kCreditsButton);
    credits.*(p.field) = b.ref_as(&b);
    x += kCreditsGap;
  }
}

// Builds the tutorial strip beside the top bar, in the bar's own parent; without a top bar there
// is no tutorial. stack_level_panels looks the strip up by the name "HelpPanel", so the name must
// stay the same in both places.
void build_help(World& world, LevelsManager& controller) {
  const GameObject* top = controller.panels.top.get();
  GameObject* canvas = top ? top->parent() : nullptr;
  if (!canvas) return;
  GameObject& help = ui::panel(world, "HelpPanel", *canvas, ui::kTop, banner_position(kLandscapeStrips, kHelpGap),
                               kHelpSize, palette::kPanel);
  // The second arrangement, for portrait: narrower and taller than the landscape one, 1000 by 240
  // against 1240 by 130.
  arrange(help, banner_position(kPortraitStrips, kHelpGap), kPortraitHelpSize);
  // Just over the top bar: the pause, level-select and end panels cover the tutorial.
  help.place_after(*top);
  // The board's gestures refuse a touch that begins on an interface element, so a strip that
  // caught touches would block swipes started over it.
  help.get_component<platform::Image>()->set_raycast_target(false);  // the board's swipes pass through
  help.add_component<platform::TextZoom>();
  // The first entry's wording until an entry shows its own.
  platform::Text& text =
      ui::term_label(world, "HelpText", help, ui::kCentre, Vec2(0.0f), kHelpSize - Vec2(40.0f),
                     tutorial_entries().front().text, ui::kBodySize, palette::kText, TextAlign::Center);
  // The text keeps 40 units less than the strip in each direction: 1200 by 90 in landscape, 960 by
  // 200 in portrait.
  arrange(text.object(), Vec2(0.0f), kPortraitHelpSize - Vec2(40.0f));
  auto& slide = help.add_component<platform::PanelSlide>();
  slide.side = platform::SlideSide::Top;
  slide.duration = kHelpSlideSeconds;
  auto& manager = help.add_component<HelpManager1>();
  manager.label = text.ref_as(&text);
  manager.helps = tutorial_entries();
  // The hand is looked up once, here, so it must exist before the menus are built; otherwise the
  // manager's reference stays empty.
  if (GameObject* hand = world.find_with_tag("Hand"))
    if (auto* h = hand->get_component<HandNewManager>()) manager.hand = h->ref_as(h);
}

}  // namespace

// The list must not be empty: build_help takes the strip's initial wording from its first entry.
// Entries that share a level are numbered from 0 in the third value, as the two for "Level1-0"
// are.
std::vector<hlp> tutorial_entries() {
  return {
      {"Level1-0", "tutorial.swipe", 0, true},      {"Level1-0", "tutorial.meet", 1, false},
      {"Level1-1", "tutorial.hint", 0, true},       {"Level1-2", "tutorial.fall", 0, false},
      {"Level1-2", "tutorial.undo", 1, false},      {"Level1-6", "tutorial.push", 0, false},
      {"Level1-24", "tutorial.conveyor", 0, false}, {"Level2-39", "tutorial.lift", 0, false},
  };
}

// True for "Level3" alone; any other name gets the stacking presenter.
bool TellsStoryOneBubbleAtATime(std::string_view scene) {
  return scene == "Level3";
}

// Needs the panels already in the controller's records, and skips those that are missing. It must
// run before stack_level_panels, which copies buttons.music as the settings panel's first focus
// and looks for the help strip.
void build_menu_contents(World& world, LevelsManager& controller, const StageStyle& stage) {
  if (GameObject* levels = controller.panels.levelSelect.get()) add_level_select(world, *levels);
  build_settings(world, controller);
  build_credits(world, controller);
  if (GameObject* dialogs = controller.panels.dialogs.get()) {
    build_story_presenter(world, *dialogs,
                          TellsStoryOneBubbleAtATime(stage.name) ? PresenterKind::OneBubble : PresenterKind::Stacking);
    // The story starts with the heads-up bars, when the controller first shows this panel.
    dialogs->set_active(false);
  }
  build_help(world, controller);
  spawn_hint_pickups(world);
  dress_hint_hand(world);
}

// Gives the pointer its mesh only if it has no renderer yet, so a look added earlier, by a host's
// view hook for instance, is kept and a second call changes nothing.
void dress_hint_hand(World& world) {
  // A pointer drawn along its own −x.
  if (GameObject* holder = world.find_with_tag("Hand"))
    if (auto* hand = holder->get_component<HandNewManager>())
      if (GameObject* pointer = hand->hand.get(); pointer && !pointer->get_component<platform::MeshRenderer>()) {
        auto& look = pointer->add_component<platform::MeshRenderer>();
        look.mesh = kHintHandMesh;
        look.add_material(platform::Material{kHintHandMesh, "", platform::kWhite});
        // The default view's light casts soft shadows; the pointer is a sign to the player and
        // throws none on the board.
        look.cast_shadows = false;
      }
}

}  // namespace game
