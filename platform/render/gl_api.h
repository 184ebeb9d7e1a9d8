// The one way the renderer reaches OpenGL: libepoxy's loader for desktop GL
// 3.3, the GLES 3.0 headers (WebGL 2) in the browser. The shaders keep to
// what both run; only their first lines differ (GlslHeader).
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>  // anisotropic filtering's constants
#else
#include <epoxy/gl.h>
#endif

namespace tt::gl {

// OpenGL ES (WebGL 2 in a browser) rather than desktop GL.
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
inline constexpr bool kGles = true;
#else
inline constexpr bool kGles = false;
#endif

// The GLSL version line (and default precisions) of this build's GL.
const char* GlslHeader();
// True when the context offers the extension (named as GL names it).
bool HasExtension(const char* name);

}  // namespace tt::gl
