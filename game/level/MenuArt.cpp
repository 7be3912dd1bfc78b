// Menu, hint and story pictures from signed distances, and the hint meshes (see MenuArt.h). A
// picture is laid out with y from −1 to 1 and x from −aspect to aspect and painted with DrawnShapes.
#include "game/level/MenuArt.h"

#include "game/dialogs/StoryPresenter.h"
#include "game/level/DrawnShapes.h"
#include "game/level/LevelSceneMenus.h"
#include "game/levelselect/LevelSelectPanel.h"
#include "game/startup/HideCursor.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace game {

namespace {

using namespace shapes;
using platform::Colour;
using P = Point;

// Describes the menu pictures as lists of coloured shapes and turns them into pixels, and builds
// the two hint meshes. Small functions return the layers of one kind of picture, all_pictures
// gathers them into named recipes, and painted rasterises one recipe. register_menu_art hands each
// recipe to the texture library to be painted on demand, while draw_menu_pictures paints the whole
// set at once; both draw on the same list, so a picture added there reaches both. Sizes in the
// shapes are in picture units, not pixels, so changing a pixel size alone alters only the
// sharpness as long as the aspect stays the same.
constexpr int kButtonPixels = 128;
// 192 by 64 is an aspect of 3, so a strip's x runs from −3 to 3; stars_strip places its stars for
// that range.
constexpr int kStripWidth = 192;
constexpr int kStripHeight = 64;
// 144 by 96 is an aspect of 1.5, which the flag functions count on when they fill the picture with
// boxes of half width 1.5.
constexpr int kFlagWidth = 144;
constexpr int kFlagHeight = 96;

Colour rgb(float r, float g, float b, float a = 1.0f) {
  return {r, g, b, a};
}

const Colour kWhite = rgb(1.0f, 1.0f, 1.0f);
const Colour kShadow = rgb(0.0f, 0.0f, 0.0f, 0.35f);
const Colour kGold = rgb(1.0f, 0.74f, 0.12f);
const Colour kGoldDark = rgb(0.70f, 0.40f, 0.04f);
const Colour kStarEmpty = rgb(0.05f, 0.07f, 0.12f, 0.6f);

// A picture as drawn shapes, painted only when asked for.
struct Recipe {
  std::string name;
  int width, height;
  // Listed back to front: a later layer covers an earlier one, so shadows come first and glyphs
  // last.
  std::vector<Layer> layers;
};

Recipe picture(std::string name, int width, int height, std::vector<Layer> layers) {
  return {std::move(name), width, height, std::move(layers)};
}

MenuPicture painted(const Recipe& r) {
  return {r.name, r.width, r.height, paint(r.width, r.height, r.layers)};
}

// A rounded tile for a level button, in the stage colour, with a lighter top.
std::vector<Layer> level_tile(const Colour& colour) {
  // A quarter of the way to white: a channel of 0.46 becomes 0.46 × 0.75 + 0.25 = 0.595. The mix
  // runs on three channels, so the alpha is put back as 1.
  const Colour light = Colour(glm::mix(glm::vec3(colour), glm::vec3(1.0f), 0.25f), 1.0f);
  // The shadow is a little larger than the tile and 0.05 lower, so it spans y from −0.97 to 0.87
  // and shows mostly below. The light band covers y from 0.34 to 0.9 and is intersected with the
  // tile so that it follows the rounded top corners.
  return {{box(P(0.0f, -0.05f), P(0.92f), 0.22f), kShadow},
          {box(P(0.0f), P(0.9f), 0.22f), colour},
          {intersect(box(P(0.0f), P(0.9f), 0.22f), box(P(0.0f, 0.62f), P(0.9f, 0.28f))), light}};
}

// A locked level: the dark tile with a padlock badge in its top right corner, clear of the level's
// number in the middle.
std::vector<Layer> padlock() {
  std::vector<Layer> layers = level_tile(rgb(0.22f, 0.24f, 0.30f));
  const Colour metal = rgb(0.82f, 0.84f, 0.90f);
  // The badge's disc has radius 0.34 around this point, so it reaches 0.94: slightly past the
  // tile's edge at 0.9 but still inside the picture.
  const P at(0.6f, 0.6f);
  const float k = 0.7f;  // the lock's size in the badge
  layers.push_back({circle(at, 0.34f), rgb(0.12f, 0.13f, 0.17f)});
  // The shackle's arch: the box keeps what lies above y = 0.04 in lock units, which is the upper
  // half of a ring centred at 0.06. The offsets and sizes are multiplied by k, so the lock scales
  // about the badge's centre.
  layers.push_back({intersect(ring(at + P(0.0f, 0.06f) * k, 0.15f * k, 0.045f * k),
                              box(at + P(0.0f, 0.18f) * k, P(0.3f, 0.14f) * k)),
                    metal});
  // The two legs carry the arch down from its ends at x = ±0.15 to y = −0.04, below the body's top
  // edge at 0.03, so no gap shows between shackle and body.
  layers.push_back({segment(at + P(-0.15f, 0.06f) * k, at + P(-0.15f, -0.04f) * k, 0.045f * k), metal});
  layers.push_back({segment(at + P(0.15f, 0.06f) * k, at + P(0.15f, -0.04f) * k, 0.045f * k), metal});
  layers.push_back({box(at + P(0.0f, -0.14f) * k, P(0.24f, 0.17f) * k, 0.05f * k), metal});
  return layers;
}

// Draws three stars, the first `earned` of them gold and the others dark; 0 gives three empty
// ones, and anything above 3 looks like 3.
std::vector<Layer> stars_strip(int earned) {
  std::vector<Layer> layers;
  for (int i = 0; i < 3; ++i) {
    // Centres fall at −1.9, 0 and 1.9. With an outer radius of 0.92 the end stars reach 2.82,
    // inside the strip's 3, and neighbours stay 0.06 apart.
    const P c(-1.9f + 1.9f * static_cast<float>(i), 0.0f);
    if (i < earned) {
      // The darker star is larger and sits 0.05 lower, which leaves a rim around the gold one,
      // thicker underneath.
      layers.push_back({star(c + P(0.0f, -0.05f), 0.92f, 0.40f), kGoldDark});
      layers.push_back({star(c, 0.82f, 0.35f), kGold});
    } else {
      layers.push_back({star(c, 0.88f, 0.38f), kStarEmpty});
    }
  }
  return layers;
}

// The glyph is painted last, in white, and should stay within the disc's radius of 0.9 to be
// readable.
std::vector<Layer> round_button(const Colour& disc, Shape glyph) {
  return {{circle(P(0.0f, -0.03f), 0.94f), kShadow}, {circle(P(0.0f), 0.90f), disc}, {std::move(glyph), kWhite}};
}

// `dir` is 1 for right and −1 for left and mirrors every x. The shaft ends at 0.1, past the head's
// base at 0.05, so the two parts join. Mirroring also reverses the order of the head's points, so
// polygon has to accept either winding.
Shape arrow(float dir) {
  return unite({segment(P(-0.35f * dir, 0.0f), P(0.1f * dir, 0.0f), 0.12f),
                polygon({P(0.55f * dir, 0.0f), P(0.05f * dir, 0.42f), P(0.05f * dir, -0.42f)})});
}

// Flags, 3 : 2, x from −1.5 to 1.5.
std::vector<Layer> flag_english() {
  const Colour blue = rgb(0.05f, 0.14f, 0.42f), red = rgb(0.78f, 0.06f, 0.16f);
  // The order makes the flag: white diagonals, thinner red ones on them, then the white upright
  // cross over both and the red cross on top.
  return {{box(P(0.0f), P(1.5f, 1.0f)), blue},
          {segment(P(-1.5f, -1.0f), P(1.5f, 1.0f), 0.16f), kWhite},
          {segment(P(-1.5f, 1.0f), P(1.5f, -1.0f), 0.16f), kWhite},
          {segment(P(-1.5f, -1.0f), P(1.5f, 1.0f), 0.06f), red},
          {segment(P(-1.5f, 1.0f), P(1.5f, -1.0f), 0.06f), red},
          {box(P(0.0f), P(1.5f, 0.26f)), kWhite},
          {box(P(0.0f), P(0.26f, 1.0f)), kWhite},
          {box(P(0.0f), P(1.5f, 0.15f)), red},
          {box(P(0.0f), P(0.15f, 1.0f)), red}};
}
std::vector<Layer> flag_spanish() {
  // The yellow box spans y from −0.5 to 0.5, half the height, leaving a quarter of red above and
  // below.
  return {{box(P(0.0f), P(1.5f, 1.0f)), rgb(0.70f, 0.05f, 0.10f)},
          {box(P(0.0f), P(1.5f, 0.5f)), rgb(0.98f, 0.76f, 0.0f)}};
}
std::vector<Layer> flag_portuguese() {
  // The green box spans x from −1.5 to −0.3, two fifths of the width, and the emblem is centred on
  // that seam.
  return {{box(P(0.0f), P(1.5f, 1.0f)), rgb(0.85f, 0.05f, 0.08f)},
          {box(P(-0.9f, 0.0f), P(0.6f, 1.0f)), rgb(0.0f, 0.40f, 0.0f)},
          {ring(P(-0.3f, 0.0f), 0.36f, 0.07f), rgb(1.0f, 0.85f, 0.0f)},
          {box(P(-0.3f, 0.0f), P(0.2f, 0.24f), 0.08f), rgb(0.85f, 0.05f, 0.08f)}};
}
std::vector<Layer> flag_russian() {
  // The bands overlap instead of meeting: blue fills from the bottom up to 0.34 and red then
  // covers it up to −0.34, so no background can show between them.
  return {{box(P(0.0f), P(1.5f, 1.0f)), kWhite},
          {box(P(0.0f, -0.33f), P(1.5f, 0.67f)), rgb(0.0f, 0.22f, 0.65f)},
          {box(P(0.0f, -0.67f), P(1.5f, 0.33f)), rgb(0.84f, 0.17f, 0.12f)}};
}

// Three bands across (vertical) or down (horizontal).
std::vector<Layer> tricolour(const Colour& a, const Colour& b, const Colour& c, bool vertical) {
  // Half sizes of one band. The horizontal 0.334 is just over half the step of 0.667, so the bands
  // overlap by a hair and leave no line between them.
  const P band = vertical ? P(0.5f, 1.0f) : P(1.5f, 0.334f);
  // `a` is drawn at −step, so it is the left band when vertical and the top one when horizontal,
  // where the step points down.
  const P step = vertical ? P(1.0f, 0.0f) : P(0.0f, -0.667f);
  return {{box(-step, band), a}, {box(P(0.0f), band), b}, {box(step, band), c}};
}
std::vector<Layer> flag_french() {
  return tricolour(rgb(0.0f, 0.14f, 0.58f), kWhite, rgb(0.93f, 0.16f, 0.22f), true);
}
std::vector<Layer> flag_german() {
  return tricolour(rgb(0.05f, 0.05f, 0.05f), rgb(0.87f, 0.0f, 0.0f), rgb(1.0f, 0.81f, 0.0f), false);
}
std::vector<Layer> flag_italian() {
  return tricolour(rgb(0.0f, 0.55f, 0.27f), kWhite, rgb(0.81f, 0.17f, 0.21f), true);
}
std::vector<Layer> flag_japanese() {
  return {{box(P(0.0f), P(1.5f, 1.0f)), kWhite}, {circle(P(0.0f), 0.6f), rgb(0.74f, 0.0f, 0.18f)}};
}
std::vector<Layer> flag_korean() {
  const Colour ink = rgb(0.05f, 0.05f, 0.05f), red = rgb(0.80f, 0.0f, 0.18f), blue = rgb(0.0f, 0.20f, 0.54f);
  // The red box keeps the disc's part above y = 0, so the blue disc beneath remains visible as the
  // lower half, with a straight edge between them.
  std::vector<Layer> layers{{box(P(0.0f), P(1.5f, 1.0f)), kWhite},
                            {circle(P(0.0f), 0.5f), blue},
                            {intersect(circle(P(0.0f), 0.5f), box(P(0.0f, 0.5f), P(0.5f, 0.5f))), red}};
  // The four trigrams, as three short bars each at the corners.
  for (const P corner : {P(-1.0f, 0.62f), P(1.0f, 0.62f), P(-1.0f, -0.62f), P(1.0f, -0.62f)})
    for (int bar = -1; bar <= 1; ++bar)
      layers.push_back({box(corner + P(0.0f, 0.12f * static_cast<float>(bar)), P(0.22f, 0.04f)), ink});
  return layers;
}
std::vector<Layer> flag_chinese() {
  const Colour yellow = rgb(1.0f, 0.87f, 0.0f);
  std::vector<Layer> layers{{box(P(0.0f), P(1.5f, 1.0f)), rgb(0.87f, 0.16f, 0.06f)},
                            {star(P(-0.95f, 0.45f), 0.3f, 0.12f), yellow}};
  for (const P at : {P(-0.45f, 0.8f), P(-0.3f, 0.55f), P(-0.3f, 0.25f), P(-0.45f, 0.02f)})
    layers.push_back({star(at, 0.1f, 0.04f), yellow});
  return layers;
}
// Arabic is written in many countries: a globe stands for it.
std::vector<Layer> flag_arabic() {
  return {{box(P(0.0f), P(1.5f, 1.0f)), rgb(0.0f, 0.45f, 0.36f)},
          {ring(P(0.0f), 0.62f, 0.07f), kWhite},
          {segment(P(-0.62f, 0.0f), P(0.62f, 0.0f), 0.05f), kWhite},
          {segment(P(0.0f, -0.62f), P(0.0f, 0.62f), 0.05f), kWhite}};
}

// A speaker's round portrait: a disc in the character's colour with a face.
std::vector<Layer> portrait(const Colour& skin, const Colour& back, bool antenna) {
  const Colour ink = rgb(0.10f, 0.10f, 0.16f);
  std::vector<Layer> layers{{circle(P(0.0f), 0.98f), back}, {circle(P(0.0f, -0.12f), 0.66f), skin}};
  // The stalk starts at 0.52, just inside the face, whose top is at 0.54, and its ball ends at
  // 0.93, within the backing disc's 0.98.
  if (antenna) {
    layers.push_back({segment(P(0.0f, 0.52f), P(0.0f, 0.80f), 0.05f), ink});
    layers.push_back({circle(P(0.0f, 0.84f), 0.09f), rgb(1.0f, 0.3f, 0.3f)});
  }
  layers.push_back({circle(P(-0.24f, -0.02f), 0.14f), kWhite});
  layers.push_back({circle(P(0.24f, -0.02f), 0.14f), kWhite});
  // Both pupils are shifted by 0.02 to the right and down from their eye's centre, so the eyes
  // look the same way.
  layers.push_back({circle(P(-0.22f, -0.04f), 0.07f), ink});
  layers.push_back({circle(P(0.26f, -0.04f), 0.07f), ink});
  // The box keeps the ring's part below its centre at y = −0.3, which leaves a smile.
  layers.push_back({intersect(ring(P(0.0f, -0.30f), 0.22f, 0.045f), box(P(0.0f, -0.5f), P(0.4f, 0.2f))), ink});
  return layers;
}

// The mouse pointer: a white arrow with a dark rim, its tip at the picture's top left.
std::vector<Layer> pointer_arrow() {
  const std::vector<P> arrow{P(-0.86f, 0.86f), P(-0.86f, -0.56f), P(-0.50f, -0.22f), P(-0.22f, -0.84f),
                             P(0.0f, -0.74f),  P(-0.26f, -0.12f), P(0.24f, -0.12f)};
  const Shape outline = polygon(arrow);
  // A shape gives a signed distance, negative inside, so adding 0.09 moves the edge inwards by
  // that much. The white arrow painted over the dark one therefore leaves a rim of 0.09.
  const Shape inside = [outline](P p) { return outline(p) + 0.09f; };
  return {{outline, rgb(0.10f, 0.12f, 0.20f)}, {inside, kWhite}};
}

std::vector<Recipe> all_pictures() {
  using L = LevelSelectPictures;
  std::vector<Recipe> out;
  const int b = kButtonPixels;
  out.push_back(picture(L::kLocked, b, b, padlock()));
  out.push_back(picture(L::kGris, b, b, level_tile(rgb(0.46f, 0.49f, 0.56f))));
  out.push_back(picture(L::kVerde, b, b, level_tile(rgb(0.25f, 0.58f, 0.33f))));
  out.push_back(picture(L::kAzul, b, b, level_tile(rgb(0.22f, 0.42f, 0.74f))));
  // The index is the number of stars earned, so kStars is the strip with none.
  const char* strips[] = {L::kStars, L::kStar1, L::kStar2, L::kStar3};
  for (int i = 0; i < 4; ++i) out.push_back(picture(strips[i], kStripWidth, kStripHeight, stars_strip(i)));
  out.push_back(picture(L::kArrowLeft, b, b, round_button(rgb(0.30f, 0.40f, 0.62f), arrow(-1.0f))));
  out.push_back(picture(L::kArrowRight, b, b, round_button(rgb(0.30f, 0.40f, 0.62f), arrow(1.0f))));
  const std::vector<Layer> flags[] = {flag_english(), flag_spanish(), flag_portuguese(), flag_russian(),
                                      flag_french(),  flag_german(),  flag_italian(),    flag_japanese(),
                                      flag_korean(),  flag_chinese(), flag_arabic()};
  // This checks the number of flags, not their order: entries are paired by position, so a flag
  // inserted in the wrong place compiles and appears under another language's picture name.
  static_assert(std::size(flags) == kFlagPictures.size());
  for (std::size_t i = 0; i < kFlagPictures.size(); ++i)
    out.push_back(picture(std::string(kFlagPictures[i]), kFlagWidth, kFlagHeight, flags[i]));
  out.push_back(
      picture(std::string(kSpeakerDore), b, b, portrait(rgb(1.0f, 0.80f, 0.62f), rgb(0.95f, 0.55f, 0.20f), false)));
  out.push_back(
      picture(std::string(kSpeakerDare), b, b, portrait(rgb(0.80f, 0.90f, 0.95f), rgb(0.15f, 0.62f, 0.66f), true)));
  out.push_back(
      picture(std::string(kSpeakerZezad), b, b, portrait(rgb(0.70f, 0.90f, 0.55f), rgb(0.20f, 0.50f, 0.22f), true)));
  out.push_back(picture(std::string(HideCursor::kPointerPicture), HideCursor::kPointerPixels,
                        HideCursor::kPointerPixels, pointer_arrow()));
  const Colour web = rgb(0.22f, 0.52f, 0.78f);
  out.push_back(
      picture("ui_web", b, b,
              round_button(web, unite({ring(P(0.0f), 0.45f, 0.06f), segment(P(-0.45f, 0.0f), P(0.45f, 0.0f), 0.05f),
                                       segment(P(0.0f, -0.45f), P(0.0f, 0.45f), 0.05f)}))));
  out.push_back(
      picture("ui_policy", b, b,
              round_button(rgb(0.36f, 0.44f, 0.58f), polygon({P(0.0f, 0.5f), P(0.4f, 0.32f), P(0.34f, -0.2f),
                                                              P(0.0f, -0.5f), P(-0.34f, -0.2f), P(-0.4f, 0.32f)}))));
  out.push_back(
      picture("ui_facebook", b, b,
              round_button(rgb(0.23f, 0.35f, 0.60f),
                           unite({segment(P(0.04f, -0.52f), P(0.04f, 0.22f), 0.1f),
                                  intersect(ring(P(0.30f, 0.22f), 0.26f, 0.1f), box(P(0.10f, 0.42f), P(0.26f, 0.22f))),
                                  segment(P(-0.18f, 0.02f), P(0.28f, 0.02f), 0.08f)}))));
  // Negating the inner box's distance turns it inside out, so the intersection is the outer box
  // with a hole: a frame 0.12 wide.
  out.push_back(picture(
      "ui_instagram", b, b,
      round_button(rgb(0.80f, 0.25f, 0.52f), unite({intersect(box(P(0.0f), P(0.44f), 0.16f),
                                                              [](P p) { return -(box(P(0.0f), P(0.32f), 0.08f)(p)); }),
                                                    ring(P(0.0f), 0.16f, 0.06f), circle(P(0.24f, 0.24f), 0.05f)}))));
  out.push_back(picture(
      "ui_twitter", b, b,
      round_button(rgb(0.11f, 0.63f, 0.95f), unite({circle(P(-0.02f, -0.02f), 0.26f), circle(P(0.20f, 0.20f), 0.14f),
                                                    polygon({P(-0.5f, 0.2f), P(-0.1f, -0.1f), P(-0.2f, 0.25f)}),
                                                    polygon({P(0.30f, 0.24f), P(0.52f, 0.30f), P(0.30f, 0.12f)})}))));
  return out;
}

// The positive quarter turn about z takes +y to −x. It is set before the parts are added, so cone
// and shaft turn together.
platform::MeshData hand_mesh() {
  platform::MeshData mesh;
  platform::MeshBuilder build(mesh);
  // Built upright (+y), then laid along −x: the tip of the arrow is its pointing end.
  build.transform(glm::rotate(glm::mat4(1.0f), kPi * 0.5f, glm::vec3(0.0f, 0.0f, 1.0f)));
  build.colour(rgb(1.0f, 0.86f, 0.20f)).cone(platform::Vec3(0.0f), 0.42f, 0.75f, 20);
  build.colour(rgb(1.0f, 0.95f, 0.70f)).cylinder(platform::Vec3(0.0f, -0.9f, 0.0f), 0.16f, 0.92f, 16);
  return mesh;
}

platform::MeshData pickup_mesh() {
  platform::MeshData mesh;
  platform::MeshBuilder build(mesh);
  build.colour(rgb(1.0f, 0.88f, 0.30f)).sphere(platform::Vec3(0.0f, 0.06f, 0.0f), platform::Vec3(0.17f), 10, 14);
  build.colour(rgb(0.72f, 0.75f, 0.82f)).cylinder(platform::Vec3(0.0f, -0.16f, 0.0f), 0.08f, 0.10f, 12);
  return mesh;
}

}  // namespace

