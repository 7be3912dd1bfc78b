// zr_colourcheck: draws a board holding every tile look in each palette, and checks it as eyes of
// every kind see it. For each palette it saves OUT/palette-NAME.png (the board as normal sight,
// protanopia, deuteranopia and tritanopia see it, side by side) and measures, on a second picture
// without characters or shadows, the top of every tile: its ground colour and the mark printed on
// it. Each pair of neighbouring looks is judged by the board's rule (tools/colourcheck/
// BoardColours.h) for every vision, and the verdicts go to a Markdown table. Exit status 1 when a
// pair fails for a vision its palette serves. Needs a display (xvfb-run in CI):
//   zr_colourcheck [--out docs/screenshots] [--size 1280x720] [--table docs/colour-vision-table.md]
#include "game/view/WindowScene.h"
#include "game/board/NextTileManager.h"
#include "game/board/TileManager.h"
#include "game/state/GameAA.h"
#include "game/state/LevelFile.h"
#include "game/view/Looks.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/PictureFiles.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scenes.h"
#include "tools/colourcheck/BoardColours.h"
#include "tools/shots/ShotArgs.h"
#include "tools/shots/ShotHost.h"

#include <fmt/format.h>
#include <stb/stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using colours::Rgb;
using colours::TileLook;
using colours::Vision;

constexpr std::string_view kTool = "zr_colourcheck";
constexpr std::string_view kUsage = "zr_colourcheck [--out FOLDER] [--size WIDTHxHEIGHT] [--table FILE]";
constexpr double kSettleSeconds = 4.0;  // the characters have dropped onto their tiles
constexpr float kSampledShare = 0.55f;  // of a top's side: its middle, clear of what stands in front
constexpr float kTileHalf = 0.47f;
constexpr float kMinMarkShare = 0.04f;  // a minor colour over less of the top is noise, not a mark
constexpr Vision kPictureVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};

// An RGB picture read back from a PNG, rows from the top.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;

  Rgb linear(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 3;
    return {colours::srgb_to_linear(rgb[at] / 255.0f), colours::srgb_to_linear(rgb[at + 1] / 255.0f),
            colours::srgb_to_linear(rgb[at + 2] / 255.0f)};
  }
};

std::optional<Pixels> read_png(const fs::path& file) {
  int w = 0, h = 0, n = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(file.c_str(), &w, &h, &n, 3), stbi_image_free);
  if (!data) return std::nullopt;
  Pixels p{w, h, {}};
  p.rgb.assign(data.get(), data.get() + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  return p;
}

// A measured tile: where it stands on the board, its look, and its top as the picture shows it.
struct MeasuredTile {
  int x = 0, z = 0;
  TileLook look = TileLook::Ground;
  colours::Swatch top;
};

// The 2-means split of a top's pixels: the ground is the larger group, the mark the other.
colours::Swatch split(const std::vector<Rgb>& pixels, colours::Swatch known) {
  const auto lum = [](const Rgb& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  const auto [dark, light] =
      std::minmax_element(pixels.begin(), pixels.end(), [&lum](const Rgb& a, const Rgb& b) { return lum(a) < lum(b); });
  Rgb centre[2] = {*dark, *light};
  std::vector<int> group(pixels.size(), 0);
  const auto distance = [](const Rgb& a, const Rgb& b) {
    return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
  };
  std::size_t counts[2] = {0, 0};
  for (int round = 0; round < 12; ++round) {
    Rgb sum[2] = {};
    counts[0] = counts[1] = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      group[i] = distance(pixels[i], centre[0]) <= distance(pixels[i], centre[1]) ? 0 : 1;
      const int g = group[i];
      sum[g].r += pixels[i].r;
      sum[g].g += pixels[i].g;
      sum[g].b += pixels[i].b;
      ++counts[g];
    }
    for (int g = 0; g < 2; ++g)
      if (counts[g] > 0) {
        const float n = static_cast<float>(counts[g]);
        centre[g] = {sum[g].r / n, sum[g].g / n, sum[g].b / n};
      }
  }
  const int major = counts[0] >= counts[1] ? 0 : 1;
  colours::Swatch s = known;
  s.ground = centre[major];
  s.ink = centre[1 - major];
  s.coverage = pixels.empty() ? 0.0f : static_cast<float>(counts[1 - major]) / static_cast<float>(pixels.size());
  if (s.coverage < kMinMarkShare) s.mark = colours::Mark::None;
  return s;
}

