/*
 * Gives the renderer two things that differ between GL builds: the opening lines of its shaders
 * and the test for an extension.
 */
#include "platform/render/gl_api.h"

#include <cstring>

namespace tt::gl {

const char* GlslHeader() {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
    // GLSL ES has no default precision for sampler2DShadow, nor for floats in fragment shaders.
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
    return "#version 330 core\n";
#endif
}

bool HasExtension(const char* name) {
#ifdef __EMSCRIPTEN__
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e && std::strcmp(e, name) == 0) return true;
    }
    return false;
#else
    return epoxy_has_gl_extension(name);
#endif
}

}  // namespace tt::gl
