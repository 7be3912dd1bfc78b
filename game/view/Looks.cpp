// Meshes and pictures of the board, made in code.
#include "game/view/Looks.h"

#include "game/board/BoardTemplates.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>
#include <string>

namespace game {

using platform::Colour;
using platform::MeshBuilder;
using platform::MeshData;
using platform::Picture;
using platform::Vec2;
using platform::Vec3;

namespace {

// A tile's body spans 1 x 0.5 x 1 below its position, with a small gap to its neighbours.
constexpr float kTileHalf = 0.47f;
constexpr float kTileBevel = 0.06f;
constexpr float kCapDepth = 0.08f;
// One chamfer step per bevel: a board holds dozens of tiles, and software renderers feel every vertex.
constexpr int kTileSegments = 1;
constexpr int kTexture = 64;

const Colour kInk{0.03f, 0.03f, 0.05f, 1.0f};
const Colour kEyeWhite{0.95f, 0.95f, 0.95f, 1.0f};
const Colour kPlain{0.95f, 0.95f, 0.95f, 1.0f};  // surfaces their picture colours
const Colour kLiftBody{0.85f, 0.85f, 0.82f, 1.0f};
const Colour kRoller{0.7f, 0.7f, 0.72f, 1.0f};
const Colour kSwitchWell{0.2f, 0.2f, 0.22f, 1.0f};
const Colour kAntennaTip{1.0f, 0.85f, 0.1f, 1.0f};
const Colour kVisor{0.9f, 0.95f, 0.9f, 1.0f};

// The body and a coloured top cap: the shape every tile family starts from.
void tile_body(MeshBuilder& b, const Colour& body, const Colour& cap) {
  b.colour(body).rounded_box({0.0f, -0.25f - kCapDepth * 0.5f, 0.0f}, {kTileHalf, 0.25f - kCapDepth * 0.5f, kTileHalf},
                             kTileBevel, kTileSegments);
  b.colour(cap).rounded_box({0.0f, -kCapDepth * 0.5f, 0.0f}, {kTileHalf + 0.005f, kCapDepth * 0.5f, kTileHalf + 0.005f},
                            kTileBevel * 0.6f, kTileSegments);
}

MeshData ground_tile(const LookColours& c) {
  MeshData m;
  MeshBuilder b(m);
  tile_body(b, c.earth, c.grass);
  // A few tufts so the random yaw of ground tiles shows as variety.
  b.colour(c.tuft).sphere({0.22f, 0.01f, -0.18f}, {0.07f, 0.04f, 0.07f}, 4, 6);
  b.sphere({-0.25f, 0.01f, 0.2f}, {0.05f, 0.03f, 0.05f}, 4, 6);
  return m;
}

MeshData start_end_tile(const LookColours& c) {
  MeshData m;
  MeshBuilder b(m);
  tile_body(b, c.stone * 0.8f, c.stone);
  // A low lip at the +z edge: the way the tile faces.
  b.colour(c.lip).rounded_box({0.0f, 0.02f, 0.36f}, {0.3f, 0.025f, 0.05f}, 0.02f);
  return m;
}

MeshData conveyor_tile(const LookColours& c, int belts) {
  MeshData m;
  MeshBuilder b(m);
  b.colour(c.metal).rounded_box({0.0f, -0.25f, 0.0f}, {kTileHalf, 0.25f, kTileHalf}, kTileBevel, kTileSegments);
  // Rollers at both ends of the belt, along z.
  for (float x : {-0.4f, 0.4f})
    b.colour(kRoller)
        .transform(glm::rotate(glm::translate(glm::mat4(1.0f), {x, -0.02f, -0.42f}), glm::radians(90.0f), {1, 0, 0}))
        .cylinder({0, 0, 0}, 0.05f, 0.84f, 10);
  b.reset_transform();
  if (belts == 2) b.colour(c.secondBelt).box({0.0f, 0.0f, 0.0f}, {0.44f, 0.012f, 0.02f});
  return m;
}

MeshData lift_tile(const LookColours& c) {
  MeshData m;
  MeshBuilder b(m);
  b.colour(kLiftBody).rounded_box({0.0f, -0.25f, 0.0f}, {kTileHalf, 0.25f, kTileHalf}, kTileBevel, kTileSegments);
  // The piston under the platform: hidden in the ground while the lift is down.
  b.colour(c.metal).cylinder({0.0f, -1.0f, 0.0f}, 0.18f, 0.5f, 14);
  return m;
}

MeshData switch_tile(const LookColours& c) {
  MeshData m;
  MeshBuilder b(m);
  tile_body(b, c.metal, c.switchTop);
  b.colour(kSwitchWell).cylinder({0.0f, -0.01f, 0.0f}, 0.26f, 0.03f, 20);
  return m;
}

MeshData button() {
  MeshData m;
  MeshBuilder b(m);
  b.colour(kPlain).cylinder({0.0f, -0.1f, 0.0f}, 0.2f, 0.1f, 20);
  return m;
}

MeshData meeting_tile(const LookColours& c) {
  MeshData m;
  MeshBuilder b(m);
  tile_body(b, c.meetBody, c.meetTop);
  return m;
}

MeshData robot_tile(const LookColours& c) {
  MeshData m;
  MeshBuilder b(m);
  b.colour(c.robotBody).rounded_box({0.0f, -0.25f, 0.0f}, {kTileHalf, 0.25f, kTileHalf}, 0.05f, kTileSegments);
  b.colour(c.robotLight);
  for (float s : {-1.0f, 1.0f}) {
    b.box({s * 0.15f, -0.2f, 0.475f}, {0.07f, 0.05f, 0.01f});
    b.box({s * 0.15f, -0.2f, -0.475f}, {0.07f, 0.05f, 0.01f});
  }
  return m;
}

MeshData crate_tile() {
  MeshData m;
  MeshBuilder(m).colour(kPlain).rounded_box({0.0f, -0.25f, 0.0f}, {kTileHalf, 0.25f, kTileHalf}, 0.025f, kTileSegments);
  return m;
}

MeshData stone_tile(const LookColours& c) {
  MeshData m;
  MeshBuilder b(m);
  tile_body(b, c.stone * 0.7f, c.stone);
  b.colour(c.stone * 0.85f).rounded_box({0.15f, 0.015f, -0.12f}, {0.12f, 0.02f, 0.1f}, 0.02f);
  b.rounded_box({-0.17f, 0.01f, 0.15f}, {0.1f, 0.015f, 0.12f}, 0.015f);
  return m;
}

MeshData star(const LookColours& c) {
  MeshData m;
  MeshBuilder(m).colour(c.star).star({0.0f, 0.0f, 0.0f}, 1.0f, 0.45f, 0.35f, 5);
  return m;
}

MeshData flat(float half, float lift) {
  MeshData m;
  MeshBuilder(m).colour(kPlain).quad({0.0f, lift, 0.0f}, Vec2(half));
  return m;
}

// Zada: a small round body with big eyes and a leaf on top. Forward is +z.
MeshData zada_body(const LookColours& c) {
  MeshData m;
  MeshBuilder b(m);
  b.colour(c.zada).sphere({0.0f, 0.3f, 0.0f}, {0.26f, 0.25f, 0.24f}, 10, 16);
  b.colour(c.zada * 0.8f).sphere({-0.12f, 0.05f, 0.03f}, {0.08f, 0.05f, 0.1f}, 5, 8);
  b.sphere({0.12f, 0.05f, 0.03f}, {0.08f, 0.05f, 0.1f}, 5, 8);
  for (float x : {-0.09f, 0.09f}) {
    b.colour(kEyeWhite).sphere({x, 0.36f, 0.19f}, {0.07f, 0.085f, 0.05f}, 6, 10);
    b.colour(kInk).sphere({x, 0.36f, 0.235f}, {0.033f, 0.045f, 0.02f}, 5, 8);
  }
  b.colour(c.grass).sphere({0.04f, 0.6f, 0.0f}, {0.09f, 0.03f, 0.05f}, 4, 8);
  b.colour(c.earth).cylinder({0.0f, 0.52f, 0.0f}, 0.015f, 0.08f, 6);
  return m;
}

MeshData zada_arm(const LookColours& c) {
  MeshData m;
  MeshBuilder(m).colour(c.zada * 0.9f).sphere({0.0f, -0.07f, 0.0f}, {0.045f, 0.09f, 0.045f}, 5, 8);
  return m;
}

// Revu: taller, a rounded block with a visor face and an antenna. Forward is +z.
MeshData revu_body(const LookColours& c) {
  MeshData m;
  MeshBuilder b(m);
  b.colour(c.revu).rounded_box({0.0f, 0.3f, 0.0f}, {0.2f, 0.26f, 0.18f}, 0.09f, 3);
  b.colour(c.revu * 0.75f).rounded_box({0.0f, 0.03f, 0.0f}, {0.17f, 0.03f, 0.15f}, 0.02f);
  b.colour(kVisor).rounded_box({0.0f, 0.42f, 0.17f}, {0.15f, 0.07f, 0.025f}, 0.02f);
  for (float x : {-0.06f, 0.06f}) b.colour(kInk).sphere({x, 0.42f, 0.196f}, {0.028f, 0.035f, 0.01f}, 5, 8);
  b.colour(c.metal).cylinder({0.0f, 0.56f, 0.0f}, 0.012f, 0.14f, 6);
  b.colour(kAntennaTip).sphere({0.0f, 0.72f, 0.0f}, Vec3(0.04f), 5, 8);
  return m;
}

MeshData revu_arm(const LookColours& c) {
  MeshData m;
  MeshBuilder(m).colour(c.revu * 0.85f).rounded_box({0.0f, -0.09f, 0.0f}, {0.035f, 0.1f, 0.035f}, 0.03f);
  return m;
}

// The full figures, for anything drawing a character without its parts.
MeshData figure(MeshData body, const MeshData& arm, float shoulder_x, float shoulder_y) {
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 offset(side * shoulder_x, shoulder_y, 0.0f);
    const auto first = static_cast<std::uint32_t>(body.vertices.size());
    for (platform::Vertex v : arm.vertices) {
      v.position += offset;
      body.vertices.push_back(v);
    }
    for (std::uint32_t i : arm.indices) body.indices.push_back(first + i);
  }
  return body;
}

using Painter = std::function<Colour(float u, float v)>;
Picture paint(const Painter& painter, bool repeat = true, int size = kTexture) {
  Picture image(size, size);
  image.repeat = repeat;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      image.set(x, y, painter((static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size));
  return image;
}

// Chevrons pointing to −u (the conveyor templates carry towards −x).
Colour arrows(float u, float v, const LookColours& c) {
  const float along = std::fmod(u * 2.0f - std::abs(v - 0.5f) * 0.8f + 1.0f, 1.0f);
  const bool mark = along > 0.35f && along < 0.6f && std::abs(v - 0.5f) < 0.34f;
  return mark ? c.chevron : c.belt;
}

// What stands at the tail of a start tile's arrow: the shape of the character who starts there.
enum class Tail { Circle, Square };

// An arrow pointing to +v (the way start and end tiles face) with its character's shape at the
// tail, on a clear background: Zada's round body, Revu's square one, so the tiles differ without
// colour.
Colour mark_arrow(float u, float v, const Colour& ink, Tail tail) {
  const float x = std::abs(u - 0.5f);
  const bool head = v > 0.5f && v < 0.85f && x < (0.85f - v) * 0.9f;
  const bool shaft = v > 0.3f && v <= 0.5f && x < 0.09f;
  const float dy = v - 0.2f;
  const bool shape = tail == Tail::Circle ? std::hypot(u - 0.5f, dy) < 0.14f : x < 0.12f && std::abs(dy) < 0.12f;
  return head || shaft || shape ? ink : platform::kClear;
}

Colour stripes(float u, float v, const Colour& a, const Colour& b) {
  return std::fmod((u + v) * 3.0f, 1.0f) < 0.5f ? a : b;
}

// Checks, not stripes: a lowered lift differs from a raised one by its pattern as well.
Colour checks(float u, float v, const Colour& a, const Colour& b) {
  const bool odd = (static_cast<int>(u * 4.0f) + static_cast<int>(v * 4.0f)) % 2 == 1;
  return odd ? a : b;
}

// The switch button: the power-switch signs, a bar for lifts up (on) and a ring for lifts down
// (off), over the button's colour and its darker rim.
enum class Sign { Bar, Ring };
Colour switch_face(float u, float v, const Colour& face, const Colour& symbol, Sign sign) {
  const float r = std::hypot(u - 0.5f, v - 0.5f);
  if (r >= 0.42f) return face * 0.6f;
  const bool mark =
      sign == Sign::Bar ? std::abs(u - 0.5f) < 0.07f && std::abs(v - 0.5f) < 0.26f : r > 0.16f && r < 0.27f;
  return mark ? symbol : face;
}

}  // namespace

void register_looks(platform::MeshLibrary& meshes, platform::TextureLibrary& textures, Palette palette) {
  const LookColours& c = look_colours(palette);
  meshes.add("EmptyTile1", ground_tile(c));
  meshes.add("StartEndTile", start_end_tile(c));
  meshes.add("BandaTile", conveyor_tile(c, 1));
  meshes.add("BandaDosTile", conveyor_tile(c, 2));
  meshes.add("BandaEmptyTile", conveyor_tile(c, 1));
  meshes.add("HorVertStillTile", lift_tile(c));
  meshes.add("LiftOnOff", switch_tile(c));
  meshes.add("Boton", button());
  meshes.add("EndPointTile", meeting_tile(c));
  meshes.add("Robot", robot_tile(c));
  meshes.add("Star", star(c));
  meshes.add(std::string(kCrateMesh), crate_tile());
  meshes.add(std::string(kStoneMesh), stone_tile(c));
  meshes.add(std::string(kBeltMesh), flat(0.4f, 0.004f));
  meshes.add(std::string(kDecalMesh), flat(0.4f, 0.006f));
  meshes.add(std::string(kZadaBodyMesh), zada_body(c));
  meshes.add(std::string(kZadaArmMesh), zada_arm(c));
  meshes.add(std::string(kRevuBodyMesh), revu_body(c));
  meshes.add(std::string(kRevuArmMesh), revu_arm(c));
  meshes.add("Zada", figure(zada_body(c), zada_arm(c), 0.25f, 0.32f));
  meshes.add("Revu", figure(revu_body(c), revu_arm(c), 0.23f, 0.42f));

  textures.add(std::string(kArrowsTexture), paint([&c](float u, float v) { return arrows(u, v, c); }));
  textures.add(std::string(kRollersTexture), paint([&c](float u, float v) {
                 const bool line = std::fmod(u * 4.0f, 1.0f) < 0.2f || std::fmod(v * 4.0f, 1.0f) < 0.2f;
                 return line ? c.rollerLine : c.rollerGap;
               }));
  textures.add(std::string(kStartMarkTexture),
               paint([&c](float u, float v) { return mark_arrow(u, v, c.zadaMark, Tail::Circle); }, false));
  textures.add(std::string(kEndMarkTexture),
               paint([&c](float u, float v) { return mark_arrow(u, v, c.revuMark, Tail::Square); }, false));
  textures.add(std::string(kMeetMarkTexture), paint(
                                                  [&c](float u, float v) {
                                                    const float r = std::hypot(u - 0.5f, v - 0.5f);
                                                    return r > 0.28f && r < 0.4f ? c.meetRing : platform::kClear;
                                                  },
                                                  false));
  textures.add(std::string(kCrateTexture), paint([&c](float u, float v) {
                 const bool plank = std::fmod(v * 3.0f, 1.0f) < 0.08f || u < 0.06f || u > 0.94f;
                 return plank ? c.plank : c.crate;
               }));
  textures.add(std::string(kLiftOnTexture),
               paint([&c](float u, float v) { return stripes(u, v, c.liftOnA, c.liftOnB); }));
  textures.add(std::string(kLiftOffTexture),
               paint([&c](float u, float v) { return checks(u, v, c.liftOffA, c.liftOffB); }));
  textures.add(std::string(kButtonOnTexture),
               paint([&c](float u, float v) { return switch_face(u, v, c.buttonOn, c.buttonSymbol, Sign::Bar); }));
  textures.add(std::string(kButtonOffTexture),
               paint([&c](float u, float v) { return switch_face(u, v, c.buttonOff, c.buttonSymbol, Sign::Ring); }));
}

}  // namespace game