bool inside(const std::array<platform::Vec2, 4>& quad, platform::Vec2 p) {
  bool positive = false, negative = false;
  for (int i = 0; i < 4; ++i) {
    const platform::Vec2 a = quad[i], b = quad[(i + 1) % 4];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    positive |= cross > 0.0f;
    negative |= cross < 0.0f;
  }
  return !(positive && negative);
}

// The pixels of the middle of a tile's top, as the camera saw it.
std::vector<Rgb> top_pixels(const platform::Camera& camera, const Pixels& picture, platform::Vec3 top) {
  std::array<platform::Vec2, 4> quad;
  const float h = kTileHalf * kSampledShare;
  const platform::Vec3 corners[] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
  for (int i = 0; i < 4; ++i) {
    const auto screen = camera.world_to_screen(top + corners[i]);
    if (!screen) return {};
    quad[i] = *screen;
  }
  float x0 = quad[0].x, x1 = x0, y0 = quad[0].y, y1 = y0;
  for (const platform::Vec2& q : quad) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  std::vector<Rgb> out;
  for (int y = std::max(0, static_cast<int>(y0)); y <= std::min(picture.height - 1, static_cast<int>(y1)); ++y)
    for (int x = std::max(0, static_cast<int>(x0)); x <= std::min(picture.width - 1, static_cast<int>(x1)); ++x)
      if (inside(quad, {x + 0.5f, y + 0.5f})) out.push_back(picture.linear(x, picture.height - 1 - y));
  return out;
}

// The look a tile shows now (the lift and the switch by the lifts' state).
TileLook look_now(const game::NextTileManager& info) {
  game::tls record;
  record.type = info.type;
  record.still = info.still;
  record.endPoint = info.endPoint;
  record.liftOn = info.liftOn;
  const std::vector<TileLook> looks = colours::tile_looks(record);
  if (looks.size() == 2 && !game::GameManager::AA().liftOnOff) return looks[1];
  return looks.empty() ? TileLook::Ground : looks[0];
}

std::vector<MeasuredTile> measure(platform::Engine& engine, const Pixels& picture) {
  std::vector<MeasuredTile> tiles;
  const platform::Camera* camera = engine.render().main_camera();
  if (!camera) return tiles;
  const game::LookColours& known = game::look_colours(game::Palette::Default);
  std::vector<platform::GameObject*> stack = engine.world().roots();
  while (!stack.empty()) {
    platform::GameObject* object = stack.back();
    stack.pop_back();
    for (platform::GameObject* child : object->children()) stack.push_back(child);
    const auto* info = object->get_component<game::NextTileManager>();
    if (!info || !object->active_in_hierarchy() || object->name() == "Slot") continue;
    MeasuredTile tile;
    const platform::Vec3 at = object->position();
    tile.x = static_cast<int>(std::lround(at.x));
    tile.z = static_cast<int>(std::lround(at.z));
    tile.look = look_now(*info);
    colours::Swatch shape = colours::swatch(tile.look, known);
    // The mark of a look is its kind's; the colours are what the picture shows.
    tile.top = split(top_pixels(*camera, picture, at + platform::Vec3(0.0f, 0.01f, 0.0f)), shape);
    tile.top.raised = at.y > 0.25f;
    tiles.push_back(tile);
  }
  return tiles;
}

// The part of the picture the board covers, in picture pixels (rows from the top), with a margin.
struct Crop {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Crop board_crop(platform::Engine& engine, const Pixels& picture) {
  constexpr float kMargin = 24.0f;
  Crop c{static_cast<float>(picture.width), static_cast<float>(picture.height), 0.0f, 0.0f};
  const platform::Camera* camera = engine.render().main_camera();
  std::vector<platform::GameObject*> stack = engine.world().roots();
  while (camera && !stack.empty()) {
    platform::GameObject* object = stack.back();
    stack.pop_back();
    for (platform::GameObject* child : object->children()) stack.push_back(child);
    if (!object->get_component<game::NextTileManager>()) continue;
    for (float dx : {-0.5f, 0.5f})
      for (float dz : {-0.5f, 0.5f})
        for (float dy : {-0.5f, 0.8f})
          if (const auto p = camera->world_to_screen(object->position() + platform::Vec3(dx, dy, dz))) {
            const float y = static_cast<float>(picture.height) - p->y;
            c.x0 = std::min(c.x0, p->x), c.x1 = std::max(c.x1, p->x);
            c.y0 = std::min(c.y0, y), c.y1 = std::max(c.y1, y);
          }
  }
  if (c.x1 <= c.x0 || c.y1 <= c.y0)
    return {0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)};
  return {std::max(0.0f, c.x0 - kMargin), std::max(0.0f, c.y0 - kMargin),
          std::min(static_cast<float>(picture.width), c.x1 + kMargin),
          std::min(static_cast<float>(picture.height), c.y1 + kMargin)};
}

