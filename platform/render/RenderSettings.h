// The render settings service: screen size, fog, quality preset, shared materials, the pointer
// picture, and the scene's main camera and light. Plain data the renderer draws and tests inspect.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Fog.h"
#include "platform/render/Material.h"
#include "platform/render/Quality.h"

#include <string>
#include <vector>

namespace platform {

class World;
class GameObject;
class Camera;
class Light;

enum class PointerMode { Auto, Software };

// The mouse pointer: a picture with its hot spot (the pixel that points), or the system pointer.
struct PointerPicture {
  std::string picture;  // empty = the system pointer
  Vec2 hot_spot{0.0f};
  PointerMode mode = PointerMode::Auto;
  bool is_system() const { return picture.empty(); }
};

class RenderSettings {
 public:
  static constexpr float kReferenceWidth = 1920.0f;
  static constexpr float kReferenceHeight = 1080.0f;

  explicit RenderSettings(World& world);
  RenderSettings(const RenderSettings&) = delete;
  RenderSettings& operator=(const RenderSettings&) = delete;
  ~RenderSettings();

  // Screen in pixels. The host sets it at start and on every resize; sizes below 1 pixel are
  // refused with a log line and the old size stays.
  Vec2 screen_size() const { return screen_size_; }
  bool set_screen_size(int width, int height);
  float screen_aspect() const { return screen_size_.x / screen_size_.y; }

  Fog& fog() { return fog_; }
  const Fog& fog() const { return fog_; }

  // Quality presets 0 (low), 1 (medium), 2 (high). A level out of range is refused and the
  // preset stays; the caller reports it (it knows what it was trying to do).
  int quality() const { return quality_; }
  const QualityPreset& quality_preset() const;
  [[nodiscard]] bool set_quality(int level);

  // The shadows the renderer draws for `light`: none when the light casts none, else capped by quality.
  ShadowMode drawn_shadows(const Light& light) const;

  // The first active camera tagged "MainCamera", else the first active camera; nullptr without one.
  Camera* main_camera() const;
  // The first active, enabled light; nullptr without one.
  Light* main_light() const;

  MaterialLibrary& materials() { return materials_; }

  const PointerPicture& pointer() const { return pointer_; }
  void set_pointer(std::string picture, Vec2 hot_spot, PointerMode mode = PointerMode::Auto);
  void use_system_pointer(Vec2 hot_spot = Vec2{0.0f}, PointerMode mode = PointerMode::Auto);

 private:
  World& world_;
  Vec2 screen_size_{kReferenceWidth, kReferenceHeight};
  Fog fog_;
  int quality_ = kQualityHigh;
  MaterialLibrary materials_;
  PointerPicture pointer_;
  // Lists reused by the main camera and light look-ups, asked for several times a frame.
  struct Scratch {
    std::vector<GameObject*> objects;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
  };
  mutable Scratch scratch_;
};

}  // namespace platform
