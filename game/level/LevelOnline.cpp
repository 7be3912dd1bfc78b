// The level scene's online parts and the account sheet (see LevelOnline.h).
#include "game/level/LevelOnline.h"

#include "game/level/AccountPanel.h"
#include "game/level/LevelIcons.h"
#include "game/level/LevelsManager.h"
#include "game/level/UiKit.h"
#include "game/services/AdsManager.h"
#include "game/services/GPSManager.h"
#include "game/services/OnlineServices.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"

#include <string>

namespace game {

using platform::GameObject;
using platform::TextAlign;
using platform::Vec2;
using platform::World;

namespace {

// The settings panel's account button, right of the language flag.
constexpr Vec2 kAccountButtonAt{300.0f, -110.0f};
constexpr Vec2 kAccountButtonSize{300.0f, 100.0f};
// The sheet, in the settings panel's frame (1000 × 820, centred).
constexpr float kCloseButton = 120.0f;
// Heights and centres below are chosen together. The password field ends at -45, the sign-in
// button runs from -75 to -195 and the status line from -225 to -335, inside the frame's lower
// edge at -410. Changing one size means checking its neighbours.
constexpr Vec2 kFieldSize{640.0f, 90.0f};
constexpr Vec2 kCaptionSize{640.0f, 44.0f};
constexpr float kEmailY = 150.0f;
constexpr float kPasswordY = 0.0f;
// Measured between centres: the caption's lower edge is 68 - 22 = 46 above the field's centre and
// the field's upper edge 45, which leaves one unit between them.
constexpr float kCaptionAbove = 68.0f;
constexpr Vec2 kSignInAt{0.0f, -135.0f};
constexpr Vec2 kSignInSize{420.0f, 120.0f};
constexpr Vec2 kStatusAt{0.0f, -280.0f};
constexpr Vec2 kStatusSize{860.0f, 110.0f};
// Taken off the whole width and height, so the text box is 620 × 70 with 10 units free on each
// side.
constexpr float kFieldPadding = 20.0f;

// Builds caption, box and text as separate objects named after `name`, then puts the input
// component on the box. The returned reference belongs to that box, which is a child of the sheet.
platform::TextField& field(World& world, const char* name, GameObject& sheet, float y, std::string_view caption,
                           std::size_t maxLength, bool masked) {
  ui::term_label(world, std::string(name) + "Caption", sheet, ui::kCentre, Vec2(0.0f, y + kCaptionAbove), kCaptionSize,
                 caption, ui::kCaptionSize, palette::kMuted, TextAlign::Left);
  GameObject& box = ui::panel(world, name, sheet, ui::kCentre, Vec2(0.0f, y), kFieldSize, palette::kPanelEdge);
  platform::Text& text =
      ui::label(world, std::string(name) + "Text", box, ui::kCentre, Vec2(0.0f), kFieldSize - Vec2(kFieldPadding), "",
                ui::kBodySize, palette::kText, TextAlign::Left);
  // The box is one line tall, so a long entry must not break into a second line.
  text.wrap = false;
  auto& input = box.add_component<platform::TextField>();
  input.label = text.ref_as(&text);
  input.max_length = maxLength;
  input.masked = masked;
  return input;
}

}  // namespace

// Call this once the controller's buttons and panels are filled: the references are taken over as
// they are at this moment, and controls built later would not reach the two services.
void add_level_online_parts(World& world, LevelsManager& controller, GameObject& canvas) {
  const OnlineSceneParts parts = AddOnlineSceneParts(world, canvas);
  parts.ads->button = controller.buttons.adWatch;
  parts.ads->panel = controller.panels.ad;
  parts.ads->closeButton = controller.buttons.adClose.object();
  parts.gps->goals = controller.buttons.leaderboards;
  parts.gps->achievements = controller.buttons.achievements;
}

void build_account_panel(World& world, LevelsManager& controller) {
  GameObject* settings = controller.panels.settings.get();
  // Without a settings panel nothing is built and the controller's account entries keep their
  // values, so the settings panel has to exist before this call.
  if (!settings) return;
  // Child of the settings panel rather than of the sheet, so it remains usable while the sheet is
  // hidden.
  platform::Button& open = ui::text_button(world, "AccountButton", *settings, ui::kCentre, kAccountButtonAt,
                                           kAccountButtonSize, palette::kNeutral, "account.title");

  // The sheet covers the settings panel; its picture shields the settings beneath.
  GameObject& sheet = world.create("AccountSheet", settings);
  // Stretched over its parent, the sheet follows the settings panel's size instead of repeating
  // it.
  sheet.add_component<platform::RectTransform>().stretch();
  sheet.add_component<platform::Image>().set_colour(palette::kPanel);
  ui::term_label(world, "AccountTitle", sheet, ui::kTop, Vec2(0.0f, -40.0f), Vec2(740.0f, 90.0f), "account.title",
                 ui::kTitleSize, palette::kText, TextAlign::Center);
  platform::Button& close =
      ui::icon_button(world, "AccountClose", sheet, ui::kTopRight, Vec2(-24.0f, -24.0f), kCloseButton, icons::kClose);
  platform::TextField& email =
      field(world, kAccountEmailField, sheet, kEmailY, "account.email", AccountPanel::kEmailMaxLength, false);
  platform::TextField& password = field(world, kAccountPasswordField, sheet, kPasswordY, "account.password",
                                        AccountPanel::kPasswordMaxLength, true);
  platform::Button& signIn = ui::text_button(world, "SignInButton", sheet, ui::kCentre, kSignInAt, kSignInSize,
                                             palette::kGo, "account.signIn");

  // The component sits on the settings panel, not on the sheet, so switching the sheet off doesn't
  // switch off the object that holds it.
  auto& panel = settings->add_component<AccountPanel>();
  panel.sheet = sheet.ref();
  panel.email = email.ref_as(&email);
  panel.password = password.ref_as(&password);
  panel.open = open.ref_as(&open);
  panel.close = close.ref_as(&close);
  panel.signIn = signIn.ref_as(&signIn);
  // One label per status term, all at the same place, so just one of them should be active at a
  // time. Their order matches kStatusTerms, which lets an index pick both the term and its label.
  for (std::size_t i = 0; i < AccountPanel::kStatusTerms.size(); ++i) {
    platform::Text& status =
        ui::term_label(world, "AccountStatus" + std::to_string(i), sheet, ui::kCentre, kStatusAt, kStatusSize,
                       AccountPanel::kStatusTerms[i], ui::kBodySize, palette::kMuted, TextAlign::Center);
    // The first term is the one showing at the start.
    status.object().set_active(i == 0);
    panel.statusLabels[i] = status.object().ref();
  }
  // The sheet starts closed; its children keep their own active flags, so the first status label
  // appears with it when it opens.
  sheet.set_active(false);

  // The controller gets the same references as the AccountPanel, so both work on the same sheet
  // and buttons.
  controller.panels.account = sheet.ref();
  controller.buttons.account = panel.open;
  controller.buttons.closeAccount = panel.close;
  controller.buttons.signIn = panel.signIn;
}

}  // namespace game
