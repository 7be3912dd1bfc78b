// The OpenGL scene renderer: shadow pass, lit pass, transparent pass, particles.
#include "platform/render/GlRenderer.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlShader.h"
#include "platform/render/Light.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kTextureUnitMain = 0;
constexpr int kTextureUnitShadow = 1;
constexpr const char* kParticleMesh = "__particle";
constexpr float kParticleSize = 0.09f;
constexpr float kLargeItemRadius = 20.0f;
constexpr int kMinShadowMap = 512;
constexpr float kShadowTexelsPerUnit = 96.0f;
constexpr float kLargeItemLast = 1e6f;
const Colour kParticleColour{1.0f, 0.85f, 0.35f, 1.0f};

// Uniform locations of the scene program, looked up once.
struct SceneUniforms {
  GLint model, normal_matrix, view_projection, light_view_projection, uv_offset, uv_scale, colour, texture, has_texture,
      light_direction, light_colour, sky, ground, shadow_map, shadow_mode, shadow_strength, shadow_texel,
      camera_position, fog, fog_start, fog_end, fog_colour, encode_gamma, emissive;
};
SceneUniforms g_scene_uniforms{};  // NOTE: one renderer per process; locations are the same for every context.

}  // namespace

glm::mat4 world_matrix(const GameObject& object) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), object.position());
  m *= glm::mat4_cast(object.rotation());
  return glm::scale(m, object.lossy_scale());
}

GlTextures::~GlTextures() {
  for (auto& [name, entry] : entries_) glDeleteTextures(1, &entry.id);
}

unsigned int GlTextures::get(const std::string& name) {
  if (name.empty()) return 0;
  const Picture* image = library_.find(name);
  if (!image) return 0;
  const std::uint64_t version = library_.version(name);
  auto it = entries_.find(name);
  if (it != entries_.end() && it->second.version == version) return it->second.id;
  if (it == entries_.end()) it = entries_.emplace(name, Entry{}).first;
  Entry& e = it->second;
  if (!e.id) glGenTextures(1, &e.id);
  e.version = version;
  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, image->srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, image->width, image->height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, image->rgba.data());
  const GLint wrap = image->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (image->smooth) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return e.id;
}

GlRenderer::GlRenderer(World& world, RenderSettings& settings, const MeshLibrary& meshes, GlTextures& textures)
    : world_(world), settings_(settings), meshes_(meshes), textures_(textures) {}

GlRenderer::~GlRenderer() {
  for (auto& [name, m] : gpu_meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
  if (shadow_texture_) glDeleteTextures(1, &shadow_texture_);
}

bool GlRenderer::init(std::string& error) {
  scene_ = std::make_unique<gl::Program>();
  depth_ = std::make_unique<gl::Program>();
  if (!scene_->build("scene", gl::kSceneVertex, gl::kSceneFragment, error)) return false;
  if (!depth_->build("shadow", gl::kDepthVertex, gl::kDepthFragment, error)) return false;
  const gl::Program& p = *scene_;
  g_scene_uniforms = SceneUniforms{p.uniform("uModel"),
                                   p.uniform("uNormalMatrix"),
                                   p.uniform("uViewProjection"),
                                   p.uniform("uLightViewProjection"),
                                   p.uniform("uUvOffset"),
                                   p.uniform("uUvScale"),
                                   p.uniform("uColour"),
                                   p.uniform("uTexture"),
                                   p.uniform("uHasTexture"),
                                   p.uniform("uLightDirection"),
                                   p.uniform("uLightColour"),
                                   p.uniform("uSkyColour"),
                                   p.uniform("uGroundColour"),
                                   p.uniform("uShadowMap"),
                                   p.uniform("uShadowMode"),
                                   p.uniform("uShadowStrength"),
                                   p.uniform("uShadowTexel"),
                                   p.uniform("uCameraPosition"),
                                   p.uniform("uFog"),
                                   p.uniform("uFogStart"),
                                   p.uniform("uFogEnd"),
                                   p.uniform("uFogColour"),
                                   p.uniform("uEncodeGamma"),
                                   p.uniform("uEmissive")};
  // The particle shape: a small ball every particle is drawn with.
  MeshData ball;
  MeshBuilder(ball).sphere(Vec3(0.0f), Vec3(1.0f), 5, 8);
  GpuMesh& m = gpu_meshes_[kParticleMesh];
  upload(m, ball);
  m.version = ~std::uint64_t{0};
  m.radius = 1.0f;
  return true;
}

GlRenderer::GpuMesh* GlRenderer::mesh(const std::string& name) {
  auto it = gpu_meshes_.find(name);
  if (it != gpu_meshes_.end() && it->second.version == ~std::uint64_t{0}) return &it->second;
  const MeshData* data = meshes_.find(name);
  if (!data) return nullptr;
  const std::uint64_t version = meshes_.version(name);
  if (it != gpu_meshes_.end() && it->second.version == version) return &it->second;
  if (it == gpu_meshes_.end()) it = gpu_meshes_.emplace(name, GpuMesh{}).first;
  GpuMesh& m = it->second;
  upload(m, *data);
  m.version = version;
  Vec3 lo, hi;
  data->bounds(lo, hi);
  m.centre = (lo + hi) * 0.5f;
  m.radius = glm::length(hi - lo) * 0.5f;
  return &m;
}

void GlRenderer::upload(GpuMesh& gpu, const MeshData& data) {
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, colour)));
  glBindVertexArray(0);
  gpu.index_count = static_cast<int>(data.indices.size());
}

