// The layers as the sources include them: platform/ knows nothing of the game, the programs or the
// tools; game/ and tools/ know nothing of the programs in app/; the outside libraries (SDL, OpenGL,
// curl, SQLite, FFmpeg) are reached only through their own platform folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Why `file` (a path from the source root, '/'-separated) may not include `header` (as written
// between the quotes or angle brackets), or nothing when it may.
std::optional<std::string> layering_problem(std::string_view file, std::string_view header) {
  // Compares prefixes, so file must be relative to the source root and headers are judged by the
  // spelling in the include. The closing slash in a folder name keeps "game/" from matching
  // "gamepad/".
  const auto under = [](std::string_view path, std::string_view folder) { return path.starts_with(folder); };
  if (under(file, "platform/")) {
    for (std::string_view upper : {"game/", "app/", "tools/"})
      if (under(header, upper)) return "the platform layer includes " + std::string(upper);
  }
  // No rule of this kind exists for app/, tests/ or bench/, so those folders may include any of
  // the project's layers. Only the outside libraries below are restricted for them.
  if ((under(file, "game/") || under(file, "tools/")) && under(header, "app/"))
    return std::string(under(file, "game/") ? "the game" : "a tool") + " includes the programs in app/";

  struct Outside {
    std::string_view library;
    std::vector<std::string_view> headers;  // prefixes of the header names
    std::vector<std::string_view> homes;    // the folders that may include them
  };
  // Static because the function runs for each include found in the source tree, and the table
  // needs building only once. Its views point at string literals, which live as long as the
  // program.
  static const std::vector<Outside> kOutside = {
      {"SDL", {"SDL.h", "SDL_", "SDL2/"}, {"platform/host/", "platform/audio/", "platform/render/"}},
      {"OpenGL", {"GL/", "GLES", "EGL/", "epoxy/"}, {"platform/render/"}},
      {"curl", {"curl/"}, {"platform/online/"}},
      {"SQLite", {"sqlite3"}, {"platform/storage/"}},
      {"FFmpeg", {"libavcodec/", "libavformat/", "libavutil/", "libswscale/", "libswresample/"}, {"platform/video/"}},
  };
  for (const Outside& outside : kOutside) {
    // A prefix may stop in the middle of a name: "sqlite3" also covers sqlite3ext.h. SDL is listed
    // as "SDL.h" and "SDL_" so that a name which merely begins with those letters does not match.
    const bool names_it =
        std::any_of(outside.headers.begin(), outside.headers.end(), [&](std::string_view h) { return under(header, h); });
    if (!names_it) continue;
    // This holds for files in every folder. tests/storage/SaveStoreTest.cpp including sqlite3.h is
    // reported, since platform/storage/ is the one home of SQLite.
    const bool at_home =
        std::any_of(outside.homes.begin(), outside.homes.end(), [&](std::string_view home) { return under(file, home); });
    if (!at_home) return std::string(outside.library) + " outside its platform folder";
  }
  return std::nullopt;
}

// The header of an #include line, or nothing when the line is no include.
std::optional<std::string> included_header(std::string_view line) {
  // Blanks may stand before and after the '#'. In "  #  include <SDL.h>" the '#' is at 2, the word
  // at 5 and the bracket at 13; the closing bracket at 19 leaves five characters from 14, "SDL.h".
  std::size_t at = line.find_first_not_of(" \t");
  // A commented-out include ends here, as its first character is a slash. The npos test has to
  // come first because a blank line has no character to look at.
  if (at == std::string_view::npos || line[at] != '#') return std::nullopt;
  at = line.find_first_not_of(" \t", at + 1);
  // substr shortens itself at the end of the line, so a brief directive such as #if simply
  // compares unequal.
  if (at == std::string_view::npos || line.substr(at, 7) != "include") return std::nullopt;
  at = line.find_first_not_of(" \t", at + 7);
  // An include that names a macro has neither a quote nor a bracket here and yields nothing.
  if (at == std::string_view::npos || (line[at] != '"' && line[at] != '<')) return std::nullopt;
  // The closing mark follows from the opening one, and the search stops at its first occurrence,
  // so a comment after the header is ignored.
  const char close = line[at] == '"' ? '"' : '>';
  const std::size_t end = line.find(close, at + 1);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(line.substr(at + 1, end - at - 1));
}

