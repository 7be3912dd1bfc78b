// The OpenGL interface the renderer draws through: OpenGL 3.3 core on the desktop (through
// libepoxy), OpenGL ES 3.0 in the browser (WebGL 2). The shader sources are shared; each starts
// with the header of the interface it is compiled for.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace platform::gl {

#ifdef __EMSCRIPTEN__
inline constexpr bool kEmbeddedGl = true;
// ES has no default precision for floats in fragment shaders, nor for shadow samplers.
inline constexpr const char* kShaderHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2DShadow;\n";
#else
inline constexpr bool kEmbeddedGl = false;
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

}  // namespace platform::gl