// The four visions of the board side by side, each in a quarter of the picture: one picture the
// documentation shows.
std::vector<std::uint8_t> simulated_sheet(const Pixels& p, const Crop& crop) {
  const int w = p.width / 2, h = p.height / 2;
  const float scale = std::max((crop.x1 - crop.x0) / w, (crop.y1 - crop.y0) / h);
  // The board centred in its quarter.
  const float left = (crop.x0 + crop.x1) * 0.5f - w * scale * 0.5f;
  const float top = (crop.y0 + crop.y1) * 0.5f - h * scale * 0.5f;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4, 255);
  for (int i = 0; i < 4; ++i) {
    const int ox = (i % 2) * w, oy = (i / 2) * h;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Rgb c{};
        for (float dy : {0.25f, 0.75f})
          for (float dx : {0.25f, 0.75f}) {
            const int sx = std::clamp(static_cast<int>(left + (x + dx) * scale), 0, p.width - 1);
            const int sy = std::clamp(static_cast<int>(top + (y + dy) * scale), 0, p.height - 1);
            const Rgb s = p.linear(sx, sy);
            c.r += s.r * 0.25f, c.g += s.g * 0.25f, c.b += s.b * 0.25f;
          }
        c = colours::simulate(c, kPictureVisions[i]);
        const std::size_t at = (static_cast<std::size_t>(oy + y) * static_cast<std::size_t>(p.width) + ox + x) * 4;
        out[at] = static_cast<std::uint8_t>(std::lround(colours::linear_to_srgb(c.r) * 255.0f));
        out[at + 1] = static_cast<std::uint8_t>(std::lround(colours::linear_to_srgb(c.g) * 255.0f));
        out[at + 2] = static_cast<std::uint8_t>(std::lround(colours::linear_to_srgb(c.b) * 255.0f));
      }
  }
  return out;
}

struct PairVerdicts {
  TileLook x, y;
  std::map<Vision, colours::Verdict> by_vision;
};

std::vector<PairVerdicts> judge(const std::vector<MeasuredTile>& tiles) {
  std::map<std::pair<TileLook, TileLook>, PairVerdicts> pairs;
  for (const MeasuredTile& a : tiles)
    for (const MeasuredTile& b : tiles) {
      const int dx = std::abs(a.x - b.x), dz = std::abs(a.z - b.z);
      if (dx + dz != 1 || a.look >= b.look) continue;
      PairVerdicts& p = pairs[{a.look, b.look}];
      p.x = a.look, p.y = b.look;
      for (Vision v : colours::kVisions) {
        const colours::Verdict verdict = colours::compare(a.top, b.top, v);
        // Of the same two looks met twice, the weaker pair counts.
        const auto old = p.by_vision.find(v);
        if (old == p.by_vision.end() || old->second.colour_difference > verdict.colour_difference)
          p.by_vision[v] = verdict;
      }
    }
  std::vector<PairVerdicts> out;
  for (auto& [key, p] : pairs) out.push_back(std::move(p));
  return out;
}

std::string cell(const colours::Verdict& v, bool served) {
  std::string text;
  if (v.colour_difference >= colours::kEnoughDifference) {
    text = fmt::format("ΔE {:.0f}", v.colour_difference);
  } else if (v.pattern_difference) {
    text = fmt::format("ΔE {:.0f}, mark {:.0f}", v.colour_difference, *v.pattern_difference);
  } else if (v.shape_differs) {
    text = fmt::format("ΔE {:.0f}, shape", v.colour_difference);
  } else {
    text = fmt::format("**ΔE {:.0f} ✗**", v.colour_difference);
  }
  return served ? text : "(" + text + ")";
}

