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
#include <cstddef>

namespace platform {

namespace {

// Draws a frame from the world's mesh renderers and particle emitters. render gathers them into
// items, fits the light's view round the casters, and writes one instance buffer holding the
// opaque, particle, transparent and caster sections in turn. The shadow pass and the picture's
// passes then draw runs of that buffer, so the slot lists and the buffer must keep the same order.
// Meshes, textures and shader variants are made on first use and kept; meshes and textures are
// uploaded again when their library version changes. init must run before the first frame, with a
// GL context current.
constexpr int kTextureUnitMain = 0;
constexpr int kTextureUnitShadow = 1;
constexpr const char* kParticleMesh = "__particle";
constexpr float kParticleSize = 0.09f;
// World-space bounding radius above which collect sends an item to the end of the near-to-far
// order.
constexpr float kLargeItemRadius = 20.0f;
// The size fit_light starts doubling from; a preset with a smaller map is used as it is.
constexpr int kMinShadowMap = 512;
// Lower bound on the map's density, so a distant camera cannot coarsen the shadows without limit.
constexpr float kMinShadowTexelsPerUnit = 96.0f;
constexpr float kShadowFitStep = 0.5f;  // the light's view snaps to this grid (world units)
// Added to a large item's distance. Floats near a million still step by 1/16, so large items keep
// a rough near-to-far order among themselves.
constexpr float kLargeItemLast = 1e6f;
const Colour kParticleColour{1.0f, 0.85f, 0.35f, 1.0f};
constexpr float kParticleGlow = 0.7f;  // particles keep this share of their own colour in any light

// Shader switches, one bit each: a variant is the set of them it was compiled with.
constexpr unsigned int kShadows = 1, kTextured = 2, kFog = 4, kEncodeGamma = 8, kVertexLit = 16;
// Source of the #define lines: a new switch needs its bit above and its name here, or the shader
// never hears of it.
constexpr std::array<std::pair<unsigned int, const char*>, 5> kSwitches{{{kShadows, "SHADOWS"},
                                                                         {kTextured, "TEXTURED"},
                                                                         {kFog, "FOG"},
                                                                         {kEncodeGamma, "ENCODE_GAMMA"},
                                                                         {kVertexLit, "VERTEX_LIT"}}};
// Meshes with at least this share of flat faces are lit at their vertices: on a flat face only
// the shine, the rim and the fog change across it, and slowly.
constexpr float kVertexLitFlatShare = 0.7f;

// Writes a line for every switch, on or off, so the shader can test each with a plain #if. Variant
// 5 (shadows and fog) gives SHADOWS 1, TEXTURED 0, FOG 1, ENCODE_GAMMA 0, VERTEX_LIT 0.
std::string defines_of(unsigned int variant) {
  std::string out;
  for (const auto& [bit, name] : kSwitches) out += std::string("#define ") + name + ((variant & bit) ? " 1\n" : " 0\n");
  return out;
}

// Instance attribute locations: the world matrix takes four, the normal matrix three.
constexpr GLuint kInstanceModel = 4, kInstanceColour = 8, kInstanceUv = 9, kInstanceEmissive = 10, kInstanceNormal = 11,
                 kInstanceLast = 13;

}  // namespace

// Scale applies first, then rotation, then translation. Other code reads the result by column:
// column 3 is the position and the length of column 0 is the x scale, which serves as the scale of
// bounding radii.
glm::mat4 world_matrix(const GameObject& object) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), object.position());
  m *= glm::mat4_cast(object.rotation());
  return glm::scale(m, object.lossy_scale());
}

// Needs the context that made the textures to be current still.
GlTextures::~GlTextures() {
  for (auto& [name, entry] : entries_) glDeleteTextures(1, &entry.id);
}

// Returns the GL texture of a named picture, or 0 for an empty or unknown name. A changed version
// is uploaded into the same GL name, so the id stays the same across edits. The upload binds to
// whichever texture unit is active, which render leaves at the picture unit.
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
  e.see_through = has_see_through(*image);
  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // With an sRGB format the hardware decodes to linear when sampling, so the shaders light linear
  // values either way.
  const GLint format = image->srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8;
  const GLint wrap = image->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (image->smooth) {
    // Levels supplied with the picture win; otherwise they are built into levels_, a buffer reused
    // from one upload to the next.
    if (image->mipmaps.empty()) build_mipmaps(*image, levels_);
    const std::vector<MipLevel>& levels = image->mipmaps.empty() ? levels_ : image->mipmaps;
    for (std::size_t level = 0; level < levels.size(); ++level) {
      const MipLevel& m = levels[level];
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), format, m.width, m.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   m.rgba.data());
    }
    // GL expects a chain down to 1x1 unless told where it ends; without this a shorter chain is
    // incomplete and cannot be sampled. Nine levels give a last level of 8.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()) - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, format, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba.data());
    // Only level 0 exists here. The limit also matters when a picture that was smooth before is
    // uploaded again into the same texture, leaving old levels behind.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return e.id;
}

// Answers from what get stored at upload, so get must have run for the name first; a name not
// loaded yet counts as solid.
bool GlTextures::translucent(std::string_view name) const {
  const auto it = entries_.find(name);
  return it != entries_.end() && it->second.see_through;
}

