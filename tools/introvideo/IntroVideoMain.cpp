// Renders the intro video frame by frame: the board rises, Zada and Revu drop onto it, walk
// towards each other and meet on the glowing tiles. Writes OUT/frame_0000.png ...;
// make-intro-video.sh encodes them with FFmpeg, with the soundtrack clip zr_soundgen makes
// (content/sounds/IntroVideo.ogg, on the same timeline). Run:
//   zr_introvideo OUT_FOLDER
#include "tools/introvideo/IntroTimeline.h"
#include "tools/showcase/BoardArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

using namespace introvideo;

// Draws the video as a row of still pictures, each worked out from its time alone, so no frame
// depends on the one before. main builds the board and one fixed view, then render_frame places
// tiles, figures and sparkles for each time and the raster is written out. The moments come from
// IntroTimeline.h, while the board's layout and the walkers' starting places are set here and have
// to agree with them.
constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr int kFps = 30;
constexpr float kDropHeight = 6.0f;

const showcase::Rgba kSkyTop{0.33f, 0.55f, 0.92f};
const showcase::Rgba kSkyBottom{0.98f, 0.78f, 0.62f};

// Fast at first, slowing to a stop: 0.5 gives 0.75. Expects t in 0..1; beyond 1 the curve would
// turn back.
double ease_out(double t) {
  return 1.0 - (1.0 - t) * (1.0 - t);
}

std::vector<game::tls> board() {
  std::vector<game::tls> tiles;
  for (int x = 0; x < 6; ++x)
    for (int z = 0; z < 3; ++z)
      tiles.push_back({game::TileType::Empty, {static_cast<float>(x), 0.0f, static_cast<float>(z)}});
  // Index x * 3 + z: Zada starts at (0, 0, 1), Revu at (5, 0, 1); they meet on (2, 0, 1) and (3, 0, 1).
  tiles[1].type = game::TileType::StartRight;
  tiles[16].type = game::TileType::EndLeft;
  // Two steps bring Zada from x = 0 to 2 and Revu from 5 to 3, so these tiles must move if kSteps
  // changes.
  tiles[7].endPoint = tiles[10].endPoint = true;
  return tiles;
}

// A figure dropping from above onto `ground` from `start`, then standing, squashing on landing.
showcase::Figure drop(game::PlayerType who, platform::Vec3 ground, double t, double start) {
  showcase::Figure f{who, ground};
  // Alpha 0 marks a figure that has not appeared yet; render_frame leaves it out.
  if (t < start) {
    f.alpha = 0.0f;
    return f;
  }
  const double u = (t - start) / kDropTime;
  if (u < 1.0) {
    // Falls with growing speed: 6 above the ground at the start, 4.5 at half time, 0 on landing.
    f.feet.y += kDropHeight * static_cast<float>(1.0 - u * u);
    f.squash = 1.25f;
  } else if (u < 1.6) {
    // Flattened to 0.7 on landing, then back to 1 within 0.6 of kDropTime, 0.3 s. Revu is upright
    // again at 3.0 s, before the walk starts at 3.4 s.
    f.squash = static_cast<float>(0.7 + 0.3 * (u - 1.0) / 0.6);
  }
  return f;
}

// Steps along x with a small hop; `dir` is +1 or −1.
void walk(showcase::Figure& f, double t, float dir) {
  if (t < kWalkStart) return;
  // The cap holds the figure at its goal: part is then 0, so both the slide and the hop stop.
  const double done = std::min((t - kWalkStart) / kStepTime, static_cast<double>(kSteps));
  const double whole = std::floor(done), part = done - whole;
  // Adds to the place drop has set, so it must run after it. At 3.65 s done is 0.5, which gives
  // 0.75 of a tile along and the hop's top of 0.25.
  f.feet.x += dir * static_cast<float>(whole + ease_out(part));
  f.feet.y += static_cast<float>(0.25 * std::sin(part * 3.14159));
}

void sparkles(showcase::Raster& r, const showcase::View& v, double since) {
  for (int i = 0; i < 10; ++i) {
    // 0.628 is about a tenth of a full turn in radians, which spreads the ten evenly around the
    // point between the two meeting tiles. The ring widens from 0.5 to 1.2 and rises by 0.5 during
    // the first second.
    const double a = i * 0.628 + since * 1.5;
    const float rad = static_cast<float>(0.5 + std::min(since, 1.0) * 0.7);
    const showcase::Point p = showcase::project(
        v, {2.5f + rad * static_cast<float>(std::cos(a)), 1.0f + static_cast<float>(std::min(since, 1.0) * 0.5),
            1.0f + rad * static_cast<float>(std::sin(a))});
    const float alpha = static_cast<float>(0.55 + 0.45 * std::sin(since * 5.0 + i));
    r.ellipse(p, 5.0f, 5.0f, {1.0f, 0.95f, 0.5f, alpha});
  }
}

void render_frame(showcase::Raster& r, const std::vector<game::tls>& tiles, const showcase::View& v, double t) {
  r.vertical_gradient(kSkyTop, kSkyBottom);
  std::vector<float> lift(tiles.size());
  std::vector<game::tls> shown;
  std::vector<float> shown_lift;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    // Tiles start in index order: the last of the 18 at 0.2 + 17 × 0.06 = 1.22 s, in place at 1.67
    // s. Zada's and Revu's own tiles are at rest before either lands.
    const double start = kTilesIn + static_cast<double>(i) * kTileStagger;
    if (t < start) continue;
    const double u = std::min(1.0, (t - start) / kTileFall);
    shown.push_back(tiles[i]);
    // Starts 3 below its place and ends at 0. The entry must stay at the same index as its tile in
    // shown.
    shown_lift.push_back(static_cast<float>(-3.0 * (1.0 - ease_out(u))));
  }
  showcase::Figure zada = drop(game::PlayerType::Zada, {0.0f, 0.1f, 1.0f}, t, kZadaDrop);
  showcase::Figure revu = drop(game::PlayerType::Revu, {5.0f, 0.1f, 1.0f}, t, kRevuDrop);
  walk(zada, t, 1.0f);
  walk(revu, t, -1.0f);
  zada.happy = revu.happy = t >= kMeetAt;
  std::vector<showcase::Figure> figures;
  if (zada.alpha > 0.0f) figures.push_back(zada);
  if (revu.alpha > 0.0f) figures.push_back(revu);
  showcase::draw_board(r, v, shown, figures, shown_lift);
  if (t >= kMeetAt) sparkles(r, v, t - kMeetAt);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zr_introvideo OUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  const std::vector<game::tls> tiles = board();
  // Fitted once to the full board, so the picture does not shift while tiles are still arriving.
  showcase::View view = showcase::fit_view(tiles, kWidth, kHeight, 90.0f);
  showcase::Raster raster(kWidth, kHeight);
  const int frames = static_cast<int>(kSeconds * kFps);
  for (int f = 0; f < frames; ++f) {
    render_frame(raster, tiles, view, static_cast<double>(f) / kFps);
    char name[32];
    std::snprintf(name, sizeof name, "frame_%04d.png", f);
    // The first picture that cannot be written ends the run with status 1; the frames before it
    // stay in the folder.
    if (const auto problem = raster.write_png(out / name)) {
      std::fprintf(stderr, "zr_introvideo: %s\n", problem->c_str());
      return 1;
    }
  }
  std::printf("%d frames at %d fps in %s\n", frames, kFps, out.c_str());
  return 0;
}
