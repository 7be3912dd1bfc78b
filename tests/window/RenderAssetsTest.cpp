// Meshes and pictures made in code, and the looks the board registers.
#include "game/board/BoardTemplates.h"
#include "game/view/Looks.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/PictureFiles.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using platform::MeshBuilder;
using platform::MeshData;
using platform::Vec3;

// Every triangle is wound counter-clockwise seen from outside: its face normal agrees with the
// normals of its corners. A wrong winding shows as holes once back faces are culled.
void expect_outward(const MeshData& m, const char* what) {
  // A failed ASSERT returns from this helper alone, so the calling test goes on to its next shape.
  // Without the check, a mesh with no triangles would count no wrong ones and pass.
  ASSERT_FALSE(m.indices.empty()) << what;
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  int wrong = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    // The cross product of two edges points to the side from which the corners run
    // counter-clockwise. For (0,0,0), (0,0,1), (1,0,0) it is (0,1,0), so that triangle faces up.
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-6f) continue;  // degenerate slivers at poles and seams
    // Only the sign counts, so the summed corner normals need not have length one. A product of
    // exactly zero is wrong too, which also catches corners whose normals were left at zero.
    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << what << ": triangles facing inwards";
}

TEST(MeshTest, EveryShapeFacesOutwards) {
  struct Case {
    const char* name;
    std::function<void(MeshBuilder&)> build;
  };
  const Case cases[] = {
      {"box",
       [](MeshBuilder& b) {
         b.box({0, 0, 0}, {0.5f, 0.25f, 0.5f});
       }},
      {"rounded box",
       [](MeshBuilder& b) {
         b.rounded_box({1, 2, 3}, {0.5f, 0.25f, 0.4f}, 0.1f, 3);
       }},
      {"cylinder",
       [](MeshBuilder& b) {
         b.cylinder({0, 0, 0}, 0.3f, 1.0f, 12);
       }},
      {"sphere",
       [](MeshBuilder& b) {
         b.sphere({0, 1, 0}, {0.5f, 0.3f, 0.4f}, 6, 10);
       }},
      {"cone",
       [](MeshBuilder& b) {
         b.cone({0, 0, 0}, 0.5f, 1.0f, 9);
       }},
      {"star",
       [](MeshBuilder& b) {
         b.star({0, 0, 0}, 1.0f, 0.45f, 0.3f, 5);
       }},
      {"quad",
       [](MeshBuilder& b) {
         b.quad({0, 0, 0}, {0.5f, 0.5f});
       }},
      {"grid",
       [](MeshBuilder& b) {
         b.grid({0, 0, 0}, {-3.0f, -1.0f, 0.0f, 2.0f});
       }},
      {"turned and scaled box",
       [](MeshBuilder& b) {
         // glm applies the last call first: points are scaled, then turned by 0.7 radians. The
         // uneven scale tilts normals off their faces if they are transformed like positions. All
         // three factors are positive, so the winding is not mirrored.
         b.transform(glm::scale(glm::rotate(glm::mat4(1.0f), 0.7f, {1, 1, 0}), {2.0f, 0.5f, 1.0f}))
             .rounded_box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 0.1f);
       }},
  };
  for (const Case& c : cases) {
    MeshData m;
    MeshBuilder b(m);
    c.build(b);
    expect_outward(m, c.name);
  }
}