// One compiled variant of the scene shaders with its uniform locations, looked up once.
struct GlRenderer::SceneProgram {
  gl::Program program;
  // -1 is GL's location for a uniform the program does not use, as happens when a switch compiles
  // it out; GL ignores values set there.
  GLint view_projection = -1, light_view_projection = -1, texture = -1, light_direction = -1, light_colour = -1,
        sky = -1, ground = -1, shadow_map = -1, shadow_strength = -1, camera_position = -1, fog_start = -1,
        fog_end = -1, fog_colour = -1;

  // Run after a successful build, since locations belong to the linked program and can differ
  // between variants.
  void look_up() {
    const gl::Program& p = program;
    view_projection = p.uniform("uViewProjection");
    light_view_projection = p.uniform("uLightViewProjection");
    texture = p.uniform("uTexture");
    light_direction = p.uniform("uLightDirection");
    light_colour = p.uniform("uLightColour");
    sky = p.uniform("uSkyColour");
    ground = p.uniform("uGroundColour");
    shadow_map = p.uniform("uShadowMap");
    shadow_strength = p.uniform("uShadowStrength");
    camera_position = p.uniform("uCameraPosition");
    fog_start = p.uniform("uFogStart");
    fog_end = p.uniform("uFogEnd");
    fog_colour = p.uniform("uFogColour");
  }
};

// Makes no GL object itself; buffers wait for init, and shaders for build_shaders or their first
// use.
GlRenderer::GlRenderer(World& world, RenderSettings& settings, const MeshLibrary& meshes, GlTextures& textures)
    : world_(world), settings_(settings), meshes_(meshes), textures_(textures) {}

// The GL context must still be current here. Shader programs are not listed because their
// unique_ptr members release them.
GlRenderer::~GlRenderer() {
  for (auto& [name, m] : gpu_meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  if (instance_vbo_) glDeleteBuffers(1, &instance_vbo_);
  if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
  if (shadow_texture_) glDeleteTextures(1, &shadow_texture_);
}

// Must run before render: fill_instances writes to the buffer made here, and draw_particles looks
// the ball up with at(), which throws if it is absent.
void GlRenderer::init() {
  glGenBuffers(1, &instance_vbo_);
  // The particle shape: a small ball every particle is drawn with.
  MeshData ball;
  MeshBuilder(ball).sphere(Vec3(0.0f), Vec3(1.0f), 5, 8);
  GpuMesh& m = gpu_meshes_[kParticleMesh];
  upload(m, ball);
  // All ones marks a mesh the library does not own: mesh() returns it at once, without a lookup or
  // a version check.
  m.version = ~std::uint64_t{0};
  m.radius = 1.0f;
}

// Builds the depth program and one scene variant with shadows, texture and fog up front, so a
// driver that cannot cope is reported to the caller at the start. Other variants are built when
// first drawn.
bool GlRenderer::build_shaders(std::string& error) {
  const unsigned int all = kShadows | kTextured | kFog | (encode_gamma_ ? kEncodeGamma : 0u);
  if (early_refusal_.empty() && depth_program()) scene_program(all);
  // From here on refused() logs instead of storing, as there is no caller left to hand the error
  // to.
  shaders_built_ = true;
  // Takes the stored error and leaves it empty; an empty string is the sign of success.
  error = std::exchange(early_refusal_, {});
  return error.empty();
}

// Until build_shaders is done, keeps the first error for it to return and drops later ones, which
// often follow from the first.
void GlRenderer::refused(std::string_view what, const std::string& error) {
  if (!shaders_built_) {
    if (early_refusal_.empty()) early_refusal_ = error;
    return;
  }
  log::error("renderer: the driver refused {} ({}); what it draws is left out", what, error);
}

// Compiles on the first call and returns the same program after that. A refusal is remembered too,
// so a failing driver is not asked again, and does not log again, every frame; callers get null
// and do without shadows.
gl::Program* GlRenderer::depth_program() {
  if (depth_ || depth_refused_) return depth_.get();
  auto built = std::make_unique<gl::Program>();
  std::string error;
  if (!built->build("shadow", gl::kDepthVertex, gl::kDepthFragment, error)) {
    depth_refused_ = true;
    refused("the shadow shader", error);
    return nullptr;
  }
  depth_light_view_projection_ = built->uniform("uLightViewProjection");
  depth_ = std::move(built);
  return depth_.get();
}

// Returns the program for a set of switches, building it on first use. The bits are the index:
// shadows with fog is 1 | 4 = 5. A refused variant stays null, and callers skip what they would
// have drawn with it.
GlRenderer::SceneProgram* GlRenderer::scene_program(unsigned int variant) {
  std::unique_ptr<SceneProgram>& slot = scene_programs_[variant];
  if (slot || refused_[variant]) return slot.get();
  auto built = std::make_unique<SceneProgram>();
  std::string error;
  if (!built->program.build("scene", gl::kSceneVertex, gl::kSceneFragment, error, defines_of(variant),
                            gl::kSceneLighting)) {
    refused_[variant] = true;
    refused("a scene shader variant", error);
    return nullptr;
  }
  built->look_up();
  // Stored only once fully built and looked up, so a filled slot can be used without further
  // checks.
  slot = std::move(built);
  return slot.get();
}

// Returns the GPU copy of a named mesh, uploading it when new or when its library version moved,
// or null when the library lacks it. Draw items hold the pointer for the whole frame while later
// calls may add meshes, so the container must not move its entries as it grows.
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
  // A bounding sphere round the box: its centre and half its diagonal. A box from -1 to 1 on each
  // axis gives radius 1.73. Culling, shadow fitting and draw order use the sphere, as it needs no
  // care for rotation.
  m.centre = (lo + hi) * 0.5f;
  m.radius = glm::length(hi - lo) * 0.5f;
  // draw_ground takes the height of the plane that receives shadows from this.
  m.top = hi.y;
  m.vertex_lit = data->flat_share() >= kVertexLitFlatShare;
  return &m;
}

