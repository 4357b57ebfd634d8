#pragma once
// The frame the 3D scene is drawn into when it is drawn at less than the screen's resolution, and the pass
// that stretches it over the screen (filtered, so a lowered scale softens rather than steps).
#include "engine/render/gl/GlProgram.hpp"

#include <glm/glm.hpp>

namespace clawline::engine::gl {

class ScaledScene {
public:
    ScaledScene();
    ~ScaledScene();
    ScaledScene(const ScaledScene&) = delete;
    ScaledScene& operator=(const ScaledScene&) = delete;

    // Binds a frame of `size` pixels (colour, depth and stencil) to draw the scene in; made or remade as the
    // size changes.
    void Begin(glm::ivec2 size);
    // Binds the screen's framebuffer (the one bound before Begin) again and draws the scene over all of its
    // `screen` pixels.
    void Present(glm::ivec2 screen) const;

private:
    void Release() noexcept;

    GlProgram _stretch;
    GLint _sceneUniform = -1;
    GLuint _array = 0;
    GLuint _frame = 0;
    GLuint _colour = 0;
    GLuint _depth = 0;
    GLint _screenFrame = 0;
    glm::ivec2 _size{0};
};

} // namespace clawline::engine::gl