TEST(MeshTest, ARoundedBoxKeepsItsExtentsAndTopPicture) {
  MeshData m;
  // Centred at y = -0.25 with half height 0.25, the box reaches from -0.5 to 0. The 0.06 rounding
  // has to cut into these extents, not add to them.
  MeshBuilder(m).rounded_box({0, -0.25f, 0}, {0.47f, 0.25f, 0.47f}, 0.06f);
  Vec3 lo, hi;
  m.bounds(lo, hi);
  EXPECT_TRUE(platform::approx_equal(lo, {-0.47f, -0.5f, -0.47f}, 1e-5f));
  EXPECT_TRUE(platform::approx_equal(hi, {0.47f, 0.0f, 0.47f}, 1e-5f));
  // The top face's picture spans 0..1 over x and z.
  float umin = 1, umax = 0;
  // Only corners whose normal points straight up belong to the flat top. It starts 0.06 inside the
  // 0.94 wide box, 0.06 / 0.94 = 0.064 of the way across, hence limits of 0.1 and 0.9 rather than
  // 0 and 1. The start values 1 and 0 make both checks fail if no such corner is found.
  for (const auto& v : m.vertices)
    if (v.normal.y > 0.999f) umin = std::min(umin, v.uv.x), umax = std::max(umax, v.uv.x);
  EXPECT_LT(umin, 0.1f);
  EXPECT_GT(umax, 0.9f);
}

TEST(MeshTest, AGridCoversItsLinesWithCellsFacingUp) {
  MeshData m;
  // The four offsets serve as lines along both x and z: 4 x 4 = 16 vertices, and 3 x 3 cells of
  // two triangles make 18. They count from the centre, so x runs from 1 - 3 = -2 to 1 + 2 = 3.
  MeshBuilder(m).grid({1, 0.5f, 0}, {-3.0f, -1.0f, 0.0f, 2.0f});
  EXPECT_EQ(m.vertices.size(), 16u);
  EXPECT_EQ(m.triangle_count(), 18u);
  Vec3 lo, hi;
  m.bounds(lo, hi);
  EXPECT_TRUE(platform::approx_equal(lo, {-2.0f, 0.5f, -3.0f}, 1e-5f));
  EXPECT_TRUE(platform::approx_equal(hi, {3.0f, 0.5f, 2.0f}, 1e-5f));
  MeshData none;
  // A single line encloses no cell, so not even a lone vertex is made.
  MeshBuilder(none).grid({0, 0, 0}, {1.0f});
  EXPECT_TRUE(none.vertices.empty());
}

