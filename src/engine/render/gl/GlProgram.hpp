#pragma once
// A linked GL shader program built from sources written in the part of GLSL that OpenGL 3.3 core and
// OpenGL ES 3.0 share; only the version line put in front differs between the two.
#include "engine/render/gl/Gl.hpp"

#include <string>
#include <string_view>

namespace clawline::engine::gl {

class GlProgram {
public:
    // Compiles and links; throws InvalidOperationException with the driver's log when that fails.
    GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Makes the program current.
    void Use() const { glUseProgram(_id); }
    // The location of a uniform (-1 when the driver optimised it away). Asks the driver by name: look
    // each up once, when the program is built, not every frame.
    GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

    // The version line (and default precision on GLES) the sources are compiled with.
    static std::string Header();

private:
    GLuint _id = 0;
};

} // namespace clawline::engine::gl
