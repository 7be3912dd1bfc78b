// Shader sources and program building of the OpenGL renderer.
#include "platform/render/GlShader.h"

#include <algorithm>
#include <cstring>

namespace platform::gl {

namespace {
// Builds one stage from three strings in order: the header with the variant's switches, the common
// code, then the stage's own source. It returns the shader's name, which the caller must delete,
// or 0 with the driver's message in error; on success error is left as it was.
GLuint compile(GLenum stage, const char* source, const char* common, std::string_view defines, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  // The last line of defines must end in a newline, or the #line directive would be glued onto it.
  // The directive restarts the count after the header and switches, so line numbers in the
  // driver's log run from the start of common on into source.
  const std::string header = std::string(kShaderHeader) + std::string(defines) + "#line 1\n";
  const char* parts[] = {header.c_str(), common ? common : "", source};
  // The null lengths tell GL that each part ends at its zero byte. GL copies the text during this
  // call, so header may go out of scope afterwards.
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating zero, and is 0 when the driver has no message. At
  // least one zeroed char keeps log.data() a valid, empty C string in that case.
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
  glDeleteShader(shader);
  return 0;
}
}  // namespace

// Deleting needs the GL context to be current still. An id_ of 0 means nothing was built or the
// link failed, so there is nothing to delete.
Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

// Compiles both stages with the same switches and common code, so that their #if branches declare
// matching inputs and outputs, then links them. Whichever step fails, the GL objects made so far
// in this call are deleted before returning false.
bool Program::build(std::string_view name, const char* vertex, const char* fragment, std::string& error,
                    std::string_view defines, const char* common) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex, common, defines, error);
  if (!vs) {
    // The name goes in front of what compile wrote, giving for example "interface vertex shader: "
    // and then the driver's message.
    error = std::string(name) + " " + error;
    return false;
  }
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, common, defines, error);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string(name) + " " + error;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // A shader deleted while attached is only marked: GL frees it together with the program. Doing
  // it here, before the link result is known, covers both outcomes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) {
    GLint uniforms = 0;
    glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &uniforms);
    // Fresh entries have count 0, which matches neither setter, so the first value for each
    // location always reaches the driver. Ten active uniforms give 28 entries, for locations 0 to
    // 27; the slack is there because a uniform array is one active uniform but takes a location
    // for each element.
    held_.assign(static_cast<std::size_t>(std::max(uniforms, 0)) * 2 + 8, Held{});
    return true;
  }
  GLint length = 0;
  glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
  glGetProgramInfoLog(id_, length, nullptr, log.data());
  error = std::string(name) + " program link: " + log.data();
  glDeleteProgram(id_);
  // Zero keeps the destructor from deleting the same name a second time.
  id_ = 0;
  return false;
}

// Finds the remembered value for a location, growing the table if needed. Null stands for location
// -1, a uniform this variant does not have, and makes the setters do nothing, so callers can set a
// uniform without asking whether its switch is on. The pointer holds only until the next call,
// which may resize the table.
Program::Held* Program::held(GLint location) {
  if (location < 0) return nullptr;
  const auto index = static_cast<std::size_t>(location);
  if (index >= held_.size()) held_.resize(index + 1);  // NOTE: only for drivers that number sparsely
  return &held_[index];
}

// Ints and samplers go through here, since GL refuses glUniform1fv for a sampler. The int's bits
// are stored unconverted in the first float slot, to share the table with float values.
void Program::set(GLint location, int value) {
  Held* h = held(location);
  if (!h) return;
  float as_float = 0.0f;
  std::memcpy(&as_float, &value, sizeof value);
  // The count of -1 marks an int, so a float whose bits happen to be the same is never taken for
  // it. The bytes are compared because as floats some bit patterns are NaN, which never equals
  // itself, and such an int would be sent every time.
  if (h->count == -1 && std::memcmp(&h->values[0], &as_float, sizeof as_float) == 0) return;
  h->values[0] = as_float;
  h->count = -1;
  glUniform1i(location, value);
  ++uniform_sets_;
}

