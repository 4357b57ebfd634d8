/*
 * Draws the scene into an offscreen frame and then stretches that frame's colour over the screen
 * with one triangle. Begin remembers the framebuffer bound at that moment and redirects drawing;
 * Present goes back to it, so each frame needs Begin, the scene's draws, then Present. The
 * attachments outlive the frame and are remade only when the size differs.
 */
#include "engine/render/gl/ScaledScene.hpp"

namespace clawline::engine::gl {
namespace {

// One triangle covers the screen: vertices 0, 1, 2 land at (-1,-1), (3,-1), (-1,3), and after
// clipping vAt runs from 0 to 1 across the visible part.
const char* const StretchVertex = R"(
out vec2 vAt;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(corner, 0.0, 1.0);
    vAt = corner * 0.5 + 0.5;
}
)";

const char* const StretchFragment = R"(
in vec2 vAt;
uniform sampler2D uScene;
out vec4 fragColour;
void main() {
    fragColour = vec4(texture(uScene, vAt).rgb, 1.0);
}
)";

} // namespace

// _stretch is declared before _sceneUniform, so the program exists when its uniform is looked up.
ScaledScene::ScaledScene()
    : _stretch("scene stretch", StretchVertex, StretchFragment), _sceneUniform(_stretch.Uniform("uScene")) {
    glGenVertexArrays(1, &_array);
}

ScaledScene::~ScaledScene() {
    Release();
    glDeleteVertexArrays(1, &_array);
}

// GL ignores the name 0 in deletes, so this may run before the first Begin or twice in a row.
void ScaledScene::Release() noexcept {
    glDeleteFramebuffers(1, &_frame);
    glDeleteTextures(1, &_colour);
    glDeleteRenderbuffers(1, &_depth);
    _frame = _colour = _depth = 0;
    _size = glm::ivec2(0);
}

void ScaledScene::Begin(glm::ivec2 size) {
    // Must be read before anything below binds _frame, or Present would draw into the offscreen
    // frame.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_screenFrame);
    if (size != _size) {
        Release();
        _size = size;
        glGenTextures(1, &_colour);
        glBindTexture(GL_TEXTURE_2D, _colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glGenFramebuffers(1, &_frame);
        glBindFramebuffer(GL_FRAMEBUFFER, _frame);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _frame);
    glViewport(0, 0, size.x, size.y);
}

void ScaledScene::Present(glm::ivec2 screen) const {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_screenFrame));
    glViewport(0, 0, screen.x, screen.y);
    // Both stay disabled afterwards, so later passes that need depth testing or blending must
    // enable them again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    _stretch.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _colour);
    glUniform1i(_sceneUniform, 0);
    // Holds no attributes, since the corners come from gl_VertexID, but a core profile will not
    // draw without a bound vertex array.
    glBindVertexArray(_array);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

} // namespace clawline::engine::gl