void GlRenderer::collect() {
  items_.clear();
  renderers_.clear();
  emitters_.clear();
  world_.roots(roots_);
  for (GameObject* root : roots_) {
    if (!root->active_self()) continue;
    root->get_components_in_children(renderers_);
    root->get_components_in_children(emitters_);
  }
  for (MeshRenderer* r : renderers_) {
    if (!r->is_active_and_enabled()) continue;
    GpuMesh* m = mesh(r->mesh);
    if (!m) continue;
    const Material* material = r->drawn_material(0);
    const bool transparent = material && material->colour.a < 0.999f;
    items_.push_back({r, m, material, world_matrix(r->object()), transparent});
  }
  // Near things first: hidden surfaces behind them fail the depth test before any shading.
  if (const Camera* camera = settings_.main_camera()) {
    const Vec3 eye = camera->object().position();
    // Very large items (the ground under everything) go last: drawn first they would be shaded
    // under every tile only to be covered.
    const auto key = [&eye](const DrawItem& item) {
      const float radius = item.mesh->radius * glm::length(Vec3(item.model[0]));
      const float near = glm::length(Vec3(item.model[3]) - eye) - radius;
      return radius > kLargeItemRadius ? near + kLargeItemLast : near;
    };
    std::sort(items_.begin(), items_.end(), [&key](const DrawItem& a, const DrawItem& b) { return key(a) < key(b); });
  }
}

void GlRenderer::ensure_shadow_map(int size) {
  if (size == shadow_size_ && shadow_texture_) return;
  if (!shadow_texture_) glGenTextures(1, &shadow_texture_);
  if (!shadow_fbo_) glGenFramebuffers(1, &shadow_fbo_);
  // The map lives on its own unit only: a depth texture left on the picture unit would meet the
  // picture sampler, which WebGL refuses.
  glActiveTexture(GL_TEXTURE0 + kTextureUnitShadow);
  glBindTexture(GL_TEXTURE_2D, shadow_texture_);
  // 24-bit depth from unsigned integers: the one combination both OpenGL 3.3 and ES 3.0 accept.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_texture_, 0);
  const GLenum no_colour = GL_NONE;
  glDrawBuffers(1, &no_colour);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::error("renderer: the {}x{} shadow map is not a complete framebuffer; shadows may be missing", size, size);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadow_size_ = size;
}