// Makes the GL objects on the first call and refills the same ones later, so a mesh that changes
// keeps its vertex array. Attributes 0 to 3 come from the mesh's own buffer; the instance
// attributes are only switched on here.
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
  // The index buffer binding is stored in the vertex array, so it has to happen while that array
  // is bound; drawing then needs only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, which is why the
  // vertex buffer is bound before these lines.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, colour)));
  // The instance attributes advance once per drawn object; draw_instances points them.
  for (GLuint a = kInstanceModel; a <= kInstanceLast; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // Unbound so that a later index buffer binding cannot change this mesh's array.
  glBindVertexArray(0);
  gpu.index_count = static_cast<int>(data.indices.size());
}

// Gathers what can be drawn into items_, with world matrix, colour, texture and distance settled
// once for all passes. May upload meshes and textures on the way. The lists are cleared but keep
// their storage for the next frame.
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
  const Camera* camera = settings_.main_camera();
  const Vec3 eye = camera ? camera->object().position() : Vec3(0.0f);
  for (MeshRenderer* r : renderers_) {
    // Only inactive roots are passed over above; objects switched off further down, and disabled
    // components, are dropped here.
    if (!r->is_active_and_enabled()) continue;
    GpuMesh* m = mesh(r->mesh);
    if (!m) continue;
    const Material* material = r->drawn_material(0);
    // Without a material these defaults stand: white, no texture, and texture coordinates
    // unchanged (offset 0, scale 1).
    DrawItem item{r,     m,   world_matrix(r->object()), kWhite, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), 0, false, r->ground,
                  false, 0.0f};
    if (material) {
      item.colour = material->colour;
      item.uv_offset_scale = glm::vec4(material->texture_offset, material->texture_scale);
      // The ground is drawn without a picture, whatever its material names.
      item.texture = r->ground ? 0 : textures_.get(material->texture);
    }
    // Pictures with see-through parts are blended, so their edges are smooth, not cut out.
    item.transparent = item.colour.a < 0.999f || (item.texture && textures_.translucent(material->texture));
    // Very large items (the ground under everything) go last: drawn first they would be shaded
    // under every tile only to be covered.
    const float radius = m->radius * glm::length(Vec3(item.model[0]));
    // Distance from the eye to the surface of a sphere about the object's origin; negative when
    // the eye is inside it.
    const float near = glm::length(Vec3(item.model[3]) - eye) - radius;
    // A ground of radius 50 whose origin is 10 away has near = -40 and sorts at 999960, behind
    // ordinary items. Transparent slots sort the other way, so there a large item goes first.
    item.distance = radius > kLargeItemRadius ? near + kLargeItemLast : near;
    items_.push_back(item);
  }
}

// Measures how many pixels one world unit spans at a point, by projecting the point and its
// neighbours one unit along x and z and taking the longer step. Reads view_projection_, width_ and
// height_, which render must have set.
float GlRenderer::pixels_per_unit(Vec3 at) const {
  const auto pixel = [this](Vec3 p) {
    const glm::vec4 clip = view_projection_ * glm::vec4(p, 1.0f);
    // The half-screen offset is left out because only differences are used: a step of 0.1 on a
    // 1920 wide screen is 96 pixels. Points at or behind the eye fall back to zero rather than
    // divide by it.
    return clip.w > 1e-4f ? Vec2(clip) / clip.w * 0.5f * Vec2(static_cast<float>(width_), static_cast<float>(height_))
                          : Vec2(0.0f);
  };
  const Vec2 centre = pixel(at);
  return std::max(glm::length(pixel(at + Vec3(1, 0, 0)) - centre), glm::length(pixel(at + Vec3(0, 0, 1)) - centre));
}

