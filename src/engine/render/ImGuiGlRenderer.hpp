#pragma once
// Draws Dear ImGui's draw lists through our GL loader, in the GL subset that OpenGL 3.3 core and OpenGL ES
// 3.0 share like every other shader of ours. Dear ImGui's packaged OpenGL back end loads GL by itself
// (through GLX), which neither our EGL offscreen context nor a phone build would have.
#include <glm/glm.hpp>

#include <memory>

struct ImDrawData;

namespace clawline::engine {

class ImGuiGlRenderer {
public:
    // Builds the shader and buffers and uploads the current Dear ImGui context's font atlas; a GL context
    // must be current. Throws InvalidOperationException when the shader does not build.
    ImGuiGlRenderer();
    ~ImGuiGlRenderer();
    ImGuiGlRenderer(const ImGuiGlRenderer&) = delete;
    ImGuiGlRenderer& operator=(const ImGuiGlRenderer&) = delete;

    // Uploads the context's font atlas again (after its fonts were rebuilt), replacing the old texture.
    void UploadFonts();
    // Draws the lists into the frame of `targetSize` pixels, then leaves the GL state as the renderer's
    // overlays expect it (blending on, depth test off, faces culled, no scissor).
    void Draw(const ImDrawData& drawData, glm::ivec2 targetSize);

private:
    struct Gpu;
    std::unique_ptr<Gpu> _gpu;
};

} // namespace clawline::engine
