// Makes the game's notification icons with the showcase painter: the two characters on a meeting
// tile, on a round sky badge (large) and on a plain tile (small, readable at a few pixels); and the
// web page's app icons, the badge at the sizes a phone's home screen asks for. Run:
//   zr_icons OUT_FOLDER [APP_FOLDER] → OUT_FOLDER/icon_small.png, OUT_FOLDER/icon_large.png,
//                                      APP_FOLDER/icon-192.png, APP_FOLDER/icon-512.png
#include "tools/showcase/BoardArt.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kLarge = 256;
constexpr int kSmall = 64;
constexpr int kAppSizes[] = {192, 512};
const showcase::Rgba kSkyTop{0.33f, 0.55f, 0.92f};
const showcase::Rgba kSkyBottom{0.98f, 0.78f, 0.62f};

bool icon(const std::filesystem::path& file, int size, bool badge) {
  showcase::Raster r(size, size);
  r.fill({0.0f, 0.0f, 0.0f, 0.0f});
  const float half = static_cast<float>(size) / 2.0f;
  if (badge) {
    // A round badge: the evening sky's rim around its blue.
    r.ellipse({half, half}, half - 2.0f, half - 2.0f, kSkyBottom);
    r.ellipse({half, half}, half * 0.86f, half * 0.86f, showcase::mix(kSkyTop, kSkyBottom, 0.3f));
  }
  const std::vector<game::tls> tiles{{game::TileType::EndDown, {0.0f, 0.0f, 0.0f}, false, true},
                                     {game::TileType::EndUp, {1.0f, 0.0f, 0.0f}, false, true}};
  showcase::View view = showcase::fit_view(tiles, size, size, static_cast<float>(size) * (badge ? 0.16f : 0.06f));
  const std::vector<showcase::Figure> figures{
      {game::PlayerType::Zada, {0.0f, 0.1f, 0.0f}, 1.0f, 1.0f, true},
      {game::PlayerType::Revu, {1.0f, 0.1f, 0.0f}, 1.0f, 1.0f, true},
  };
  showcase::draw_board(r, view, tiles, figures);
  if (const auto problem = r.write_png(file)) {
    std::fprintf(stderr, "zr_icons: %s\n", problem->c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: zr_icons OUT_FOLDER [APP_FOLDER]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  bool ok = icon(out / "icon_large.png", kLarge, true) && icon(out / "icon_small.png", kSmall, false);
  if (argc == 3) {
    const std::filesystem::path app = argv[2];
    std::filesystem::create_directories(app, ec);
    for (int size : kAppSizes) ok = ok && icon(app / ("icon-" + std::to_string(size) + ".png"), size, true);
  }
  return ok ? 0 : 1;
}