// Fits a square orthographic view round the spheres of all casters and picks the map size for it.
// Returns false when nothing casts. Also leaves the casters' box, the light's direction and the
// view's radius in members, which mark_beyond_shadows and shadow_footprint read later in the
// frame.
bool GlRenderer::fit_light(const Light& light, glm::mat4& light_view_projection, int& map_size) {
  // Starts inside out, so the first caster sets both corners and a box still inside out means
  // there was none.
  Vec3 lo(1e9f), hi(-1e9f);
  for (const DrawItem& item : items_) {
    if (!item.renderer->cast_shadows) continue;
    const Vec3 c = Vec3(item.model * glm::vec4(item.mesh->centre, 1.0f));
    const float r = item.mesh->radius * glm::length(Vec3(item.model[0]));
    lo = glm::min(lo, c - Vec3(r));
    hi = glm::max(hi, c + Vec3(r));
  }
  if (lo.x > hi.x) return false;
  casters_lo_ = lo;
  casters_hi_ = hi;
  light_travel_ = glm::normalize(light.direction());
  const QualityPreset& preset = settings_.quality_preset();
  // The view moves in whole steps, so casters that only stir (a character breathing) keep it:
  // the map then stays valid until they move far enough to show.
  const Vec3 centre = glm::round((lo + hi) * (0.5f / kShadowFitStep)) * kShadowFitStep;
  // Snapping moves the centre by at most 0.25 on each axis, well within the two steps (1 unit)
  // added here. A box with a diagonal of 10.3 reaches 6.15, which rounds up to a radius of 6.5.
  const float reach = glm::length(hi - lo) * 0.5f + kShadowFitStep * 2.0f;
  // The preset's cap wins over the fit, so casters far from the centre can then lie outside the
  // view.
  const float radius = std::min(std::ceil(reach / kShadowFitStep) * kShadowFitStep, preset.shadow_distance);
  shadow_radius_ = radius;
  const Vec3 dir = glm::normalize(light.direction());
  // lookAt breaks down when the up vector is parallel to the view, so a nearly vertical light
  // takes z as up.
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // The eye stands two radii back and the depth range runs to four, so the fitted sphere lies
  // between one and three radii, with room on both sides.
  const glm::mat4 view = glm::lookAt(centre - dir * (radius * 2.0f), centre, up);
  const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.01f, radius * 4.0f);
  light_view_projection = proj * view;
  // Texels where they are needed: about one a pixel where the casters stand on the screen, as the
  // largest power of two within the preset's size. A board needs far less than the whole preset.
  const float texels_per_unit = std::max(kMinShadowTexelsPerUnit, pixels_per_unit(centre));
  map_size = std::min(kMinShadowMap, preset.shadow_map_size);
  // Doubles while the next size is still needed and allowed. With radius 6.5, 96 texels per unit
  // and a preset of 2048, the need is 1248: 512 becomes 1024 and stops there.
  while (map_size * 2 <= preset.shadow_map_size && static_cast<float>(map_size * 2) <= 2.0f * radius * texels_per_unit)
    map_size *= 2;
  return true;
}

// Flags items whose bounding sphere lies wholly outside the light's view, so they are drawn by the
// cheaper shader without shadow lookups. Relies on the view and radius from fit_light, and must
// run before fill_instances, which puts the flag into the batch keys.
void GlRenderer::mark_beyond_shadows() {
  // The light's box spans -1..1 across and to 1 in depth; past it every lookup would say lit.
  const float depth_per_unit = 2.0f / (shadow_radius_ * 4.0f);
  for (DrawItem& item : items_) {
    // An orthographic projection leaves w at 1, so these are normalized coordinates without a
    // division.
    const glm::vec4 c = light_view_projection_ * (item.model * glm::vec4(item.mesh->centre, 1.0f));
    const float radius = item.mesh->radius * glm::length(Vec3(item.model[0]));
    // The view's radius maps to 1, so the sphere widens the limit by its share of it: radius 1.3
    // in a view of 6.5 gives 1.2.
    const float across = 1.0f + radius / shadow_radius_;
    item.beyond_shadows = std::abs(c.x) > across || std::abs(c.y) > across || c.z > 1.0f + radius * depth_per_unit;
  }
}

// Gives the depth texture the wanted size, reusing the same texture and framebuffer names; does
// nothing when the size already fits.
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
  // Together with the compare mode below, linear filtering blends the results of neighbouring
  // depth tests, which softens shadow edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a lookup return the outcome of comparing a reference depth with the map, as a shadow
  // sampler requires.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_texture_, 0);
  // With no colour attachment, drawing and reading colour are both turned off. This is framebuffer
  // state, so it has to be set while the framebuffer is bound.
  const GLenum no_colour = GL_NONE;
  glDrawBuffers(1, &no_colour);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::error("renderer: the {}x{} shadow map is not a complete framebuffer; shadows may be missing", size, size);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadow_size_ = size;
  // New storage has undefined contents, so the next pass must draw the whole map, not a part.
  shadow_state_.invalidate();
}