std::vector<MenuPicture> draw_menu_pictures() {
  std::vector<MenuPicture> out;
  // The list is a temporary that the loop keeps alive to its end; the pictures come out in the
  // order of all_pictures.
  for (const Recipe& r : all_pictures()) out.push_back(painted(r));
  return out;
}

void register_menu_art(platform::TextureLibrary& textures, platform::MeshLibrary& meshes) {
  // Each picture is painted when first shown: the menus' art costs nothing at the start.
  for (Recipe& recipe : all_pictures()) {
    // Copied before the call because the recipe is moved into the closure in the same argument
    // list, and the order in which arguments are evaluated is not fixed.
    std::string name = recipe.name;
    // The closure owns its recipe, so it stays valid after the list here is gone, and painting
    // leaves the recipe intact for another call.
    textures.add_lazy(std::move(name), [recipe = std::move(recipe)] {
      const MenuPicture picture = painted(recipe);
      platform::Picture image(picture.width, picture.height, platform::kClear);
      // Without repeat, filtering at a border does not blend in pixels from the opposite edge.
      image.repeat = false;
      // The painted pixels lie row by row: in a strip 192 wide, x = 5 on row 2 is index 389.
      for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
          image.set(x, y, picture.pixels[static_cast<std::size_t>(y * picture.width + x)]);
      return image;
    });
  }
  // Unlike the pictures, both meshes are built right away.
  meshes.add(kHintHandMesh, hand_mesh());
  meshes.add(kHintPickupMesh, pickup_mesh());
}

}  // namespace game
