// Makes the game's posters: the store picture (title and the two characters) and one poster per
// showcase board (the board in 2D with both characters and the title). Run:
//   zr_posters OUT_FOLDER BOARD.json...   → OUT_FOLDER/Poster0.png, Poster1.png ...
#include "game/state/LevelFile.h"
#include "tools/showcase/BoardArt.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr const char* kTitleFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kTitle = "Zada & Revu";
const showcase::Rgba kSkyTop{0.33f, 0.55f, 0.92f};
const showcase::Rgba kSkyBottom{0.98f, 0.78f, 0.62f};
const showcase::Rgba kWhite{1.0f, 1.0f, 1.0f};
const showcase::Rgba kShadow{0.10f, 0.12f, 0.30f, 0.8f};

void clouds(showcase::Raster& r, int seed) {
  for (int i = 0; i < 7; ++i) {
    const float x = static_cast<float>((seed * 397 + i * 631) % kWidth);
    const float y = 120.0f + static_cast<float>((seed * 211 + i * 173) % 380);
    for (int k = 0; k < 4; ++k)
      r.ellipse({x + static_cast<float>(k) * 55.0f, y + static_cast<float>((k % 2) * 12)}, 70.0f, 34.0f,
                {1.0f, 1.0f, 1.0f, 0.35f});
  }
}

bool store_picture(const std::filesystem::path& out, showcase::TextPainter& text) {
  showcase::Raster r(kWidth, kHeight);
  r.vertical_gradient(kSkyTop, kSkyBottom);
  clouds(r, 1);
  std::vector<game::tls> island;
  for (int x = 0; x < 3; ++x)
    for (int z = 0; z < 2; ++z)
      island.push_back({game::TileType::Empty, {static_cast<float>(x), 0.0f, static_cast<float>(z)}});
  island[2].endPoint = island[3].endPoint = true;
  showcase::View view{{kWidth / 2.0f - 90.0f, 560.0f}, 150.0f};
  showcase::draw_board(r, view, island,
                       {{game::PlayerType::Zada, {1.0f, 0.1f, 0.0f}, 1.0f, 1.0f, true},
                        {game::PlayerType::Revu, {1.0f, 0.1f, 1.0f}, 1.0f, 1.0f, true}});
  text.title(r, kTitle, 190, kWidth / 2.0f, 300.0f, kWhite, kShadow);
  return r.write_png(out);
}

bool board_poster(const std::filesystem::path& out, const game::Level& level, int seed, showcase::TextPainter& text) {
  showcase::Raster r(kWidth, kHeight);
  r.vertical_gradient(kSkyTop, kSkyBottom);
  clouds(r, seed);
  showcase::View view = showcase::fit_view(level.tiles, kWidth, kHeight - 260, 120.0f);
  view.centre.y += 230.0f;
  const std::vector<showcase::Figure> figures = {
      {game::PlayerType::Zada, showcase::start_of(level.tiles, game::PlayerType::Zada)},
      {game::PlayerType::Revu, showcase::start_of(level.tiles, game::PlayerType::Revu)}};
  showcase::draw_board(r, view, level.tiles, figures);
  text.title(r, kTitle, 150, kWidth / 2.0f, 190.0f, kWhite, kShadow);
  return r.write_png(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: zr_posters OUT_FOLDER BOARD.json...\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  showcase::TextPainter text(kTitleFont);
  if (!text.ready()) {
    std::fprintf(stderr, "zr_posters: cannot open the title font %s (install fonts-dejavu-core)\n", kTitleFont);
    return 1;
  }
  if (!store_picture(out / "Poster0.png", text)) {
    std::fprintf(stderr, "zr_posters: cannot write %s\n", (out / "Poster0.png").c_str());
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const game::LevelFileResult board = game::read_level_file(argv[i]);
    if (!board) {
      std::fprintf(stderr, "zr_posters: %s\n", board.error.c_str());
      return 1;
    }
    const std::filesystem::path file = out / ("Poster" + std::to_string(i - 1) + ".png");
    if (!board_poster(file, *board.level, i, text)) {
      std::fprintf(stderr, "zr_posters: cannot write %s\n", file.c_str());
      return 1;
    }
    std::printf("%s\n", file.c_str());
  }
  return 0;
}
