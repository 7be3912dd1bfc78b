// The board drawn in the player's palette: a change of the preference remakes the looks in the new
// colours at the dressing's next frame, retints the still tiles, and a board already in that palette
// is left as it is.
#include "game/board/BoardTemplates.h"
#include "game/board/NextTileManager.h"
#include "game/view/BoardDressing.h"
#include "game/view/Looks.h"
#include "game/view/Preferences.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

namespace {

// Follows one still tile through a change of palette. The looks are registered in the palette the
// preferences start with, and the dressing's Update then tints the tile. A second Update must
// leave the texture version alone, and after set_palette the next Update must raise it, record the
// new palette and retint the tile.
TEST(BoardFollowsPalette, AChangedPreferenceRemakesTheLooksAndRetintsStillTiles) {
  platform::log::set_stderr(false);
  platform::World world;
  platform::MeshLibrary meshes(world);
  platform::TextureLibrary textures(world);
  game::Preferences preferences(world, nullptr);
  game::register_looks(meshes, textures, preferences.palette());
  // Notes which palette the registered looks were made in. It has to match the registration above,
  // because the dressing goes by a difference in palette.
  preferences.set_looks_palette(preferences.palette());

  platform::GameObject& board = world.create("Board");
  auto& dressing = board.add_component<game::BoardDressing>();
  platform::GameObject& tile = world.create("BandaTile", &board);
  auto& info = tile.add_component<game::NextTileManager>();
  info.type = game::TileType::BandaLeft;
  info.still = true;
  auto& renderer = tile.add_component<platform::MeshRenderer>();
  renderer.mesh = "BandaTile";
  // The tint is read back from material 0, so the renderer needs one before the first Update.
  renderer.add_material(platform::Material{});
  dressing.Update();
  // Drops the fourth component, so that only red, green and blue are compared.
  const auto colour_of = [](const platform::Colour& c) { return glm::vec3(c); };
  EXPECT_EQ(colour_of(renderer.material(0)->colour), colour_of(game::look_colours(game::Palette::Default).stillTint));

  // Taken after the first Update, so nothing done in that frame counts as a remake.
  const std::uint64_t before = textures.version(game::kLiftOnTexture);
  dressing.Update();
  EXPECT_EQ(textures.version(game::kLiftOnTexture), before) << "nothing remade while the palette holds";

  preferences.set_palette(game::Palette::HighContrast);
  dressing.Update();
  EXPECT_GT(textures.version(game::kLiftOnTexture), before);
  EXPECT_EQ(preferences.looks_palette(), game::Palette::HighContrast);
  const platform::Colour corner = textures.find(game::kLiftOnTexture)->get(0, 0);
  const game::LookColours& hc = game::look_colours(game::Palette::HighContrast);
  // The corner may fall on either stripe colour, so the nearer of the two decides.
  const float to_a = glm::distance(glm::vec3(corner), colour_of(hc.liftOnA));
  const float to_b = glm::distance(glm::vec3(corner), colour_of(hc.liftOnB));
  EXPECT_LT(std::min(to_a, to_b), 0.02f) << "the stripes are the new palette's";
  EXPECT_EQ(colour_of(renderer.material(0)->colour), colour_of(hc.stillTint));
  // Locals are destroyed in reverse order, so the preferences and both libraries would go before
  // the world. Clearing it here removes the board while they still exist.
  world.clear();
  platform::log::set_stderr(true);
}

}  // namespace