// Sorts the items into opaque, transparent and caster slots, orders each list, then writes the
// instances in exactly that order. Slot i of a list is therefore instance i of its section, and
// the *_first_ members say where sections start. An opaque caster appears twice, once for each
// pass.
void GlRenderer::fill_instances() {
  instances_.clear();
  const auto add = [this](const DrawItem& item, float emissive) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale:
    // stretching x by 2 halves a normal's x part.
    instances_.push_back(Instance{item.model, glm::transpose(glm::inverse(glm::mat3(item.model))),
                                  glm::vec4(item.colour.r, item.colour.g, item.colour.b, item.colour.a),
                                  item.uv_offset_scale, emissive});
  };
  opaque_.clear();
  transparent_.clear();
  casters_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const DrawItem& item = items_[i];
    // The ground's mesh key differs from the same mesh drawn plainly, and so does an object's
    // beyond the shadow map's reach: each takes its own shader.
    const std::uintptr_t key =
        reinterpret_cast<std::uintptr_t>(item.mesh) | (item.ground ? 1u : 0u) | (item.beyond_shadows ? 2u : 0u);
    // The flags fit in the pointer's two low bits, which alignment leaves clear. The key is only
    // compared; the mesh itself is reached through the item index.
    BatchSlot slot{key, item.texture, item.distance, static_cast<int>(i), 0};
    (item.transparent ? transparent_ : opaque_).push_back(slot);
    // Texture and distance are left at 0 because depth needs neither: casters batch by key alone,
    // in item order, whatever their distance from the camera. See-through items are not drawn into
    // the map.
    if (item.renderer->cast_shadows && !item.transparent) casters_.push_back(BatchSlot{key, 0, 0.0f, slot.item, 0});
  }
  order_batches(opaque_, batch_keys_);
  order_batches(casters_, batch_keys_);
  // See-through things far to near, each over what lies behind it; neighbours alike share a draw.
  std::sort(transparent_.begin(), transparent_.end(), [](const BatchSlot& a, const BatchSlot& b) {
    return a.distance > b.distance || (a.distance == b.distance && a.item < b.item);
  });
  // The number goes up whenever the key differs from the neighbour before, so alike items that are
  // apart stay apart: A A B A gives 0 0 1 2. order_batches would pull them together and break the
  // far-to-near order.
  for (std::size_t i = 0; i < transparent_.size(); ++i) {
    const bool same = i > 0 && transparent_[i].mesh == transparent_[i - 1].mesh &&
                      transparent_[i].texture == transparent_[i - 1].texture;
    transparent_[i].batch = i == 0 ? 0 : transparent_[i - 1].batch + (same ? 0 : 1);
  }

  // Opaque slots come first, which is why render draws them from instance 0.
  for (const BatchSlot& slot : opaque_) add(items_[static_cast<std::size_t>(slot.item)], 0.0f);
  particles_first_ = instances_.size();
  for (ParticleEmitter* e : emitters_) {
    if (!e->is_active_and_enabled()) continue;
    const Vec3 origin = e->object().position();
    // The emitter's scale widens where particles start: 1 is a point (a burst), more a disc of
    // that many units across (a drift over the board).
    const float area = std::max(0.0f, e->object().lossy_scale().x - 1.0f) * 0.5f;
    const auto& ages = e->ages();
    for (std::size_t i = 0; i < ages.size(); ++i) {
      const float age = ages[i];
      // The floor keeps the division by life below from dividing by zero.
      const float life = std::max(e->lifetime, 1e-3f);
      // No position is stored for a particle: its path is worked out each frame from its index and
      // age, and the hashes give the same path while it keeps that index.
      const auto seed = static_cast<std::uint32_t>(i);
      const float angle = hash01(seed * 2654435761U) * 6.2831853f;
      const float speed = 0.5f + hash01(seed + 977U);
      const float start_angle = hash01(seed * 40503U + 11U) * 6.2831853f;
      // The square root spreads starts evenly over the disc's area: half the radius encloses a
      // quarter of the area, so a hash of 0.25 lands at half the radius.
      const float start_radius = area * std::sqrt(hash01(seed * 69069U + 5U));
      const Vec3 start(std::cos(start_angle) * start_radius, 0.0f, std::sin(start_angle) * start_radius);
      const Vec3 p = origin + start +
                     Vec3(std::cos(angle) * kParticleSpread * speed * age, kParticleRise * age,
                          std::sin(angle) * kParticleSpread * speed * age);
      // Shrinks steadily to nothing: 0.045 at half its life. From the end of life on the size is 0
      // or less and the particle is skipped.
      const float size = kParticleSize * (1.0f - age / life);
      if (size <= 0.0f) continue;
      const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), p), Vec3(size));
      // An even scale without rotation does not tilt normals, so the identity serves as normal
      // matrix.
      instances_.push_back(Instance{model, glm::mat3(1.0f),
                                    glm::vec4(kParticleColour.r, kParticleColour.g, kParticleColour.b, 1.0f),
                                    glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), kParticleGlow});
    }
  }
  // Counted from the buffer, not from the ages, because spent particles add no instance.
  particles_count_ = instances_.size() - particles_first_;
  transparent_first_ = instances_.size();
  for (const BatchSlot& slot : transparent_) add(items_[static_cast<std::size_t>(slot.item)], 0.0f);
  casters_first_ = instances_.size();
  for (const BatchSlot& slot : casters_) add(items_[static_cast<std::size_t>(slot.item)], 0.0f);

  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  const std::size_t bytes = instances_.size() * sizeof(Instance);
  if (bytes > instance_capacity_) {
    // At least doubles, so a slowly growing scene seldom reallocates: a capacity of 1000 with 1200
    // needed becomes 2000. It never shrinks.
    instance_capacity_ = std::max(bytes, instance_capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

// Draws count copies of a mesh, starting at instance first of the shared buffer. OpenGL 3.3 and ES
// 3.0 have no base instance parameter, so the start goes into the attribute offsets, and the
// pointers are set again for every draw.
void GlRenderer::draw_instances(const GpuMesh& mesh, std::size_t first, std::size_t count) {
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  const std::size_t base = first * sizeof(Instance);
  const auto at = [base](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
  // A matrix attribute takes one location per column, each pointed at its own 16 bytes.
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(kInstanceModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, model) + column * sizeof(glm::vec4)));
  glVertexAttribPointer(kInstanceColour, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, colour)));
  glVertexAttribPointer(kInstanceUv, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, uv_offset_scale)));
  glVertexAttribPointer(kInstanceEmissive, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, emissive)));
  for (GLuint column = 0; column < 3; ++column)
    glVertexAttribPointer(kInstanceNormal + column, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, normal_matrix) + column * sizeof(glm::vec3)));
  glDrawElementsInstanced(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  ++stats_.draw_calls;
  // A mesh of 36 indices drawn 10 times counts as 120 triangles.
  stats_.triangles += mesh.index_count / 3 * static_cast<int>(count);
}

