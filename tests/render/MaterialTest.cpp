// Materials: shared by name, owned copies per renderer, texture offsets and main texture swaps.
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "tests/render/RenderFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Exercises the two kinds of material slot on a renderer. A shared slot refers to the one material
// registered under a name in the render settings, so a change there shows in every renderer using
// it. Asking for material(i) on such a slot swaps in a copy the renderer owns, while
// drawn_material(i) only reads what would be drawn, which is why the checks go through it.
class MaterialTest : public test::RenderFixture {};

TEST_F(MaterialTest, SharedMaterialChangesReachEveryRendererOwnCopiesOnlyTheirOwn) {
  auto water = render.materials().get("Water");
  water->texture = "water";
  EXPECT_EQ(render.materials().get("Water"), water) << "one material per name";

  MeshRenderer& a = world.create("RiverA").add_component<MeshRenderer>();
  MeshRenderer& b = world.create("RiverB").add_component<MeshRenderer>();
  a.add_shared_material(water);
  b.add_shared_material(water);

  // Looking the material up by name gives the same object that both renderers hold, so this one
  // write is seen through a and b.
  render.materials().find("Water")->texture_offset = {0.25f, 0.0f};
  EXPECT_EQ(a.drawn_material(0)->texture_offset, Vec2(0.25f, 0.0f));
  EXPECT_EQ(b.drawn_material(0)->texture_offset, Vec2(0.25f, 0.0f));

  // Scrolling one renderer's own material leaves the shared one and the other renderer alone.
  Material* own = a.material(0);
  ASSERT_NE(own, nullptr);
  // The copy starts at the shared offset (0.25, 0), so subtracting (0.5, 0.1) gives (-0.25, -0.1).
  own->texture_offset -= Vec2{0.5f, 0.1f};
  EXPECT_FALSE(a.is_shared(0));
  EXPECT_EQ(a.drawn_material(0)->texture_offset, Vec2(-0.25f, -0.1f));
  EXPECT_EQ(a.drawn_material(0)->texture, "water") << "the copy starts as the shared material was";
  EXPECT_EQ(b.drawn_material(0)->texture_offset, Vec2(0.25f, 0.0f));
  EXPECT_EQ(water->texture_offset, Vec2(0.25f, 0.0f));
  EXPECT_EQ(a.material(0), own) << "the copy is made once";
}

TEST_F(MaterialTest, MainTextureSwapOnEveryMaterialOfARenderer) {
  MeshRenderer& lift = world.create("Lift").add_component<MeshRenderer>();
  lift.add_material(Material{"Body", "lift_off", kWhite, {}, Vec2{1.0f}});
  lift.add_material(Material{"Lamp", "lamp_off", kWhite, {}, Vec2{1.0f}});
  for (std::size_t i = 0; i < lift.material_count(); ++i) lift.material(i)->texture = "on";
  EXPECT_EQ(lift.drawn_material(0)->texture, "on");
  EXPECT_EQ(lift.drawn_material(1)->texture, "on");
  EXPECT_EQ(lift.shared_material(0), nullptr) << "own materials are not shared";
}

TEST_F(MaterialTest, SlotsOutOfRangeAreReportedNotTouched) {
  MeshRenderer& renderer = world.create("Rock").add_component<MeshRenderer>();
  // A null material adds no slot, so the renderer stays empty and index 2 below is out of range.
  renderer.add_shared_material(nullptr);
  EXPECT_EQ(renderer.material_count(), 0u);
  EXPECT_EQ(renderer.material(2), nullptr);
  EXPECT_EQ(renderer.drawn_material(2), nullptr);
  EXPECT_TRUE(captured.contains(LogLevel::Error, "renderer \"Rock\": no material 2"));
  EXPECT_EQ(captured.count(LogLevel::Error), 2u);
}

}  // namespace