TEST(Layering, TheRulesNameEachCrossing) {
  struct Case {
    std::string_view file;
    std::string_view header;
    bool allowed;
  };
  const Case cases[] = {
      {"platform/core/World.cpp", "platform/core/Component.h", true},
      {"platform/core/World.cpp", "game/state/GameAA.h", false},
      {"platform/host/SdlHost.cpp", "app/window/WindowGame.h", false},
      {"platform/render/Mesh.cpp", "tools/showcase/Raster.h", false},
      {"game/board/TileManager.cpp", "platform/core/World.h", true},
      {"game/board/TileManager.cpp", "app/sim/Simulator.h", false},
      {"tools/posters/PosterMain.cpp", "app/window/WindowGame.h", false},
      {"tools/posters/PosterMain.cpp", "game/view/WindowScene.h", true},
      {"app/window/WindowGame.cpp", "game/board/TileManager.h", true},
      {"tests/sim/SimulatorTest.cpp", "app/sim/Simulator.h", true},
      {"platform/host/SdlHost.cpp", "SDL.h", true},
      {"platform/audio/SdlMixerBackend.cpp", "SDL_mixer.h", true},
      {"platform/render/GlApi.h", "epoxy/gl.h", true},
      {"platform/render/GlApi.h", "GLES3/gl3.h", true},
      {"platform/online/HttpClient.cpp", "curl/curl.h", true},
      {"platform/storage/SqliteDatabase.cpp", "sqlite3.h", true},
      {"platform/video/FfmpegDecoder.cpp", "libavcodec/avcodec.h", true},
      {"app/window/WindowGame.cpp", "SDL.h", false},
      {"game/view/WindowScene.cpp", "SDL2/SDL.h", false},
      {"platform/audio/Mixer.cpp", "epoxy/gl.h", false},
      {"platform/render/Texture.cpp", "sqlite3.h", false},
      {"tests/storage/SaveStoreTest.cpp", "sqlite3.h", false},
      {"bench/window/FirstFrame.cpp", "SDL.h", false},
      {"tools/videos/Encode.cpp", "libavformat/avformat.h", false},
      {"game/services/Cloud.cpp", "curl/curl.h", false},
      {"game/board/TileManager.cpp", "SDLish.h", true},  // only SDL's own names count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " <- " + std::string(c.header));
    // Only the verdict is compared, not the wording of the problem; the trace names the pair that
    // failed.
    EXPECT_EQ(!layering_problem(c.file, c.header).has_value(), c.allowed);
  }
}

TEST(Layering, IncludeLinesAreReadAsTheCompilerReadsThem) {
  EXPECT_EQ(included_header("#include \"game/rules/Rules.h\""), "game/rules/Rules.h");
  EXPECT_EQ(included_header("  #  include <SDL.h>  // the window"), "SDL.h");
  EXPECT_EQ(included_header("#include\t<sqlite3.h>"), "sqlite3.h");
  EXPECT_EQ(included_header("// #include <SDL.h>"), std::nullopt);
  EXPECT_EQ(included_header("#pragma once"), std::nullopt);
  EXPECT_EQ(included_header("#include BROKEN"), std::nullopt);
}

TEST(Layering, NoSourceCrossesALayer) {
  const char* root_text = std::getenv("ZR_SOURCE_DIR");
  // Must stop the test, because a path cannot be built from a null pointer.
  ASSERT_NE(root_text, nullptr) << "ZR_SOURCE_DIR names the source tree";
  const fs::path root(root_text);
  const std::string_view kSourceExtensions[] = {".h", ".hpp", ".c", ".cc", ".cpp", ".mm", ".inl"};
  std::vector<std::string> problems;
  std::size_t files = 0;
  for (std::string_view top : {"platform", "game", "app", "tools", "tests", "bench"}) {
    // Checked before iterating, since the iterator would throw on a missing folder; a renamed
    // folder thus fails by name and cannot drop out of the scan.
    ASSERT_TRUE(fs::is_directory(root / top)) << (root / top).string() << " is missing";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
      if (!entry.is_regular_file()) continue;
      const std::string extension = entry.path().extension().string();
      if (std::find(std::begin(kSourceExtensions), std::end(kSourceExtensions), extension) == std::end(kSourceExtensions))
        continue;
      ++files;
      // generic_string gives '/' as the separator on every platform, which the prefix rules depend
      // on.
      const std::string file = entry.path().lexically_relative(root).generic_string();
      std::ifstream in(entry.path());
      ASSERT_TRUE(in) << "cannot read " << file;
      std::string line;
      // The count advances in the loop header, so lines skipped by continue are counted too.
      // Conditions are not evaluated: an include within an #if branch is checked whichever branch
      // a build would take.
      for (int number = 1; std::getline(in, line); ++number) {
        const std::optional<std::string> header = included_header(line);
        if (!header) continue;
        // Problems are collected rather than asserted one by one, so a single run lists all
        // crossings with file and line.
        if (const std::optional<std::string> problem = layering_problem(file, *header))
          problems.push_back(file + ":" + std::to_string(number) + ": includes " + *header + " (" + *problem + ")");
      }
    }
  }
  // Guards against an empty success: a scan of the wrong tree would find no problems simply
  // because it read few files or none.
  EXPECT_GT(files, 500u) << "the scan found too few sources under " << root.string();
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

}  // namespace
