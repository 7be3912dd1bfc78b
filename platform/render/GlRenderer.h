// The OpenGL 3.3 renderer of the scene: every active MeshRenderer with its material, lit by the
// scene's directional light with a filtered shadow map, linear fog, particles, through the main
// camera. Objects of one mesh and picture are drawn by one instanced call; the shadow map is
// drawn again only when something in it changed; each shader variant (shadows, picture, fog,
// gamma, ground) is compiled on first use from one source.
// It needs a current OpenGL 3.3 core context (the window host makes one).
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Colour.h"
#include "platform/render/DrawBatches.h"
#include "platform/render/Mipmaps.h"
#include "platform/render/ShadowMapState.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World;
class GameObject;
class RenderSettings;
class MeshLibrary;
class TextureLibrary;
class MeshRenderer;
class ParticleEmitter;
class Light;
struct Material;
struct MeshData;
struct Picture;

namespace gl {
class Program;
}

struct FrameStats {
  int draw_calls = 0;
  int triangles = 0;
  bool shadows = false;           // the scene was lit with a shadow map
  bool shadow_map_drawn = false;  // that map was drawn this frame (not kept from the last)
  int uniform_sets = 0;           // uniform values that reached the driver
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
  // Smooth pictures get their mipmaps made on the CPU (see Mipmaps.h).
  unsigned int get(const std::string& name);
  // Whether the uploaded picture of that name has see-through texels (false before get).
  bool translucent(std::string_view name) const;

 private:
  struct Entry {
    unsigned int id = 0;
    std::uint64_t version = 0;
    bool see_through = false;
  };
  const TextureLibrary& library_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::vector<MipLevel> levels_;  // reused for every upload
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

  // Makes the buffers and the particle shape. The shaders are built when first drawn with, or all
  // at once by build_shaders().
  void init();
  // Builds the shadow shader and the fullest scene variant now, so that a driver refusing them
  // says so when the caller chooses: at the start, or after a first frame that drew no scene.
  // False with `error` set when the driver refuses (also one refused while drawing before).
  bool build_shaders(std::string& error);
  bool shaders_built() const { return shaders_built_; }
  // Whether the renderer itself encodes sRGB (the framebuffer cannot). Set before init.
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
    float top = 0.0f;         // the highest point, in the mesh's own frame
    bool vertex_lit = false;  // mostly flat faces: lit at its vertices
  };
  struct DrawItem {
    const MeshRenderer* renderer;
    const GpuMesh* mesh;
    glm::mat4 model;
    Colour colour;
    glm::vec4 uv_offset_scale;
    unsigned int texture;
    bool transparent;
    bool ground;
    bool beyond_shadows;  // wholly outside the shadow map: lit, whatever the map holds
    float distance;
  };
  // What one drawn object hands its shaders (instance attributes 4 to 13).
  struct Instance {
    glm::mat4 model;
    glm::mat3 normal_matrix;  // made here once, not for every vertex
    glm::vec4 colour;
    glm::vec4 uv_offset_scale;
    float emissive;
  };
  struct SceneProgram;

  GpuMesh* mesh(const std::string& name);
  // Puts `data` into `gpu`'s buffers (made on first use) and sets its index count.
  static void upload(GpuMesh& gpu, const MeshData& data);
  void collect();
  // The shader variant of these switches (kShadows | kTextured | ...), built on first use; nullptr
  // when the driver refused it (logged once).
  SceneProgram* scene_program(unsigned int variant);
  void use(SceneProgram& program);
  // Fits the light's view to the casters; false when nothing casts a shadow.
  bool fit_light(const Light& light, glm::mat4& light_view_projection, int& map_size);
  // How many screen pixels one world unit spans at `at`, this frame.
  float pixels_per_unit(Vec3 at) const;
  // Flags the items the shadow map cannot reach, so they are drawn without shadow lookups.
  void mark_beyond_shadows();
  void fill_instances();
  void draw_instances(const GpuMesh& mesh, std::size_t first, std::size_t count);
  void draw_shadow_map(ShadowRedraw redraw);
  void draw_slots(const std::vector<BatchSlot>& slots, std::size_t first_instance, unsigned int base_variant);
  void draw_particles(unsigned int base_variant);
  // The ground: where the shadow map reaches it with shadows, the rest without.
  void draw_ground(const DrawItem& item, std::size_t instance, unsigned int base_variant);
  // The screen rectangle (x, y, width, height) holding every shadow on the plane at `height`;
  // the whole screen when that cannot be bounded.
  std::array<int, 4> shadow_footprint(float height) const;
  void ensure_shadow_map(int size);
  // The shadow shader, built on first use; null when the driver refused it.
  gl::Program* depth_program();
  // Logs a refused shader, or keeps it for build_shaders() to report when that has not run yet.
  void refused(std::string_view what, const std::string& error);

  World& world_;
  RenderSettings& settings_;
  const MeshLibrary& meshes_;
  GlTextures& textures_;
  std::array<std::unique_ptr<SceneProgram>, 32> scene_programs_;
  std::array<bool, 32> refused_{};
  SceneProgram* current_ = nullptr;
  std::unique_ptr<gl::Program> depth_;
  bool depth_refused_ = false;
  int depth_light_view_projection_ = -1;
  bool shaders_built_ = false;
  // A refusal met while drawing before build_shaders(): that call reports it.
  std::string early_refusal_;
  std::map<std::string, GpuMesh, std::less<>> gpu_meshes_;
  unsigned int instance_vbo_ = 0;
  std::size_t instance_capacity_ = 0;
  unsigned int shadow_fbo_ = 0, shadow_texture_ = 0;
  int shadow_size_ = 0;
  ShadowMapState shadow_state_;
  bool encode_gamma_ = false;
  FrameStats stats_;
  // The frame's view and light, for the shaders.
  struct FrameLight {
    Vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    Vec3 colour{0.0f};                  // colour × intensity
    Vec3 eye{0.0f};
    float shadow_strength = 0.0f;
  };
  FrameLight frame_light_;
  glm::mat4 view_projection_{1.0f};
  int width_ = 0, height_ = 0;
  Vec3 casters_lo_{0.0f}, casters_hi_{0.0f};  // the box holding every caster
  Vec3 light_travel_{0.0f, -1.0f, 0.0f};
  float shadow_radius_ = 0.0f;  // half the side of the light's view, world units
  glm::mat4 light_view_projection_{1.0f};
  // Reused every frame so drawing allocates nothing once the scene has settled.
  std::vector<GameObject*> roots_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<ParticleEmitter*> emitters_;
  std::vector<DrawItem> items_;
  std::vector<BatchSlot> opaque_, transparent_, casters_;
  std::vector<std::pair<std::uintptr_t, unsigned int>> batch_keys_;
  std::vector<Instance> instances_;
  std::size_t particles_first_ = 0, particles_count_ = 0, transparent_first_ = 0, casters_first_ = 0;
};

// The world matrix of an object: its position, rotation and scale.
glm::mat4 world_matrix(const GameObject& object);

}  // namespace platform