void GlRenderer::draw_shadow_map(const glm::mat4& light_view_projection) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glViewport(0, 0, shadow_size_, shadow_size_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  glDisable(GL_CULL_FACE);  // thin decorations cast from both sides
  depth_->use();
  const GLint mvp = depth_->uniform("uLightModelViewProjection");
  for (const DrawItem& item : items_) {
    if (!item.renderer->cast_shadows || item.transparent) continue;
    const glm::mat4 m = light_view_projection * item.model;
    glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(m));
    glBindVertexArray(item.mesh->vao);
    glDrawElements(GL_TRIANGLES, item.mesh->index_count, GL_UNSIGNED_INT, nullptr);
    ++stats_.draw_calls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::draw_items(bool transparent, const glm::mat4& view_projection) {
  const SceneUniforms& u = g_scene_uniforms;
  glUniformMatrix4fv(u.view_projection, 1, GL_FALSE, glm::value_ptr(view_projection));
  for (const DrawItem& item : items_) {
    if (item.transparent != transparent) continue;
    const Material* mat = item.material;
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(u.normal_matrix, 1, GL_FALSE, glm::value_ptr(normal_matrix));
    const Colour colour = mat ? mat->colour : kWhite;
    glUniform4fv(u.colour, 1, glm::value_ptr(colour));
    const unsigned int texture = mat ? textures_.get(mat->texture) : 0;
    glUniform1i(u.has_texture, texture != 0);
    if (texture) {
      glActiveTexture(GL_TEXTURE0 + kTextureUnitMain);
      glBindTexture(GL_TEXTURE_2D, texture);
    }
    const Vec2 offset = mat ? mat->texture_offset : Vec2(0.0f);
    const Vec2 scale = mat ? mat->texture_scale : Vec2(1.0f);
    glUniform2fv(u.uv_offset, 1, glm::value_ptr(offset));
    glUniform2fv(u.uv_scale, 1, glm::value_ptr(scale));
    glUniform1f(u.emissive, 0.0f);
    glBindVertexArray(item.mesh->vao);
    glDrawElements(GL_TRIANGLES, item.mesh->index_count, GL_UNSIGNED_INT, nullptr);
    ++stats_.draw_calls;
    stats_.triangles += item.mesh->index_count / 3;
  }
}

void GlRenderer::draw_particles(const glm::mat4& view_projection) {
  const SceneUniforms& u = g_scene_uniforms;
  const GpuMesh& ball = gpu_meshes_.at(kParticleMesh);
  glUniformMatrix4fv(u.view_projection, 1, GL_FALSE, glm::value_ptr(view_projection));
  glUniform4fv(u.colour, 1, glm::value_ptr(kParticleColour));
  glUniform1i(u.has_texture, 0);
  glUniform1f(u.emissive, 0.7f);
  glBindVertexArray(ball.vao);
  for (ParticleEmitter* e : emitters_) {
    if (!e->is_active_and_enabled()) continue;
    const Vec3 origin = e->object().position();
    // The emitter's scale widens where particles start: 1 is a point (a burst), more a disc of
    // that many units across (a drift over the board).
    const float area = std::max(0.0f, e->object().lossy_scale().x - 1.0f) * 0.5f;
    const auto& ages = e->ages();
    for (std::size_t i = 0; i < ages.size(); ++i) {
      const float age = ages[i];
      const float life = std::max(e->lifetime, 1e-3f);
      const auto seed = static_cast<std::uint32_t>(i);
      const float angle = hash01(seed * 2654435761U) * 6.2831853f;
      const float speed = 0.5f + hash01(seed + 977U);
      const float start_angle = hash01(seed * 40503U + 11U) * 6.2831853f;
      const float start_radius = area * std::sqrt(hash01(seed * 69069U + 5U));
      const Vec3 start(std::cos(start_angle) * start_radius, 0.0f, std::sin(start_angle) * start_radius);
      const Vec3 p = origin + start +
                     Vec3(std::cos(angle) * kParticleSpread * speed * age, kParticleRise * age,
                          std::sin(angle) * kParticleSpread * speed * age);
      const float size = kParticleSize * (1.0f - age / life);
      if (size <= 0.0f) continue;
      glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), p), Vec3(size));
      glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
      const glm::mat3 nm(1.0f);
      glUniformMatrix3fv(u.normal_matrix, 1, GL_FALSE, glm::value_ptr(nm));
      glDrawElements(GL_TRIANGLES, ball.index_count, GL_UNSIGNED_INT, nullptr);
      ++stats_.draw_calls;
    }
  }
}