// A single float is treated as an array of one, so it shares the comparison and bookkeeping of the
// array setter and goes out as count 1.
void Program::set(GLint location, float value) {
  set(location, &value, 1);
}

// Here values must hold count floats, and count may be at most 16, the room in Held. The values
// are copied, so the caller's array need not outlive the call.
void Program::set(GLint location, const float* values, int count) {
  Held* h = held(location);
  if (!h) return;
  const auto bytes = static_cast<std::size_t>(count) * sizeof(float);
  // Comparing count first keeps a shorter value from matching the start of a longer one. The test
  // is on bytes: 0.0 and -0.0 count as different, which costs one needless send, while an
  // unchanged NaN is not sent again.
  if (h->count == count && std::memcmp(h->values.data(), values, bytes) == 0) return;
  std::memcpy(h->values.data(), values, bytes);
  h->count = count;
  switch (count) {
    case 1:
      glUniform1fv(location, 1, values);
      break;
    case 2:
      glUniform2fv(location, 1, values);
      break;
    case 3:
      glUniform3fv(location, 1, values);
      break;
    case 4:
      glUniform4fv(location, 1, values);
      break;
    case 9:
      // GL_FALSE means the floats are already column by column, the order GL and glm use.
      glUniformMatrix3fv(location, 1, GL_FALSE, values);
      break;
    // Meant for count 16: the call reads sixteen floats from values.
    default:
      glUniformMatrix4fv(location, 1, GL_FALSE, values);
      break;
  }
  // Counts only values that went to the driver; repeats and location -1 have returned before this.
  ++uniform_sets_;
}

// Reading also resets the counter, so each value sent is reported once. A second call straight
// after the first returns 0.
int Program::take_uniform_sets() {
  const int sets = uniform_sets_;
  uniform_sets_ = 0;
  return sets;
}

// The light a surface gets, shared by both stages: per pixel for curved meshes, per vertex for
// meshes of flat faces, where it changes little across a face.
const char* const kSceneLighting = R"(
uniform vec3 uLightDirection;   // the way the light travels
uniform vec3 uLightColour;      // colour × intensity
uniform vec3 uSkyColour;
uniform vec3 uGroundColour;
uniform vec3 uCameraPosition;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uFogColour;

struct Lighting {
  vec3 ambient;
  float diffuse;   // the direct light's share, which shadows dim
  float specular;  // dimmed by shadows as well, not tinted by the surface
  float rim;       // sky light along the outline
  float fog;       // how much of the fog colour covers the surface
};

Lighting light_at(vec3 world, vec3 normal) {
  Lighting l;
  l.diffuse = max(dot(normal, -uLightDirection), 0.0);
  l.ambient = mix(uGroundColour, uSkyColour, normal.y * 0.5 + 0.5);
  vec3 toEye = uCameraPosition - world;
  float distance = length(toEye);
  vec3 view = toEye / distance;
  vec3 halfway = normalize(view - uLightDirection);
  // Powers by repeated products: software rasterizers pay dearly for pow().
  float s = max(dot(normal, halfway), 0.0);
  s *= s; s *= s; s *= s; s *= s; s *= s;  // s^32
  l.specular = s * 0.18;
  float r = 1.0 - max(dot(normal, view), 0.0);
  l.rim = r * r * r * 0.12;
#if FOG
  l.fog = uFogEnd > uFogStart ? clamp((distance - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0)
                              : (distance >= uFogStart ? 1.0 : 0.0);
#else
  l.fog = 0.0;
#endif
  return l;
}

// The depth bias of a shadow lookup: more on faces the light grazes.
float shadow_bias(float diffuse) {
  return 0.0015 + 0.004 * (1.0 - diffuse);
}
)";

