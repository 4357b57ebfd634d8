/*
 * Compiles a vertex and a fragment source, links them and owns the resulting program until
 * destruction. Both stages get the same Header text in front, so a source must not carry its own
 * version line. A compile or link failure ends in an exception with the driver's log, so a
 * constructed object holds a linked program.
 */
#include "engine/render/gl/GlProgram.hpp"

#include "engine/core/Errors.hpp"

#include <vector>

namespace clawline::engine::gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the terminating null and is 0 when there is no log; one zeroed byte is
    // kept even then, so text.data() is a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view body) {
    const std::string source = GlProgram::Header() + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw InvalidOperationException("Shader " + std::string(name) + " does not compile: " + log);
    }
    return shader;
}

} // namespace

std::string GlProgram::Header() {
    return gl::IsDesktopGl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    _id = glCreateProgram();
    glAttachShader(_id, vertex);
    glAttachShader(_id, fragment);
    glLinkProgram(_id);
    // Deleting an attached shader only marks it; it is freed with the program, so this serves both
    // link outcomes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(_id, true);
        glDeleteProgram(_id);
        throw InvalidOperationException("Shader " + std::string(name) + " does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(_id);
}

} // namespace clawline::engine::gl
