// The shadow map's redraw decision: whole, in part about what moved, or not at all.
#include "platform/render/ShadowMapState.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

using namespace platform;

namespace {

constexpr int kMap = 1024;
constexpr float kRadius = 8.0f;  // half the light view's side, world units
constexpr float kTexel = 2.0f * kRadius / kMap;

// A light looking straight down over a 16 x 16 area: world x, z map to the map's x, y.
glm::mat4 light_view() {
  const glm::mat4 view = glm::lookAt(glm::vec3(0, 20, 0), glm::vec3(0), glm::vec3(0, 0, 1));
  return glm::ortho(-kRadius, kRadius, -kRadius, kRadius, 0.01f, 40.0f) * view;
}

glm::mat4 at(float x, float z, float yaw_degrees = 0.0f) {
  return glm::rotate(glm::translate(glm::mat4(1.0f), {x, 0.0f, z}), glm::radians(yaw_degrees), {0, 1, 0});
}

struct Board {
  glm::mat4 light = light_view();
  int map = kMap;
  glm::mat4 tile = at(-4.0f, -4.0f);
  glm::mat4 star = at(4.0f, 4.0f);
  std::uint64_t star_version = 1;
  bool with_star = true;

  ShadowRedraw describe(ShadowMapState& state) const {
    state.begin(light, map, kTexel * 0.5f, 1.0f / kRadius);
    state.add_caster(1, 1, tile, 0.5f);
    if (with_star) state.add_caster(2, star_version, star, 0.5f);
    return state.needs_drawing();
  }
};

TEST(ShadowMapStateTest, DrawnWholeFirstThenNotAtRest) {
  ShadowMapState state;
  Board board;
  EXPECT_EQ(board.describe(state), ShadowRedraw::Whole);
  EXPECT_EQ(board.describe(state), ShadowRedraw::None);
  EXPECT_EQ(board.describe(state), ShadowRedraw::None);
  state.invalidate();
  EXPECT_EQ(board.describe(state), ShadowRedraw::Whole) << "after the map's texture was made again";
}

TEST(ShadowMapStateTest, ChangesOfLayoutRedrawTheWholeMap) {
  struct Case {
    const char* what;
    void (*change)(Board&);
  };
  const Case cases[] = {
      {"light view moved",
       [](Board& b) {
         b.light = glm::translate(b.light, {0.5f, 0.0f, 0.0f});
       }},
      {"map size changed", [](Board& b) { b.map = 512; }},
      {"a caster went", [](Board& b) { b.with_star = false; }},
      {"a caster's mesh changed shape", [](Board& b) { b.star_version = 2; }},
  };
  for (const Case& c : cases) {
    ShadowMapState state;
    Board board;
    board.describe(state);
    c.change(board);
    EXPECT_EQ(board.describe(state), ShadowRedraw::Whole) << c.what;
  }
}

TEST(ShadowMapStateTest, AMovingCasterRedrawsOnlyAboutItselfAndSmallStirsWaitUntilTheyShow) {
  ShadowMapState state;
  Board board;
  board.describe(state);

  // A quarter texel of drift is invisible: nothing to draw, and it adds up until it shows.
  board.star = at(4.0f + kTexel * 0.25f, 4.0f);
  EXPECT_EQ(board.describe(state), ShadowRedraw::None);
  board.star = at(4.0f + kTexel * 0.45f, 4.0f);
  EXPECT_EQ(board.describe(state), ShadowRedraw::None);
  board.star = at(4.0f + kTexel * 0.75f, 4.0f);
  ASSERT_EQ(board.describe(state), ShadowRedraw::Part);

  // The part holds the star and leaves the tile, in the opposite quarter of the map, out.
  const glm::vec4 r = state.region();
  const auto inside = [&r](glm::vec2 p) { return p.x > r.x && p.x < r.z && p.y > r.y && p.y < r.w; };
  EXPECT_TRUE(inside(glm::vec2(board.light * board.star[3])));
  EXPECT_FALSE(inside(glm::vec2(board.light * board.tile[3])));
  EXPECT_LT((r.z - r.x) * (r.w - r.y), 0.1f) << "the part is about the star, not the whole map";
  EXPECT_FALSE(state.in_region(0)) << "the tile is not drawn again";
  EXPECT_TRUE(state.in_region(1));
  EXPECT_EQ(board.describe(state), ShadowRedraw::None) << "drawn where it is now";

  // Turning in place counts as moving: a spinning star's shadow turns with it.
  board.star = at(4.0f + kTexel * 0.75f, 4.0f, 10.0f);
  EXPECT_EQ(board.describe(state), ShadowRedraw::Part);
}

}  // namespace
