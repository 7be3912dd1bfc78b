// Small helpers over OpenGL shader programs for the renderer: compile, link, find uniforms.
// Include only from the OpenGL renderer's sources.
#pragma once

#include "platform/render/GlApi.h"

#include <string>
#include <string_view>

namespace platform::gl {

class Program {
 public:
  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  // Compiles and links; on failure `error` names the stage and the driver's message.
  bool build(std::string_view name, const char* vertex, const char* fragment, std::string& error);
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  void use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
};

// Every source below is compiled after kShaderHeader, the interface's version line.
// The scene shaders: lit, textured, fogged and shadowed surfaces; depth only for the shadow map.
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// The interface: coloured, textured quads in pixels; text glyphs are single-channel coverage.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace platform::gl