struct Options {
  shots::ShotOptions shots;
  fs::path table = fs::path(ZR_SOURCE_DIR) / "docs" / "colour-vision-table.md";
  fs::path board = fs::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels" / "colours" / "every-look.json";
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<std::string_view> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--table") {
      if (i + 1 >= argc) return shots::usage_error(kTool, "--table needs a file", kUsage);
      options.table = argv[++i];
    } else {
      rest.push_back(arg);
    }
  }
  shots::ShotOptions defaults;
  defaults.width = 1280;
  defaults.height = 720;
  const shots::ShotArgs args = parse_shot_args(rest, defaults, shots::Inputs::None);
  if (!args) return shots::usage_error(kTool, args.error, kUsage);
  options.shots = args.options;

  game::LevelFileResult board = game::read_level_file(options.board, game::LevelFileRules::Record);
  if (!board) {
    platform::log::error("{}: {}", kTool, board.error);
    return 1;
  }
  platform::Engine engine;
  // The host writes into a scratch folder: what the documentation keeps is made from its pictures.
  // One folder per run: the test suite and a hand run may draw at the same time.
  shots::ScratchFolder scratch(fmt::format("zr-colourcheck-{}", getpid()));
  shots::ShotOptions scratch_options = options.shots;
  scratch_options.out = scratch.path();
  shots::ShotHost host(engine, scratch_options);
  if (!host.open("Zada & Revu: colour check")) return 1;
  std::error_code ec;
  fs::create_directories(options.shots.out, ec);
  if (ec) {
    platform::log::error("{}: cannot make the folder {} ({})", kTool, options.shots.out.string(), ec.message());
    return 1;
  }
  engine.scenes().register_scene("Level1", 1, [](platform::World& world) { game::window::build_window_scene(world); });

  std::string table =
      "<!-- Written by zr_colourcheck; the method is in colour-vision.md. -->\n\n"
      "Each cell: the CIEDE2000 difference of the two tops' average colours as that vision sees them; "
      "where it is under 10, the visible mark (its ΔE from its own ground) or the shape (one raised) that "
      "still tells them apart. Cells in brackets are visions the palette is not made for; **✗** fails.\n";
  int failures = 0;
  game::window::register_window_content(engine.world());
  for (game::Palette palette : game::kPalettes) {
    game::register_looks(host.meshes(), host.textures(), palette);
    game::GameAA aa;
    aa.levels = {*board.level};
    aa.supportsShadow = true;
    aa.shadowOnOff = true;
    game::GameManager::AA(std::move(aa));
    engine.scenes().load("Level1");
    for (int i = 0; i < static_cast<int>(kSettleSeconds * shots::ShotHost::kFps); ++i)
      engine.frame(1.0 / shots::ShotHost::kFps);

    const std::string name = fmt::format("palette-{}", game::palette_name(palette));
    const fs::path shown = scratch.path() / (name + ".png");
    if (!host.take(name)) return 1;
    for (const platform::ObjRef& who : {game::TileManager::zada, game::TileManager::revu})
      if (platform::GameObject* c = who.get()) c->set_active(false);
    if (auto* light = engine.render().main_light()) light->set_shadows(platform::ShadowMode::None);
    const fs::path bare = scratch.path() / "bare.png";
    if (!host.take("bare")) return 1;

    const std::optional<Pixels> picture = read_png(shown);
    const std::optional<Pixels> plain = read_png(bare);
    if (!picture || !plain) {
      platform::log::error("{}: cannot read back the pictures of {}", kTool, name);
      return 1;
    }
    const std::vector<std::uint8_t> sheet = simulated_sheet(*picture, board_crop(engine, *picture));
    const fs::path out = options.shots.out / (name + ".png");
    if (const auto problem = platform::write_png_file(out, picture->width, picture->height, sheet.data())) {
      platform::log::error("{}: {}", kTool, *problem);
      return 1;
    }
    std::printf("%s\n", out.string().c_str());

    const std::vector<Vision> served = colours::served_visions(palette);
    table += fmt::format("\n## {} (`{}`)\n\n![{}](screenshots/{}.png)\n\n| pair |", game::palette_name(palette),
                         game::palette_name(palette), name, name);
    for (Vision v : colours::kVisions) table += fmt::format(" {} |", colours::vision_name(v));
    table += "\n|---|";
    for (std::size_t i = 0; i < colours::kVisions.size(); ++i) table += "---|";
    table += "\n";
    for (const PairVerdicts& p : judge(measure(engine, *plain))) {
      table += fmt::format("| {} / {} |", colours::look_name(p.x), colours::look_name(p.y));
      for (Vision v : colours::kVisions) {
        const bool serves = std::find(served.begin(), served.end(), v) != served.end();
        const colours::Verdict& verdict = p.by_vision.at(v);
        table += " " + cell(verdict, serves) + " |";
        if (serves && !verdict.passes()) {
          ++failures;
          platform::log::error("{}: {} palette, {}: {} next to {} cannot be told apart (ΔE {:.1f})", kTool,
                               game::palette_name(palette), colours::vision_name(v), colours::look_name(p.x),
                               colours::look_name(p.y), verdict.colour_difference);
        }
      }
      table += "\n";
    }
  }
  std::ofstream(options.table) << table;
  std::printf("%s\n", options.table.string().c_str());
  engine.world().clear();
  return failures == 0 ? 0 : 1;
}
