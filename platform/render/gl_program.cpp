/*
 * Compiles and links shader pairs into GL programs and remembers where their uniforms live. Build
 * sends both sources through Compile, which puts GlslHeader() in front, then links them; when a
 * step fails on a fresh Program, id_ stays 0, which callers can test through id().
 */
#include <vector>

#include "platform/render/gl_internal.h"

namespace tt::gl {
namespace {

GLuint Compile(GLenum type, const char* body, const std::string& name, std::string* error) {
    GLuint s = glCreateShader(type);
    const char* parts[2] = {GlslHeader(), body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The spare zeroed byte keeps the log a valid C string even when GL reports a length of 0.
        std::vector<char> log(len + 1);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        if (error) *error = name + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

bool Program::Build(const std::string& name, const char* vsSrc, const char* fsSrc, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vsSrc, name, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fsSrc, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // GL keeps attached shaders alive until the program goes, so the names can be given up here
    // whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(len + 1);
        glGetProgramInfoLog(id_, len, nullptr, log.data());
        if (error) *error = name + " program: " + log.data();
        glDeleteProgram(id_);
        id_ = 0;  // a program that did not link draws nothing
        return false;
    }
    return true;
}

GLint Program::Loc(const char* uniform) {
    auto it = locs_.find(uniform);
    if (it != locs_.end()) return it->second;
    // A uniform that the linker dropped gives -1, which is cached too; glUniform calls ignore -1,
    // so shared setters may name uniforms a variant lacks.
    GLint l = glGetUniformLocation(id_, uniform);
    locs_.emplace(uniform, l);
    return l;
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

}  // namespace tt::gl