void GlRenderer::render(int width, int height) {
  stats_ = FrameStats{};
  collect();
  Camera* camera = settings_.main_camera();
  const Colour background = camera ? camera->background() : kBlack;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  if (encode_gamma_) {
    glClearColor(linear_to_srgb(background.r), linear_to_srgb(background.g), linear_to_srgb(background.b), 1.0f);
  } else {
    glClearColor(background.r, background.g, background.b, 1.0f);
  }
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;

  // Shadows: an orthographic view from the light that just holds every caster.
  Light* light = settings_.main_light();
  const ShadowMode shadows = light ? settings_.drawn_shadows(*light) : ShadowMode::None;
  const int preset_size = settings_.quality_preset().shadow_map_size;
  glm::mat4 light_view_projection(1.0f);
  const bool draw_shadows = shadows != ShadowMode::None && preset_size > 0;
  if (draw_shadows) {
    Vec3 lo(1e9f), hi(-1e9f);
    for (const DrawItem& item : items_) {
      if (!item.renderer->cast_shadows) continue;
      const Vec3 c = Vec3(item.model * glm::vec4(item.mesh->centre, 1.0f));
      const float r = item.mesh->radius * glm::length(Vec3(item.model[0]));
      lo = glm::min(lo, c - Vec3(r));
      hi = glm::max(hi, c + Vec3(r));
    }
    if (lo.x <= hi.x) {
      const Vec3 centre = (lo + hi) * 0.5f;
      const float radius = std::min(glm::length(hi - lo) * 0.5f + 0.5f, settings_.quality_preset().shadow_distance);
      const Vec3 dir = glm::normalize(light->direction());
      const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
      const glm::mat4 view = glm::lookAt(centre - dir * (radius * 2.0f), centre, up);
      const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.01f, radius * 4.0f);
      light_view_projection = proj * view;
      // Texels where they are needed: the largest power of two that keeps the density over the
      // fitted area, within the preset's size. A board needs far less than the whole preset.
      int map_size = kMinShadowMap;
      while (map_size * 2 <= preset_size && static_cast<float>(map_size * 2) <= 2.0f * radius * kShadowTexelsPerUnit)
        map_size *= 2;
      map_size = std::min(map_size, preset_size);
      ensure_shadow_map(map_size);
      draw_shadow_map(light_view_projection);
      stats_.shadows = true;
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  scene_->use();
  const SceneUniforms& u = g_scene_uniforms;
  // The camera's picture is mirrored left to right (see Camera::world_to_clip), and with it the
  // winding of front faces.
  const glm::mat4 view_projection = camera->world_to_clip();
  glUniformMatrix4fv(u.light_view_projection, 1, GL_FALSE, glm::value_ptr(light_view_projection));
  const Vec3 light_dir = light ? glm::normalize(light->direction()) : Vec3(0, -1, 0);
  const Vec3 light_colour = light ? Vec3(light->colour()) * light->intensity() : Vec3(0.0f);
  glUniform3fv(u.light_direction, 1, glm::value_ptr(light_dir));
  glUniform3fv(u.light_colour, 1, glm::value_ptr(light_colour));
  glUniform3fv(u.sky, 1, glm::value_ptr(kSkyAmbient));
  glUniform3fv(u.ground, 1, glm::value_ptr(kGroundAmbient));
  glUniform1i(u.texture, kTextureUnitMain);
  glUniform1i(u.shadow_map, kTextureUnitShadow);
  // The shadow sampler wants a depth texture even while nothing casts a shadow (WebGL refuses the
  // draw otherwise): the smallest map stands in until the first shadow pass.
  if (!shadow_texture_) ensure_shadow_map(kMinShadowMap);
  glActiveTexture(GL_TEXTURE0 + kTextureUnitShadow);
  glBindTexture(GL_TEXTURE_2D, shadow_texture_);
  glUniform1i(u.shadow_mode, stats_.shadows ? static_cast<int>(shadows) : 0);
  glUniform1f(u.shadow_strength, light ? light->shadow_strength() : 0.0f);
  const float texel = shadow_size_ > 0 ? 1.0f / static_cast<float>(shadow_size_) : 0.0f;
  glUniform2f(u.shadow_texel, texel, texel);
  const Vec3 eye = camera->object().position();
  glUniform3fv(u.camera_position, 1, glm::value_ptr(eye));
  const Fog& fog = settings_.fog();
  glUniform1i(u.fog, fog.enabled);
  glUniform1f(u.fog_start, fog.start);
  glUniform1f(u.fog_end, fog.end);
  glUniform3fv(u.fog_colour, 1, glm::value_ptr(Vec3(fog.colour)));
  glUniform1i(u.encode_gamma, encode_gamma_);
  glActiveTexture(GL_TEXTURE0 + kTextureUnitMain);

  draw_items(false, view_projection);
  draw_particles(view_projection);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  draw_items(true, view_projection);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

}  // namespace platform