// Draws the casters' depth from the light, over the whole map or only the changed part. Expects
// the map to exist and shadow_state_ to have been given the casters in the order of casters_, as
// in_region is asked by that index.
void GlRenderer::draw_shadow_map(ShadowRedraw redraw) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glViewport(0, 0, shadow_size_, shadow_size_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  const bool part = redraw == ShadowRedraw::Part;
  if (part) {
    // Only the texels about what moved: cleared, and drawn again by the casters reaching them.
    const glm::vec4 r = shadow_state_.region();
    const auto texel = [this](float ndc, float round) {
      return std::clamp(static_cast<int>(std::floor((ndc * 0.5f + 0.5f) * static_cast<float>(shadow_size_) + round)), 0,
                        shadow_size_);
    };
    // Lower edges round down and upper edges go one texel further, so partly touched texels are
    // included. On a map of 1024, -0.5 to 0.5 covers 256 to 769.
    const int x0 = texel(r.x, 0.0f), y0 = texel(r.y, 0.0f), x1 = texel(r.z, 1.0f), y1 = texel(r.w, 1.0f);
    // The scissor limits glClear as well as drawing, so the rest of the map keeps its depth.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
  }
  glClear(GL_DEPTH_BUFFER_BIT);
  // Pushes stored depth slightly away from the light, so that surfaces do not shadow themselves
  // through rounding.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  // Only faces towards the light can be nearest to it: the others are skipped before filling.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The light's view is not mirrored, so front faces keep their usual winding here, unlike in the
  // picture.
  glFrontFace(GL_CCW);
  depth_->use();
  // The depth program is now the bound one; forgetting the scene program makes use() bind it
  // again.
  current_ = nullptr;
  depth_->set(depth_light_view_projection_, glm::value_ptr(light_view_projection_), 16);
  for_each_batch(casters_, [this, part](std::size_t first, std::size_t count) {
    const DrawItem& item = items_[static_cast<std::size_t>(casters_[first].item)];
    if (!part) {
      draw_instances(*item.mesh, casters_first_ + first, count);
      return;
    }
    // Runs of this batch's casters that reach the part.
    std::size_t run = 0;
    // Goes one step past the batch so that a run reaching its end is drawn too. With casters 0, 1
    // and 3 of four in the region, step 2 draws two from 0 and step 4 draws one from 3.
    for (std::size_t i = first; i <= first + count; ++i) {
      if (i < first + count && shadow_state_.in_region(i)) {
        ++run;
        continue;
      }
      if (run > 0) draw_instances(*item.mesh, casters_first_ + i - run, run);
      run = 0;
    }
  });
  stats_.uniform_sets += depth_->take_uniform_sets();
  // Left on, the scissor would clip the picture drawn next.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Binds a scene variant and gives it the frame's camera, light and fog values. Uniforms belong to
// their program, so each variant needs its own copy. Only the latest program is remembered: going
// from A to B and back to A sets A's values again.
void GlRenderer::use(SceneProgram& p) {
  if (current_ == &p) return;  // its values are this frame's already
  p.program.use();
  current_ = &p;
  const Fog& fog = settings_.fog();
  const Vec3 fog_colour(fog.colour);
  gl::Program& g = p.program;
  g.set(p.view_projection, glm::value_ptr(view_projection_), 16);
  g.set(p.light_view_projection, glm::value_ptr(light_view_projection_), 16);
  g.set(p.light_direction, glm::value_ptr(frame_light_.direction), 3);
  g.set(p.light_colour, glm::value_ptr(frame_light_.colour), 3);
  g.set(p.sky, glm::value_ptr(kSkyAmbient), 3);
  g.set(p.ground, glm::value_ptr(kGroundAmbient), 3);
  // Samplers take a unit number, not a texture name. The two kinds of sampler must point at
  // different units, or GL refuses the draw.
  g.set(p.texture, kTextureUnitMain);
  g.set(p.shadow_map, kTextureUnitShadow);
  g.set(p.shadow_strength, frame_light_.shadow_strength);
  g.set(p.camera_position, glm::value_ptr(frame_light_.eye), 3);
  g.set(p.fog_start, fog.start);
  g.set(p.fog_end, fog.end);
  g.set(p.fog_colour, glm::value_ptr(fog_colour), 3);
  stats_.uniform_sets += g.take_uniform_sets();
}

// Draws each batch of ordered slots with the variant its items call for. The first item can speak
// for its batch, since equal keys mean the same mesh, ground flag, shadow reach and texture.
// first_instance is where the list's section starts in the instance buffer.
void GlRenderer::draw_slots(const std::vector<BatchSlot>& slots, std::size_t first_instance,
                            unsigned int base_variant) {
  for_each_batch(slots, [&](std::size_t first, std::size_t count) {
    const DrawItem& item = items_[static_cast<std::size_t>(slots[first].item)];
    // Only a lone ground item is split into two draws; several in one batch, or any without
    // shadows, take the ordinary path.
    if (item.ground && count == 1 && (base_variant & kShadows)) {
      draw_ground(item, first_instance + first, base_variant);
      return;
    }
    // Adds to the frame's switches what the batch needs: a textured item beyond the shadows, in a
    // frame with shadows and fog (5), becomes 4 | 2 = 6.
    const unsigned int variant = (item.beyond_shadows ? (base_variant & ~kShadows) : base_variant) |
                                 (item.texture ? kTextured : 0u) | (item.mesh->vertex_lit ? kVertexLit : 0u);
    SceneProgram* program = scene_program(variant);
    if (!program) return;
    use(*program);
    if (item.texture) glBindTexture(GL_TEXTURE_2D, item.texture);
    draw_instances(*item.mesh, first_instance + first, count);
  });
}

// Returns x, y, width and height in pixels of a screen rectangle that holds the casters' shadows
// on a level plane at this height. Reads the casters' box and the light's direction left by
// fit_light.
std::array<int, 4> GlRenderer::shadow_footprint(float height) const {
  // The answer when no bound can be found, as with a light that is level or shines upwards: more
  // shading, but no shadow cut off.
  const std::array<int, 4> everything{0, 0, width_, height_};
  // Shadows fall where the casters' box, slid along the light, meets the plane.
  if (light_travel_.y > -1e-3f) return everything;
  Vec2 lo(1e9f), hi(-1e9f);
  // The three bits choose the high or low side of each axis: corner 5 is high x, low y, high z.
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 c((corner & 1) ? casters_hi_.x : casters_lo_.x, (corner & 2) ? casters_hi_.y : casters_lo_.y,
                 (corner & 4) ? casters_hi_.z : casters_lo_.z);
    // Takes both the corner and its landing point on the plane. From y = 2 to a plane at 0, with a
    // light whose y is -0.8, the slide is 2.5 lengths of the light's direction.
    for (const Vec3 p : {c, c + light_travel_ * ((height - c.y) / light_travel_.y)}) {
      const glm::vec4 clip = view_projection_ * glm::vec4(p, 1.0f);
      // A point at or behind the eye has no usable place on the screen, so no rectangle could be
      // trusted to hold it.
      if (clip.w <= 1e-4f) return everything;
      const Vec2 ndc = Vec2(clip) / clip.w;
      lo = glm::min(lo, ndc);
      hi = glm::max(hi, ndc);
    }
  }
  const auto pixel = [](float ndc, int size) {
    // Clamped before the conversion, so points far off the screen cannot overflow the integer.
    return static_cast<int>(std::floor((std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * static_cast<float>(size)));
  };
  constexpr int kMargin = 2;
  const int x0 = std::max(0, pixel(lo.x, width_) - kMargin), y0 = std::max(0, pixel(lo.y, height_) - kMargin);
  const int x1 = std::min(width_, pixel(hi.x, width_) + kMargin),
            y1 = std::min(height_, pixel(hi.y, height_) + kMargin);
  // glScissor rejects negative sizes, so an empty area becomes width or height 0.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void GlRenderer::draw_ground(const DrawItem& item, std::size_t instance, unsigned int base_variant) {
  // The ground covers most of the screen but the board's shadows fall on a small part of it:
  // that part first, with shadows, inside its screen rectangle; then the rest without them. The
  // second draw's depth test (less, not equal) passes only where the first drew nothing.
  const unsigned int lit = item.mesh->vertex_lit ? kVertexLit : 0u;
  SceneProgram* shadowed = scene_program(base_variant | lit);
  SceneProgram* plain = scene_program((base_variant & ~kShadows) | lit);
  // Both halves are needed: one alone would leave a hole in the ground.
  if (!shadowed || !plain) return;
  const float height = Vec3(item.model * glm::vec4(0.0f, item.mesh->top, 0.0f, 1.0f)).y;
  const std::array<int, 4> box = shadow_footprint(height);
  use(*shadowed);
  glEnable(GL_SCISSOR_TEST);
  glScissor(box[0], box[1], box[2], box[3]);
  draw_instances(*item.mesh, instance, 1);
  glDisable(GL_SCISSOR_TEST);
  use(*plain);
  // Works because both variants place the same vertices at the same depth; a change to one
  // variant's position arithmetic would let the two draws overlap.
  glDepthFunc(GL_LESS);
  draw_instances(*item.mesh, instance, 1);
  // The rest of the frame expects the less-or-equal test.
  glDepthFunc(GL_LEQUAL);
}

// All particles share one mesh, so a single draw covers them. They use the plain variant, without
// texture or vertex lighting.
void GlRenderer::draw_particles(unsigned int base_variant) {
  if (particles_count_ == 0) return;
  SceneProgram* program = scene_program(base_variant);
  if (!program) return;
  use(*program);
  draw_instances(gpu_meshes_.at(kParticleMesh), particles_first_, particles_count_);
}

// Draws one frame into the default framebuffer. The order matters: the camera's matrix comes
// before the light fit, the fit before the shadow flags, the flags before the instance buffer, and
// the buffer before any draw.
void GlRenderer::render(int width, int height) {
  stats_ = FrameStats{};
  // Makes the first use() of the frame send fresh values, even to the program that was drawn with
  // last.
  current_ = nullptr;
  width_ = width;
  height_ = height;
  collect();
  Camera* camera = settings_.main_camera();
  const Colour background = camera ? camera->background() : kBlack;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  if (encode_gamma_) {
    // The shaders encode gamma themselves in this mode, but a clear bypasses them, so its colour
    // is encoded here.
    glClearColor(linear_to_srgb(background.r), linear_to_srgb(background.g), linear_to_srgb(background.b), 1.0f);
  } else {
    glClearColor(background.r, background.g, background.b, 1.0f);
  }
  // A clear obeys the depth mask; with writes off, the old depth would stay.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;
  view_projection_ = camera->world_to_clip();

  // Shadows: an orthographic view from the light that just holds every caster, drawn again only
  // when that view or a caster changed.
  Light* light = settings_.main_light();
  // Without a light the scene keeps a direction pointing down but gets black light and no shadow
  // strength, leaving the ambient colours.
  frame_light_ = FrameLight{light ? glm::normalize(light->direction()) : Vec3(0, -1, 0),
                            light ? Vec3(light->colour()) * light->intensity() : Vec3(0.0f),
                            camera->object().position(), light ? light->shadow_strength() : 0.0f};
  const ShadowMode shadows = light ? settings_.drawn_shadows(*light) : ShadowMode::None;
  light_view_projection_ = glm::mat4(1.0f);
  int map_size = 0;
  // Checked in order, so the fit is skipped when shadows are off. If any step fails the frame goes
  // on without shadows.
  const bool shadowed = shadows != ShadowMode::None && settings_.quality_preset().shadow_map_size > 0 &&
                        fit_light(*light, light_view_projection_, map_size) && depth_program();
  if (shadowed) mark_beyond_shadows();
  fill_instances();
  if (shadowed) {
    ensure_shadow_map(map_size);
    // Half a texel of the map, in world units: less movement than that does not show.
    const float texel = 2.0f * shadow_radius_ / static_cast<float>(map_size);
    // Passes half a texel as the movement to ignore, and the factor from world units to the view's
    // -1 to 1. Radius 6.5 on a map of 1024 gives a texel of 0.0127 and a tolerance of 0.0063.
    shadow_state_.begin(light_view_projection_, map_size, texel * 0.5f, 1.0f / shadow_radius_);
    for (const BatchSlot& slot : casters_) {
      const DrawItem& item = items_[static_cast<std::size_t>(slot.item)];
      // The furthest any point of the mesh can lie from its own origin, in the mesh's units;
      // turning the object cannot exceed it.
      const float reach = glm::length(item.mesh->centre) + item.mesh->radius;
      shadow_state_.add_caster(slot.mesh, item.mesh->version, item.model, reach);
    }
    // When nothing changed, the map from an earlier frame is used again as it is.
    const ShadowRedraw redraw = shadow_state_.needs_drawing();
    if (redraw != ShadowRedraw::None) {
      draw_shadow_map(redraw);
      stats_.shadow_map_drawn = true;
    }
    stats_.shadows = true;
  }

  // The shadow pass changed the framebuffer, viewport and winding, so the picture's state is set
  // in full.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  // The camera's picture is mirrored left to right (see Camera::world_to_clip), and with it the
  // winding of front faces.
  glActiveTexture(GL_TEXTURE0 + kTextureUnitShadow);
  glBindTexture(GL_TEXTURE_2D, stats_.shadows ? shadow_texture_ : 0);
  // The picture unit stays active from here, as draw_slots and GlTextures::get bind to the active
  // unit.
  glActiveTexture(GL_TEXTURE0 + kTextureUnitMain);
  const unsigned int base =
      (stats_.shadows ? kShadows : 0u) | (settings_.fog().enabled ? kFog : 0u) | (encode_gamma_ ? kEncodeGamma : 0u);

  draw_slots(opaque_, 0, base);
  // Drawn before blending starts and with depth writes on, so see-through things blend over the
  // particles behind them.
  draw_particles(base);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // See-through surfaces are still hidden by solid ones, but write no depth and so cannot hide
  // each other.
  glDepthMask(GL_FALSE);
  draw_slots(transparent_, transparent_first_, base);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Puts back GL's default winding for whatever draws next.
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

}  // namespace platform