// The renderer lights meshes of mostly flat faces at their vertices; curved ones per pixel.
TEST(MeshTest, TheFlatShareTellsFlatFacesFromCurvedOnes) {
  struct Case {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    float low, high;
  };
  const Case cases[] = {
      {"box",
       [](MeshBuilder& b) {
         b.box({0, 0, 0}, {0.5f, 0.25f, 0.5f});
       },
       0.999f, 1.0f},
      {"grid",
       [](MeshBuilder& b) {
         b.grid({0, 0, 0}, {-60.0f, -2.0f, 0.0f, 60.0f});
       },
       0.999f, 1.0f},
      {"tile-like rounded box",
       [](MeshBuilder& b) {
         b.rounded_box({0, 0, 0}, {0.47f, 0.25f, 0.47f}, 0.06f);
       },
       0.7f, 1.0f},
      {"sphere",
       [](MeshBuilder& b) {
         b.sphere({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 6, 10);
       },
       0.0f, 0.05f},
      {"cylinder side and caps",
       [](MeshBuilder& b) {
         b.cylinder({0, 0, 0}, 0.5f, 2.0f, 12);
       },
       0.0f, 0.5f},
      {"nothing", [](MeshBuilder&) {}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    MeshData m;
    MeshBuilder b(m);
    c.build(b);
    // The empty mesh has to give exactly 0; a division by zero that ended in NaN would fail both
    // comparisons.
    const float share = m.flat_share();
    EXPECT_GE(share, c.low) << c.name;
    EXPECT_LE(share, c.high) << c.name;
  }
}

class LibraryTest : public ::testing::Test {
 protected:
  // Several tests provoke errors on purpose, so the lines stay off the terminal and are read
  // through the capture. The switch outlives the fixture, so TearDown has to turn it back on for
  // later tests.
  void SetUp() override { platform::log::set_stderr(false); }
  void TearDown() override { platform::log::set_stderr(true); }
  platform::LogCapture captured;
  platform::World world;
};

TEST_F(LibraryTest, BrokenMeshesAndPicturesAreRefusedWithALine) {
  platform::MeshLibrary meshes(world);
  platform::TextureLibrary textures(world);
  EXPECT_EQ(world.find_service<platform::MeshLibrary>(), &meshes);
  MeshData empty;
  EXPECT_FALSE(meshes.add("Empty", empty));
  MeshData broken;
  MeshBuilder(broken).quad({0, 0, 0}, {1, 1});
  // Index 99 lies far beyond the vertices of a single quad; drawn as it is, it would reach outside
  // the vertex data.
  broken.indices.back() = 99;
  EXPECT_FALSE(meshes.add("Broken", broken));
  EXPECT_TRUE(captured.contains(platform::LogLevel::Error, "\"Broken\""));
  platform::Picture bad(4, 4);
  // Four bytes per pixel make 4 x 4 x 4 = 64 bytes, so with one removed the data no longer matches
  // the stated size.
  bad.rgba.pop_back();
  EXPECT_FALSE(textures.add("Bad", bad));
  EXPECT_EQ(textures.find("Bad"), nullptr);
  EXPECT_EQ(meshes.size(), 0u);
  // A replaced mesh gets a new version, so a renderer uploads it again.
  MeshData ok;
  MeshBuilder(ok).quad({0, 0, 0}, {1, 1});
  ASSERT_TRUE(meshes.add("Ok", ok));
  const auto first = meshes.version("Ok");
  ASSERT_TRUE(meshes.add("Ok", ok));
  EXPECT_GT(meshes.version("Ok"), first);
}

TEST_F(LibraryTest, ColourSurvivesTheSrgbRoundTrip) {
  platform::Picture image(2, 1);
  const platform::Colour c{0.2f, 0.5f, 0.9f, 0.5f};
  image.set(1, 0, c);
  const platform::Colour back = image.get(1, 0);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(back[k], c[k], 0.01f) << k;
  // Stored encoded: a linear 0.2 is brighter than 0.2 × 255 in the bytes.
  EXPECT_GT(image.rgba[4], 100);
}

TEST_F(LibraryTest, PicturesComeFromTheFoldersPngsAndBrokenOnesAreLeftOut) {
  const auto folder = std::filesystem::temp_directory_path() / "zr-picture-test";
  // A run that stopped at a failed ASSERT leaves its folder behind, and copy_file throws when the
  // target already exists.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::filesystem::path(ZR_SOURCE_DIR) / "content/posters/Poster1.png",
                             folder / "Poster1.png");
  // The unnamed stream closes at the end of its statement, so the text is on disk before the
  // folder is read.
  std::ofstream(folder / "Broken.png") << "not a picture";
  std::ofstream(folder / "notes.txt") << "ignored";
  platform::TextureLibrary textures(world);
  EXPECT_EQ(platform::load_picture_folder(textures, folder), 1);
  const platform::Picture* poster = textures.find("Poster1");
  ASSERT_NE(poster, nullptr);
  EXPECT_TRUE(poster->valid());
  EXPECT_EQ(textures.find("Broken"), nullptr);
  EXPECT_TRUE(captured.contains(platform::LogLevel::Warning, "Broken.png"));
  EXPECT_EQ(platform::load_picture_folder(textures, folder / "missing"), 0);
  std::filesystem::remove_all(folder);
}

TEST_F(LibraryTest, LazyPicturesAreMadeOnceWhenFirstAskedForAndBrokenOnesAreLeftOut) {
  platform::TextureLibrary textures(world);
  int made = 0;
  textures.add_lazy("Dot", [&made] {
    ++made;
    return platform::Picture(4, 2, platform::kWhite);
  });
  textures.add_lazy("Broken", [] { return platform::Picture{}; });
  EXPECT_EQ(made, 0) << "nothing is made before it is asked for";
  EXPECT_EQ(textures.size(), 2u);
  // Read before the first find, so the comparison below shows that the version is settled on
  // registration, not on making.
  const auto version = textures.version("Dot");
  const platform::Picture* dot = textures.find("Dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->width, 4);
  EXPECT_EQ(textures.find("Dot"), dot);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(textures.version("Dot"), version) << "making it is not a change the renderer must upload again";

  EXPECT_EQ(textures.find("Broken"), nullptr);
  EXPECT_TRUE(captured.contains(platform::LogLevel::Error, "Broken"));
  EXPECT_EQ(textures.find("Broken"), nullptr) << "and it stays unknown";
}

TEST_F(LibraryTest, PicturesMadeAheadArriveWithTheirMipmaps) {
  platform::TextureLibrary textures(world);
  textures.add_lazy("Poster", [] { return platform::Picture(8, 4, platform::Colour(0.2f, 0.4f, 0.6f, 1.0f)); });
  textures.add("Plain", platform::Picture(2, 2));
  // One name still to be made, one already whole and one that nobody registered, which must do no
  // harm.
  textures.make_ahead({"Poster", "Plain", "Unknown"});
  const platform::Picture* poster = textures.find("Poster");
  ASSERT_NE(poster, nullptr);
  ASSERT_EQ(poster->mipmaps.size(), 4u) << "8x4, 4x2, 2x1, 1x1";
  EXPECT_EQ(poster->mipmaps.back().width, 1);
  EXPECT_TRUE(textures.find("Plain")->mipmaps.empty()) << "pictures added whole are left as they are";
}

// A few bytes of PNG header claiming 20000 x 20000 grey pixels (1.6 GB of colour once decoded), then
// an end: the claim alone must keep it out.
TEST_F(LibraryTest, APictureClaimingTooManyPixelsIsLeftOutBeforeItIsDecoded) {
  const auto folder = std::filesystem::temp_directory_path() / "zr-picture-bomb-test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::filesystem::path(ZR_SOURCE_DIR) / "content/icons/icon_small.png",
                             folder / "icon_small.png");
  const auto be32 = [](std::uint32_t v) {
    // PNG stores its numbers with the highest byte first: 20000 is 0x4E20 and becomes 00 00 4E 20.
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  // A chunk is a length, a type, its data and a checksum. The 13 bytes of IHDR are width, height
  // and five single bytes; those five need their count passed along, because the string would
  // otherwise end at the first zero byte. Both checksums are simply zero.
  const std::string header = "\x89PNG\r\n\x1a\n" + be32(13) + "IHDR" + be32(20000) + be32(20000) +
                             std::string("\x08\x00\x00\x00\x00", 5) + be32(0) + be32(0) + "IEND" + be32(0);
  // Text mode would turn each line feed into two bytes on Windows and spoil the PNG signature.
  std::ofstream(folder / "Bomb.png", std::ios::binary) << header;
  platform::TextureLibrary textures(world);
  EXPECT_EQ(platform::load_picture_folder(textures, folder), 1);
  EXPECT_EQ(textures.find("Bomb"), nullptr);
  EXPECT_NE(textures.find("icon_small"), nullptr);
  EXPECT_TRUE(captured.contains(platform::LogLevel::Warning, "Bomb.png is 20000x20000 pixels, more than the"));
  std::filesystem::remove_all(folder);
}

TEST_F(LibraryTest, EveryMeshAndPictureTheBoardNamesIsThere) {
  platform::MeshLibrary meshes(world);
  platform::TextureLibrary textures(world);
  game::register_looks(meshes, textures);
  for (std::string_view name : game::kTileTemplates) EXPECT_TRUE(meshes.has(name)) << name;
  for (std::string_view name : {"Boton", "Star", "Zada", "Revu"}) EXPECT_TRUE(meshes.has(name)) << name;
  for (std::string_view name : {game::kLiftOnTexture, game::kLiftOffTexture, game::kButtonOnTexture,
                                game::kButtonOffTexture, game::kArrowsTexture})
    EXPECT_NE(textures.find(name), nullptr) << name;
  // This check comes last because making the pictures above can log errors as well. The message
  // reads the first line only when the check fails, and then there is one.
  EXPECT_TRUE(captured.lines().empty()) << captured.lines().front().text;
}

}  // namespace
