// Shader sources and program building of the OpenGL renderer.
#include "platform/render/GlShader.h"

#include <vector>

namespace platform::gl {

namespace {
GLuint compile(GLenum stage, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* const parts[] = {kShaderHeader, source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
  glDeleteShader(shader);
  return 0;
}
}  // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::build(std::string_view name, const char* vertex, const char* fragment, std::string& error) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) {
    error = std::string(name) + " " + error;
    return false;
  }
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string(name) + " " + error;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glBindAttribLocation(id_, 0, "aPosition");
  glBindAttribLocation(id_, 1, "aNormal");
  glBindAttribLocation(id_, 2, "aUv");
  glBindAttribLocation(id_, 3, "aColour");
  glLinkProgram(id_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  GLint length = 0;
  glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
  glGetProgramInfoLog(id_, length, nullptr, log.data());
  error = std::string(name) + " program link: " + log.data();
  glDeleteProgram(id_);
  id_ = 0;
  return false;
}

const char* const kSceneVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aColour;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vColour;
out vec4 vLightSpace;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = normalize(uNormalMatrix * aNormal);
  vUv = aUv * uUvScale + uUvOffset;
  vColour = aColour;
  vLightSpace = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

const char* const kSceneFragment = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vColour;
in vec4 vLightSpace;
uniform vec4 uColour;
uniform sampler2D uTexture;
uniform bool uHasTexture;
uniform vec3 uLightDirection;   // the way the light travels
uniform vec3 uLightColour;      // colour × intensity
uniform vec3 uSkyColour;
uniform vec3 uGroundColour;
uniform sampler2DShadow uShadowMap;
uniform int uShadowMode;        // 0 none, 1 hard, 2 soft (PCF)
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec3 uCameraPosition;
uniform bool uFog;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uFogColour;
uniform bool uEncodeGamma;      // the framebuffer does not encode sRGB itself
uniform float uEmissive;
out vec4 fragColour;

float lit_fraction(vec3 normal) {
  if (uShadowMode == 0) return 1.0;
  vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float slope = 1.0 - max(dot(normal, -uLightDirection), 0.0);
  float bias = 0.0015 + 0.004 * slope;
  if (uShadowMode == 1) return texture(uShadowMap, vec3(p.xy, p.z - bias));
  // Four filtered taps (each already a 2x2 comparison) half a texel apart and more: soft edges.
  float sum = 0.0;
  sum += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z - bias));
  sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTexel, p.z - bias));
  sum += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTexel, p.z - bias));
  sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTexel, p.z - bias));
  return sum * 0.25;
}

void main() {
  vec3 normal = normalize(vNormal);
  if (!gl_FrontFacing) normal = -normal;
  vec4 base = uColour * vec4(vColour, 1.0);
  if (uHasTexture) base *= texture(uTexture, vUv);
  if (base.a < 0.02) discard;
  float diffuse = max(dot(normal, -uLightDirection), 0.0);
  // Faces turned from the light are dark already: no shadow lookup for them.
  float shadow = diffuse > 0.0 ? mix(1.0, lit_fraction(normal), uShadowStrength) : 1.0;
  vec3 ambient = mix(uGroundColour, uSkyColour, normal.y * 0.5 + 0.5);
  vec3 toEye = uCameraPosition - vWorld;
  float distance = length(toEye);
  vec3 view = toEye / distance;
  vec3 halfway = normalize(view - uLightDirection);
  // Powers by repeated products: software rasterizers pay dearly for pow().
  float s = max(dot(normal, halfway), 0.0);
  s *= s; s *= s; s *= s; s *= s; s *= s;  // s^32
  float specular = s * 0.18 * shadow;
  float r = 1.0 - max(dot(normal, view), 0.0);
  float rim = r * r * r * 0.12;
  vec3 colour = base.rgb * (ambient + uLightColour * diffuse * shadow) + uLightColour * specular + rim * uSkyColour;
  colour = mix(colour, base.rgb, uEmissive);
  if (uFog) {
    float amount = uFogEnd > uFogStart ? clamp((distance - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0)
                                       : (distance >= uFogStart ? 1.0 : 0.0);
    colour = mix(colour, uFogColour, amount);
  }
  if (uEncodeGamma) colour = pow(clamp(colour, 0.0, 1.0), vec3(1.0 / 2.2));
  fragColour = vec4(colour, base.a);
}
)";

const char* const kDepthVertex = R"(layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModelViewProjection;
void main() { gl_Position = uLightModelViewProjection * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = R"(void main() {}
)";

const char* const kUiVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aColour;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(in vec2 vUv;
uniform vec4 uColour;
uniform sampler2D uTexture;
uniform int uMode;          // 0 colour, 1 picture, 2 glyph coverage, 3 rounded panel
uniform vec2 uSize;         // the rectangle in pixels, for rounded corners
uniform float uRadius;
uniform bool uEncodeGamma;
out vec4 fragColour;
void main() {
  vec4 c = uColour;
  if (uMode == 1) c *= texture(uTexture, vUv);
  if (uMode == 2) c.a *= texture(uTexture, vUv).r;
  if (uMode == 3) {
    vec2 p = abs(vUv - 0.5) * uSize;
    vec2 q = p - (uSize * 0.5 - vec2(uRadius));
    float d = length(max(q, 0.0)) - uRadius;
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  if (uEncodeGamma) c.rgb = pow(clamp(c.rgb, 0.0, 1.0), vec3(1.0 / 2.2));
  fragColour = c;
}
)";

}  // namespace platform::gl
