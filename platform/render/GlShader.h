// Small helpers over OpenGL shader programs for the renderer: compile, link, find uniforms once,
// set them only when their value changes. Include only from the OpenGL renderer's sources.
#pragma once

#include "platform/render/GlApi.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gl {

class Program {
 public:
  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  // Compiles and links `vertex` and `fragment` behind kShaderHeader, `defines` (lines of
  // "#define NAME VALUE" that pick the variant) and `common` (code both stages share); on failure
  // `error` names the stage and the driver's message.
  bool build(std::string_view name, const char* vertex, const char* fragment, std::string& error,
             std::string_view defines = {}, const char* common = nullptr);
  // The location of a uniform (-1 when the program has none of that name). Look it up once.
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  void use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }

  // Uniform setters that reach the driver only when the value differs from the one last set
  // through them (the program must be in use).
  void set(GLint location, int value);
  void set(GLint location, float value);
  void set(GLint location, const float* values, int count);  // count: 2, 3, 4, 9 (mat3) or 16 (mat4)
  // Values that reached the driver since the last call.
  int take_uniform_sets();

 private:
  // The last value sent to each location, and whether one was sent.
  struct Held {
    std::array<float, 16> values{};
    int count = 0;
  };
  Held* held(GLint location);

  GLuint id_ = 0;
  std::vector<Held> held_;
  int uniform_sets_ = 0;
};

// Every source below is compiled after kShaderHeader (GlApi.h), the interface's version line, and
// the variant's switches.
// The scene shaders: lit, textured, fogged and shadowed surfaces, one instance per drawn object,
// both stages behind kSceneLighting; depth only for the shadow map. Switches: SHADOWS, TEXTURED,
// FOG, ENCODE_GAMMA, VERTEX_LIT (the light worked out at the vertices).
extern const char* const kSceneLighting;
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// The interface: coloured, textured and rounded quads in pixels; text glyphs are single-channel
// coverage. Everything a vertex needs is in the vertex, so one draw holds many quads.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace platform::gl