// Instance attributes (locations 4 to 13): the object's world matrix, its colour, its texture
// offset and scale, how much it glows, and the matrix that turns its normals.
// With VERTEX_LIT the light is worked out here and handed on as the terms the fragment stage
// adds: what the picture's colour multiplies (vTint, plus vDirect under the shadow) and what is
// added on top (vAdded, plus vShine under the shadow). Without a picture the terms come summed.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aColour;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColour;
layout(location = 9) in vec4 iUvOffsetScale;
layout(location = 10) in float iEmissive;
layout(location = 11) in mat3 iNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec2 vUv;
out vec3 vShadowCoord;
#if VERTEX_LIT
out vec3 vTint;
out vec3 vDirect;
out vec3 vShine;
out vec3 vAdded;
flat out float vAlpha;
#else
out vec3 vWorld;
out vec3 vNormal;
flat out vec4 vColour;  // one colour a triangle: a mesh's shapes are coloured whole
flat out float vEmissive;
#endif
// The ground is drawn in two parts by two variants that must meet without a seam.
invariant gl_Position;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vec3 normal = normalize(iNormalMatrix * aNormal);
  vec4 colour = iColour * vec4(aColour, 1.0);
#if TEXTURED
  vUv = aUv * iUvOffsetScale.zw + iUvOffsetScale.xy;
#endif
#if SHADOWS
  // The light's view is orthographic: no division by w.
  vShadowCoord = (uLightViewProjection * world).xyz * 0.5 + 0.5;
#endif
#if VERTEX_LIT
  Lighting l = light_at(world.xyz, normal);
  float keep = (1.0 - iEmissive) * (1.0 - l.fog);
  vTint = colour.rgb * (l.ambient * (1.0 - iEmissive) + iEmissive) * (1.0 - l.fog);
  vDirect = colour.rgb * uLightColour * l.diffuse * keep;
  vShine = uLightColour * l.specular * keep;
  vAdded = l.rim * uSkyColour * keep + uFogColour * l.fog;
  // Faces turned from the light are dark already: their shine takes no shadow.
  if (l.diffuse <= 0.0) {
    vAdded += vShine;
    vShine = vec3(0.0);
  }
#if SHADOWS
  vShadowCoord.z -= shadow_bias(l.diffuse);
#else
  vTint += vDirect;
  vAdded += vShine;
#endif
#if !TEXTURED
  vTint += vAdded;
  vDirect += vShine;
#endif
  vAlpha = colour.a;
#else
  vWorld = world.xyz;
  vNormal = normal;
  vColour = colour;
  vEmissive = iEmissive;
#endif
  gl_Position = uViewProjection * world;
}
)";

// The inputs must match the outputs of kSceneVertex under the same switches. A point outside the
// shadow map counts as fully lit; inside, uShadowStrength sets how dark a shadow gets: with 0.6, a
// fully covered point keeps 0.4 of its direct light. Per pixel, glow is mixed in before fog, so
// fog hides glowing surfaces too: lit 0.2, base 0.8 and glow 0.25 give 0.35, and fog then covers
// that. Textured pixels with alpha under 0.02 are discarded, so they write no depth either.
const char* const kSceneFragment = R"(
in vec2 vUv;
in vec3 vShadowCoord;
#if VERTEX_LIT
in vec3 vTint;
in vec3 vDirect;
in vec3 vShine;
in vec3 vAdded;
flat in float vAlpha;
#else
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColour;
flat in float vEmissive;
#endif
#if TEXTURED
uniform sampler2D uTexture;
#endif
#if SHADOWS
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
#endif
out vec4 fragColour;

#if SHADOWS
// How much of the direct light reaches the point: one lookup, the filtered comparison already
// blends the four nearest texels.
float shadow_at(vec3 p) {
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  return mix(1.0, texture(uShadowMap, p), uShadowStrength);
}
#endif

