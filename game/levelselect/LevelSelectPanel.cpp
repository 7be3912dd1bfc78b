// The level select panel's objects (see LevelSelectPanel.h).
#include "game/levelselect/LevelSelectPanel.h"

#include "game/levelselect/ButtonPulse.h"
#include "game/levelselect/LevelSelectManager.h"
#include "game/startup/UIAnimation.h"
#include "platform/core/World.h"
#include "platform/render/Colour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace game {

namespace {

constexpr int kColumns = 4;
constexpr int kRows = 4;
constexpr platform::Vec2 kCentre{0.5f, 0.5f};
constexpr platform::Vec2 kWindowSize{1100.0f, 900.0f};
constexpr platform::Vec2 kHolderSize{170.0f, 180.0f};
constexpr platform::Vec2 kButtonSize{140.0f, 140.0f};
constexpr platform::Vec2 kStripSize{130.0f, 36.0f};
constexpr platform::Vec2 kArrowSize{110.0f, 110.0f};
constexpr platform::Vec2 kCloseSize{90.0f, 90.0f};
constexpr float kColumnStep = 200.0f;
constexpr float kRowStep = 190.0f;
constexpr float kGridTop = 300.0f;  // above the window's centre
constexpr float kArrowX = 470.0f;
constexpr float kLabelSize = 48.0f;
constexpr float kWindowOut = 1200.0f;  // above its place: off the top of the screen
constexpr float kSlideSeconds = 0.6f;
constexpr platform::Colour kBackdrop{0.0f, 0.0f, 0.0f, 0.55f};
constexpr platform::Colour kWindowColour{0.16f, 0.2f, 0.3f, 0.96f};

platform::GameObject& element(platform::World& world, const std::string& name, platform::GameObject& parent,
                              platform::Vec2 position, platform::Vec2 size) {
  platform::GameObject& o = world.create(name, &parent);
  o.add_component<platform::RectTransform>().place(kCentre, position, size);
  return o;
}

platform::Button& button(platform::World& world, const std::string& name, platform::GameObject& parent,
                         platform::Vec2 position, platform::Vec2 size, const std::string& picture) {
  platform::GameObject& o = element(world, name, parent, position, size);
  o.add_component<platform::Image>().set_picture(picture);
  return o.add_component<platform::Button>();
}

}  // namespace

std::string level_button_name(int holder) {
  return fmt::format("LevelButton{:02}", holder + 1);
}

LevelSelectPanel build_level_select_panel(platform::World& world, platform::GameObject& canvas) {
  LevelSelectPanel built;
  platform::GameObject& panel = world.create(kLevelSelectPanelName, &canvas);
  panel.add_component<platform::RectTransform>().stretch();
  panel.add_component<platform::Image>().set_colour(kBackdrop);
  built.panel = &panel;

  platform::GameObject& window = element(world, "LevelSelectWindow", panel, {0.0f, 0.0f}, kWindowSize);
  window.add_component<platform::Image>().set_colour(kWindowColour);
  auto& slide = window.add_component<UIAnimation>();
  slide.moveFrom = MoveFrom::UpperScreenEdge;
  slide.moveType = MoveType::InBack;
  slide.MoveOutPosition = {0.0f, kWindowOut};
  slide.TimeSpeed = kSlideSeconds;
  slide.Shake = UIAnimation::kDefaultShake * 30.0f;  // a visible bounce at this size

  auto& manager = panel.add_component<LevelSelectManager>();
  manager.icons = {LevelSelectPictures::kLocked, LevelSelectPictures::kGris,  LevelSelectPictures::kVerde,
                   LevelSelectPictures::kAzul,   LevelSelectPictures::kStars, LevelSelectPictures::kStar1,
                   LevelSelectPictures::kStar2,  LevelSelectPictures::kStar3};
  for (int i = 0; i < kRows * kColumns; ++i) {
    const int row = i / kColumns;
    const int column = i % kColumns;
    const platform::Vec2 at{(static_cast<float>(column) - (kColumns - 1) * 0.5f) * kColumnStep,
                            kGridTop - static_cast<float>(row) * kRowStep};
    platform::GameObject& holder = element(world, fmt::format("LevelHolder{:02}", i + 1), window, at, kHolderSize);
    platform::Button& b =
        button(world, level_button_name(i), holder, {0.0f, 18.0f}, kButtonSize, LevelSelectPictures::kLocked);
    auto& label = element(world, "Number", b.object(), {0.0f, 0.0f}, kButtonSize).add_component<platform::Text>();
    label.size = kLabelSize;
    label.set_text(std::to_string(i + 1));
    b.object().add_component<ButtonPulse>().set_enabled(false);
    element(world, "Stars", holder, {0.0f, -70.0f}, kStripSize)
        .add_component<platform::Image>()
        .set_picture(LevelSelectPictures::kStars);
    manager.levels.push_back(holder.ref());
  }
  platform::Button& prev = button(world, kLevelsPrevName, window, {-kArrowX, 0.0f}, kArrowSize, "ArrowLeft");
  platform::Button& next = button(world, kLevelsNextName, window, {kArrowX, 0.0f}, kArrowSize, "ArrowRight");
  manager.prev = prev.ref_as(&prev);
  manager.next = next.ref_as(&next);
  built.close = &button(world, kCloseLevelSelectName, window,
                        {kWindowSize.x * 0.5f - 60.0f, kWindowSize.y * 0.5f - 60.0f}, kCloseSize, "Close");
  built.manager = &manager;
  panel.set_active(false);
  return built;
}

}  // namespace game
