// The interface at the largest text size (150 %), on a landscape, a wide and a portrait screen:
// every label of the level scenes, the closing scene and the story's bubbles, measured with the
// fonts and the line breaker the window draws with at the size it is drawn at, holds its text in
// every language; what grows stays on the screen, and the bars' contents stay in their bars, clear
// of each other.
#include "game/dialogs/DialogPanelManager.h"
#include "game/dialogs/StoryPresenter.h"
#include "game/level/LevelScene.h"
#include "game/level/LevelsManager.h"
#include "game/level/LocalizedLabel.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/scene/Templates.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextZoom.h"
#include "platform/ui/Ui.h"
#include "tests/texts/TextMeasure.h"
#include "tests/texts/TextTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

constexpr float kLargest = 1.5f;

struct Shape {
  int width, height;
};
constexpr Shape kShapes[] = {{1920, 1080}, {2340, 1080}, {1080, 1920}};

// A label to measure: where it is drawn, the pixel size of its font, and the texts it may show.
struct Measured {
  std::string name;
  platform::Rect rect;
  float pixels;
  std::function<std::string()> text;  // in the current language
};

std::vector<platform::GameObject*> all_objects(const platform::World& world) {
  std::vector<platform::GameObject*> out, stack = world.roots();
  while (!stack.empty()) {
    platform::GameObject* o = stack.back();
    stack.pop_back();
    out.push_back(o);
    for (platform::GameObject* child : o->children()) stack.push_back(child);
  }
  return out;
}

// Every zoom fitted for the screen as it is.
void fit_zooms(platform::World& world) {
  for (platform::GameObject* o : all_objects(world))
    if (auto* zoom = o->get_component<platform::TextZoom>()) zoom->fit();
}

float drawn_pixels(const platform::Ui& ui, const platform::GameObject& label, const platform::Text& text) {
  const platform::GameObject* canvas = &label;
  while (canvas && !canvas->get_component<platform::Canvas>()) canvas = canvas->parent();
  const float scale = canvas ? ui.scale_factor(*canvas->get_component<platform::Canvas>()) : 1.0f;
  const auto placement = ui.placement(label);
  // The window rounds the pixel size the same way.
  return std::floor(text.size * scale * (placement ? placement->zoom : 1.0f) + 0.5f);
}

class TextSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::set_stderr(false);
    engine.text().load_folder(test::content_folder() / "text");
    engine.ui().set_text_scale(kLargest);
    GameAA aa;
    aa.levels.resize(1);
    aa.levels[0].name = "Level1-0";
    aa.levelProps.resize(1);
    GameManager::AA(aa);
  }
  void TearDown() override {
    engine.world().clear();
    GameManager::AA(GameAA{});
    platform::log::set_stderr(true);
  }

  // The labels of the scene built now, and a bubble of each kind with every story line it shows.
  std::vector<Measured> labels() {
    std::vector<Measured> out;
    const platform::Ui& ui = engine.ui();
    const platform::Localization& texts = engine.text();
    for (platform::GameObject* o : all_objects(engine.world())) {
      const auto* localized = o->get_component<LocalizedLabel>();
      const auto* text = o->get_component<platform::Text>();
      const auto rect = ui.screen_rect(*o);
      if (!localized || !text || !rect) continue;
      const std::string term = localized->term;
      out.push_back({term, *rect, drawn_pixels(ui, *o, *text), [&texts, term] { return texts.translate(term); }});
    }
    return out;
  }

  std::vector<Measured> bubbles() {
    std::vector<Measured> out;
    const platform::GameObject* controller = engine.world().find(std::string(LevelsManager::kObjectName));
    platform::GameObject* panel =
        controller ? controller->get_component<LevelsManager>()->panels.dialogs.get() : nullptr;
    if (!panel) return out;
    panel->set_active(true);
    platform::GameObject* bubble = engine.world().service<platform::Templates>().instantiate(kBubbleLeft);
    if (!bubble) return out;
    bubble->set_parent(panel);
    fit_zooms(engine.world());
    const auto* parts = bubble->get_component<DialogPanelManager>();
    const std::pair<const platform::ObjRef*, DialogType> bodies[] = {
        {&parts->chico, DialogType::Small}, {&parts->mediano, DialogType::Medium}, {&parts->grande, DialogType::Big}};
    const platform::Localization& texts = engine.text();
    for (const auto& [body, type] : bodies) {
      platform::GameObject* label = (*body)->children().front();
      const auto* text = label->get_component<platform::Text>();
      const auto rect = engine.ui().screen_rect(*label);
      for (const auto& [index, lines] : test::game_story())
        for (const dlg& line : lines)
          if (line.dialogType == type && line.text)
            out.push_back({*line.text, *rect, drawn_pixels(engine.ui(), *label, *text),
                           [&texts, term = *line.text] { return texts.translate(term); }});
    }
    return out;
  }

  void expect_fit(const std::vector<Measured>& measured, const Shape& shape) {
    for (std::string_view language : test::kLanguages) {
      engine.text().set_language(language);
      for (const Measured& m : measured) {
        const std::string shown = m.text();
        const test::TextExtent e = measure.measure(shown, m.pixels, m.rect.size().x);
        EXPECT_LE(e.width, m.rect.size().x + 0.5f)
            << m.name << " (" << language << ", " << shape.width << "x" << shape.height << ") is " << e.width
            << " px wide at " << m.pixels << " px in a " << m.rect.size().x << " px label: " << shown;
        EXPECT_LE(e.height, m.rect.size().y + 0.5f)
            << m.name << " (" << language << ", " << shape.width << "x" << shape.height << ") takes " << e.lines
            << " lines (" << e.height << " px) at " << m.pixels << " px in a " << m.rect.size().y
            << " px label: " << shown;
      }
    }
  }

  // What grew stays on the screen (panels as they stand at home: by size), and each bar's contents
  // stay inside it; the zooms reached, by element.
  std::vector<std::pair<std::string, float>> check_zooms(const Shape& shape) {
    std::vector<std::pair<std::string, float>> reached;
    const platform::Ui& ui = engine.ui();
    for (platform::GameObject* o : all_objects(engine.world())) {
      const auto* zoom = o->get_component<platform::TextZoom>();
      const auto rect = ui.screen_rect(*o);
      if (!zoom || !rect) continue;
      reached.emplace_back(o->name(), zoom->zoom());
      EXPECT_GE(zoom->zoom(), 1.0f);
      EXPECT_LE(zoom->zoom(), kLargest + 1e-4f);
      if (!zoom->contents) {
        // An element already wider than the screen (a bubble before the presenter scales it) keeps its size.
        if (zoom->zoom() == 1.0f) continue;
        EXPECT_LE(rect->size().x, static_cast<float>(shape.width) + 0.5f) << o->name();
        EXPECT_LE(rect->size().y, static_cast<float>(shape.height) + 0.5f) << o->name();
        continue;
      }
      for (const platform::GameObject* child : o->children()) {
        const auto inner = ui.screen_rect(*child);
        if (!inner || !child->active_self()) continue;
        EXPECT_GE(inner->min.y, rect->min.y - 1.0f) << child->name() << " leaves " << o->name();
        EXPECT_LE(inner->max.y, rect->max.y + 1.0f) << child->name() << " leaves " << o->name();
      }
    }
    return reached;
  }

  platform::Engine engine;
  test::TextMeasure measure;
};

TEST_F(TextSizeTest, EveryLabelHoldsItsTextAtTheLargestSizeInEveryLanguageAndShape) {
  ASSERT_TRUE(measure.ready()) << measure.problem();
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
    engine.set_screen_size(shape.width, shape.height);
    build_level_scene(engine.world(), stage_style("Level1"));
    fit_zooms(engine.world());
    std::vector<Measured> measured = labels();
    ASSERT_GT(measured.size(), 60u);
    const std::vector<Measured> story = bubbles();
    ASSERT_GT(story.size(), 20u);
    measured.insert(measured.end(), story.begin(), story.end());
    expect_fit(measured, shape);
    const auto reached = check_zooms(shape);
    if (shape.width > shape.height) {
      // On a landscape screen the panels and the banner really grow.
      for (const auto& [name, zoom] : reached) {
        if (name == "PausePanel" || name == "StageBanner" || name == "SettingsPanel") {
          EXPECT_GE(zoom, 1.25f) << name << " at " << shape.width << "x" << shape.height;
        }
      }
    }
    engine.world().clear();

    build_final_scene(engine.world());
    fit_zooms(engine.world());
    expect_fit(labels(), shape);
    check_zooms(shape);
    engine.world().clear();
  }
}

}  // namespace
}  // namespace game
