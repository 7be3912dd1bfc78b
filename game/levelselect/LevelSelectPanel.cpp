// The level select's buttons (see LevelSelectPanel.h).
#include "game/levelselect/LevelSelectPanel.h"

#include "game/levelselect/ButtonPulse.h"
#include "game/levelselect/LevelSelectManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RightToLeftMirror.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace game {

namespace {

// A block of sixteen: eight columns of two rows on landscape screens, four of four on portrait ones.
constexpr int kColumns = 8;
// Rows times columns is the number of holders built and must match the manager's
// kDefaultLevelsXBlock (16), which add_level_select leaves as it is. The same sixteen make four
// rows of kPortraitColumns.
constexpr int kRows = 2;
constexpr int kPortraitColumns = 4;
constexpr platform::Vec2 kCentre{0.5f, 0.5f};
constexpr platform::Vec2 kHolderSize{150.0f, 200.0f};
constexpr platform::Vec2 kButtonSize{130.0f, 130.0f};
constexpr platform::Vec2 kStripSize{130.0f, 40.0f};
constexpr platform::Vec2 kArrowSize{110.0f, 110.0f};
constexpr float kColumnStep = 165.0f;
constexpr float kFirstRowY = 110.0f;
// Holders are 200 high, so 50 units stay free between rows.
constexpr float kRowStep = 250.0f;
constexpr float kButtonY = 25.0f;  // in the holder, above the strip
// The strip covers -92 to -52 and the button -40 to 90, so both fit the holder's -100 to 100 with
// 12 units between them.
constexpr float kStripY = -72.0f;
constexpr float kArrowX = 690.0f;
// The middle of the holder rows in both layouts: 110 and -140 on landscape, 360 down to -390 on
// portrait. A change to the row places has to move this too.
constexpr float kArrowY = -15.0f;
constexpr float kPortraitFirstRowY = 360.0f;
// The outer portrait column is centred at 1.5 * 165 = 247.5 and its holder ends at 322.5; the
// arrow begins at 420 - 55 = 365.
constexpr float kPortraitArrowX = 420.0f;
constexpr float kLabelSize = 52.0f;
constexpr platform::Colour kLabelColour{0.98f, 0.98f, 1.0f, 1.0f};

// Positions are offsets from the parent's centre, because the anchor is fixed to kCentre.
platform::GameObject& element(platform::World& world, const std::string& name, platform::GameObject& parent,
                              platform::Vec2 position, platform::Vec2 size) {
  platform::GameObject& o = world.create(name, &parent);
  o.add_component<platform::RectTransform>().place(kCentre, position, size);
  return o;
}

// Where a holder of the block stands: row and column of `columns` across, centred on the panel.
platform::Vec2 holder_place(int i, int columns, float firstRowY) {
  // For i = 9 in 8 columns: row 1, column 1, so x = (1 - 3.5) * 165 = -412.5 and y = 110 - 250 =
  // -140. In 4 portrait columns it is row 2, column 1, at x = -82.5 and y = 360 - 500 = -140.
  const int row = i / columns;
  const int column = i % columns;
  return {(static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * kColumnStep,
          firstRowY - static_cast<float>(row) * kRowStep};
}

// The element stands at `portrait` on portrait screens.
void arrange(platform::GameObject& element, platform::Vec2 portrait) {
  // The element must already stand at its landscape place when this is called. The portrait
  // position is set after capture and before apply, so that apply works with the new value.
  auto& layout = element.add_component<platform::OrientationLayout>();
  layout.capture();
  layout.portrait.position = portrait;
  layout.apply();
}

platform::Button& button(platform::World& world, const std::string& name, platform::GameObject& parent,
                         platform::Vec2 position, platform::Vec2 size, const std::string& picture) {
  platform::GameObject& o = element(world, name, parent, position, size);
  o.add_component<platform::Image>().set_picture(picture);
  return o.add_component<platform::Button>();
}

}  // namespace

// The number is the holder's, not the level's: on the second block "LevelButton01" shows level 17.
std::string level_button_name(int holder) {
  return fmt::format("LevelButton{:02}", holder + 1);
}

// The manager is added before its buttons exist, and its Start reads `levels`, `prev` and `next`,
// so this function must finish before Start runs.
LevelSelectManager& add_level_select(platform::World& world, platform::GameObject& panel) {
  auto& manager = panel.add_component<LevelSelectManager>();
  manager.icons = {LevelSelectPictures::kLocked, LevelSelectPictures::kGris,  LevelSelectPictures::kVerde,
                   LevelSelectPictures::kAzul,   LevelSelectPictures::kStars, LevelSelectPictures::kStar1,
                   LevelSelectPictures::kStar2,  LevelSelectPictures::kStar3};
  for (int i = 0; i < kRows * kColumns; ++i) {
    platform::GameObject& holder = element(world, fmt::format("LevelHolder{:02}", i + 1), panel,
                                           holder_place(i, kColumns, kFirstRowY), kHolderSize);
    arrange(holder, holder_place(i, kPortraitColumns, kPortraitFirstRowY));
    platform::Button& b =
        button(world, level_button_name(i), holder, {0.0f, kButtonY}, kButtonSize, LevelSelectPictures::kLocked);
    // The number and the pulse go under or on the button, where PartsOf searches for them. The
    // text here stands only until the manager fills the holder.
    auto& label = element(world, "Number", b.object(), {0.0f, 0.0f}, kButtonSize).add_component<platform::Text>();
    label.size = kLabelSize;
    label.set_colour(kLabelColour);
    label.set_text(std::to_string(i + 1));
    // Off until FillHolder turns it on for the current level.
    b.object().add_component<ButtonPulse>().set_enabled(false);
    // The name must contain kStarsChildMark for the manager to find the strip. It is a sibling of
    // the button, so the pulse does not scale it.
    element(world, "Stars", holder, {0.0f, kStripY}, kStripSize)
        .add_component<platform::Image>()
        .set_picture(LevelSelectPictures::kStars);
    // The order of this list decides which level each holder shows.
    manager.levels.push_back(holder.ref());
  }
  platform::Button& prev =
      button(world, kLevelsPrevName, panel, {-kArrowX, kArrowY}, kArrowSize, LevelSelectPictures::kArrowLeft);
  platform::Button& next =
      button(world, kLevelsNextName, panel, {kArrowX, kArrowY}, kArrowSize, LevelSelectPictures::kArrowRight);
  // Read from the right, level 1 stands at the top right and the earlier block lies to the right:
  // the arrows trade their pictures.
  auto* mirror = panel.get_component<platform::RightToLeftMirror>();
  // A mirror already on the panel is kept and gains one more pair of pictures.
  if (!mirror) mirror = &panel.add_component<platform::RightToLeftMirror>();
  mirror->mirrored_pictures.emplace_back(LevelSelectPictures::kArrowLeft, LevelSelectPictures::kArrowRight);
  arrange(prev.object(), {-kPortraitArrowX, kArrowY});
  arrange(next.object(), {kPortraitArrowX, kArrowY});
  manager.prev = prev.ref_as(&prev);
  manager.next = next.ref_as(&next);
  return manager;
}

}  // namespace game
