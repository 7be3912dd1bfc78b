// The OpenGL 3.3 renderer of the scene: every active MeshRenderer with its material, lit by the
// scene's directional light with a PCF shadow map, linear fog, particles, through the main camera.
// It needs a current OpenGL 3.3 core context (the window host makes one).
#pragma once

#include "platform/core/Math.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class World;
class GameObject;
class RenderSettings;
class MeshLibrary;
class TextureLibrary;
class MeshRenderer;
class ParticleEmitter;
struct Material;
struct MeshData;
struct Picture;

namespace gl {
class Program;
}

struct FrameStats {
  int draw_calls = 0;
  int triangles = 0;
  bool shadows = false;
};

// GPU copies of images, shared by the scene and the interface renderer.
class GlTextures {
 public:
  explicit GlTextures(const TextureLibrary& library) : library_(library) {}
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;
  ~GlTextures();
  // The texture of that picture, uploaded on first use and again after it changed; 0 when the
  // library has no such picture.
  unsigned int get(const std::string& name);

 private:
  struct Entry {
    unsigned int id = 0;
    std::uint64_t version = 0;
  };
  const TextureLibrary& library_;
  std::map<std::string, Entry, std::less<>> entries_;
};

class GlRenderer {
 public:
  // Light from the sky and the ground that reaches surfaces in shadow.
  static constexpr Vec3 kSkyAmbient{0.42f, 0.46f, 0.55f};
  static constexpr Vec3 kGroundAmbient{0.22f, 0.20f, 0.18f};
  // Particles rise and spread this fast (units per second).
  static constexpr float kParticleRise = 1.2f;
  static constexpr float kParticleSpread = 0.8f;

  GlRenderer(World& world, RenderSettings& settings, const MeshLibrary& meshes, GlTextures& textures);
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;
  ~GlRenderer();

  // Builds the shaders and the shadow map; false with `error` set when the driver refuses.
  bool init(std::string& error);
  // Whether the renderer itself encodes sRGB (the framebuffer cannot).
  void set_encode_gamma(bool encode) { encode_gamma_ = encode; }
  bool encodes_gamma() const { return encode_gamma_; }

  // Draws the scene into the current framebuffer of `width` × `height` pixels.
  void render(int width, int height);
  const FrameStats& stats() const { return stats_; }

 private:
  struct GpuMesh {
    unsigned int vao = 0, vbo = 0, ibo = 0;
    int index_count = 0;
    std::uint64_t version = 0;
    Vec3 centre{0.0f};
    float radius = 0.0f;
  };
  struct DrawItem {
    const MeshRenderer* renderer;
    const GpuMesh* mesh;
    const Material* material;
    glm::mat4 model;
    bool transparent;
  };
  GpuMesh* mesh(const std::string& name);
  // Puts `data` into `gpu`'s buffers (made on first use) and sets its index count.
  static void upload(GpuMesh& gpu, const MeshData& data);
  void collect();
  void draw_shadow_map(const glm::mat4& light_view_projection);
  void draw_items(bool transparent, const glm::mat4& view_projection);
  void draw_particles(const glm::mat4& view_projection);
  void ensure_shadow_map(int size);

  World& world_;
  RenderSettings& settings_;
  const MeshLibrary& meshes_;
  GlTextures& textures_;
  std::unique_ptr<gl::Program> scene_;
  std::unique_ptr<gl::Program> depth_;
  std::map<std::string, GpuMesh, std::less<>> gpu_meshes_;
  unsigned int shadow_fbo_ = 0, shadow_texture_ = 0;
  int shadow_size_ = 0;
  bool encode_gamma_ = false;
  FrameStats stats_;
  // Reused every frame so drawing allocates nothing once the scene has settled.
  std::vector<GameObject*> roots_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<ParticleEmitter*> emitters_;
  std::vector<DrawItem> items_;
};

// The world matrix of an object: its position, rotation and scale.
glm::mat4 world_matrix(const GameObject& object);

}  // namespace platform