void main() {
#if VERTEX_LIT
#if SHADOWS
  float shadow = shadow_at(vShadowCoord);
  vec3 tint = vTint + vDirect * shadow;
#else
  vec3 tint = vTint;
#endif
#if TEXTURED
  vec4 picture = texture(uTexture, vUv);
  float alpha = vAlpha * picture.a;
  if (alpha < 0.02) discard;
#if SHADOWS
  vec3 colour = picture.rgb * tint + vAdded + vShine * shadow;
#else
  vec3 colour = picture.rgb * tint + vAdded;
#endif
#else
  float alpha = vAlpha;
  vec3 colour = tint;
#endif
#else
  vec3 normal = normalize(vNormal);
  if (!gl_FrontFacing) normal = -normal;
  vec4 base = vColour;
#if TEXTURED
  base *= texture(uTexture, vUv);
  if (base.a < 0.02) discard;
#endif
  Lighting l = light_at(vWorld, normal);
#if SHADOWS
  // Faces turned from the light are dark already: no shadow lookup for them.
  float shadow = l.diffuse > 0.0 ? shadow_at(vShadowCoord - vec3(0.0, 0.0, shadow_bias(l.diffuse))) : 1.0;
#else
  float shadow = 1.0;
#endif
  vec3 colour = base.rgb * (l.ambient + uLightColour * l.diffuse * shadow) + uLightColour * l.specular * shadow +
                l.rim * uSkyColour;
  colour = mix(colour, base.rgb, vEmissive);
  colour = mix(colour, uFogColour, l.fog);
  float alpha = base.a;
#endif
#if ENCODE_GAMMA
  colour = pow(clamp(colour, 0.0, 1.0), vec3(1.0 / 2.2));
#endif
  fragColour = vec4(colour, alpha);
}
)";

// Takes the position and instance matrix at the same locations as kSceneVertex and multiplies in
// the same order, so that the depths stored here are comparable with the vShadowCoord the scene
// looks up.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (iModel * vec4(aPosition, 1.0)); }
)";

// Depth is written without any help from the fragment stage, so the body stays empty. Nothing is
// discarded either: the see-through parts of a picture still cast a shadow.
const char* const kDepthFragment = R"(
void main() {}
)";

// A quad's corner: its place in pixels, its picture coordinates and colour; where it lies in its
// rectangle (pixels from the centre), the rectangle's half size and the radii of its four corners
// (bottom left, bottom right, top right, top left), and how it is filled.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aLocalHalf;
layout(location = 4) in vec4 aRadii;
layout(location = 5) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec4 vRadii;
flat out int vMode;
void main() {
  vUv = aUv;
  vColour = aColour;
  vLocal = aLocalHalf.xy;
  vHalf = aLocalHalf.zw;
  vRadii = aRadii;
  vMode = int(aMode + 0.5);
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A panel's edge comes from the signed distance to a rounded rectangle, using the radius of the
// quarter the pixel lies in. With half size (50, 20) and radius 8, the point (50, 0) gives q = (8,
// -12) and d = 0, so coverage 0.5; at (49.5, 0) d is -0.5 and coverage 1. At the square corner
// (50, 20) d is about 3.3, so nothing is drawn. This fades the edge over one pixel. Gamma encoding
// touches the colour only, never alpha.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColour;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec4 vRadii;
flat in int vMode;      // 0 colour, 1 picture, 2 glyph coverage, 3 rounded panel
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
  vec4 c = vColour;
  if (vMode == 1) {
    c *= texture(uTexture, vUv);
  } else if (vMode == 2) {
    c.a *= texture(uTexture, vUv).r;
  } else if (vMode == 3) {
    float radius = vLocal.x < 0.0 ? (vLocal.y < 0.0 ? vRadii.x : vRadii.w) : (vLocal.y < 0.0 ? vRadii.y : vRadii.z);
    vec2 q = abs(vLocal) - (vHalf - vec2(radius));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;  // distance to the edge, < 0 inside
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  }
#if ENCODE_GAMMA
  c.rgb = pow(clamp(c.rgb, 0.0, 1.0), vec3(1.0 / 2.2));
#endif
  fragColour = c;
}
)";

}  // namespace platform::gl
