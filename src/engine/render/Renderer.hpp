#pragma once
// Draws the loaded scenes through the main camera each frame, into the current GL context's framebuffer:
// the sky gradient, mesh renderers in a soft toon light (instanced, one draw per distinct mesh; pieces out of
// view left out, round pieces small on screen coarser), the ink outline of outlined renderers, blob shadows
// on the flat pieces under the others, line ribbons and billboard particles, then the overlays (the canvas UI
// draws there). With dynamic resolution the scene may be drawn at fewer pixels and stretched over the screen;
// the overlays always draw at the screen's own.
#include "engine/core/EngineModule.hpp"
#include "engine/render/RenderImage.hpp"
#include "engine/render/RenderScale.hpp"

#include <glm/glm.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace clawline::engine {

struct DirectionalLight {
    glm::vec3 towardLight = glm::normalize(glm::vec3(-0.45f, 0.85f, -0.4f)); // world direction to the light
    glm::vec3 colour{0.52f, 0.5f, 0.46f};
    glm::vec3 skyAmbient{0.66f, 0.68f, 0.76f};   // ambient on faces turned up
    glm::vec3 groundAmbient{0.5f, 0.46f, 0.46f}; // ambient on faces turned down
};

// Something drawn over the scene each frame (the canvas UI), in the order added.
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    // Draws into the frame of `targetSize` pixels; the GL state is the renderer's (depth test off, blending
    // on).
    virtual void Draw(glm::ivec2 targetSize) = 0;
};

// What the last frame drew.
struct RenderStats {
    int meshDraws = 0; // instanced draw calls of the lit pass
    int instances = 0; // mesh renderers drawn
    int outlined = 0;  // of which outlined
    int outlineDraws = 0;
    long long triangles = 0; // of the mesh draws, outlines included (what the vertex stage works through)
    int shadows = 0;
    int particles = 0;
    int lineSegments = 0;
};

// The work the renderer saves; both on by default. The benchmark turns them off to draw the full-cost frame
// beside the saving one.
struct RenderOptions {
    bool cull = true;          // leave out pieces the camera cannot see
    bool levelOfDetail = true; // round pieces small on screen get fewer segments, their outline fewer still
    // Draw the 3D scene at fewer pixels when frames run over (RenderScale). Off by default: a headless run's
    // pictures must not depend on how fast the machine drew them; a window or a browser turns it on.
    bool dynamicResolution = false;
};

class Renderer final : public EngineModule {
public:
    // Builds the shaders and buffers; a GL 3.3 core (or GLES 3.0) context must be current.
    Renderer();
    ~Renderer() override;

    // The engine's render step: draws the frame, unless frames are set aside (see SetDrawsFrames).
    void Render() override;
    // Draws the frame now.
    void Draw();
    // A run that keeps only its last picture (a headless screenshot) sets the engine's frames aside and
    // draws once at the end: nothing is queued for the GPU that nobody sees.
    void SetDrawsFrames(bool draws) noexcept { _drawsFrames = draws; }

    const DirectionalLight& Light() const noexcept { return _light; }
    // Replaces the one directional light and the ambient.
    void SetLight(const DirectionalLight& light) noexcept { _light = light; }
    // The outline's width in pixels on a 1280-pixel-high screen (it scales with the screen).
    float OutlineWidth() const noexcept { return _outlineWidth; }
    void SetOutlineWidth(float pixels) noexcept { _outlineWidth = pixels; }
    const RenderOptions& Options() const noexcept { return _options; }
    void SetOptions(const RenderOptions& options) noexcept { _options = options; }
    // Adds something to draw over the scene.
    void AddOverlay(std::unique_ptr<RenderOverlay> overlay);

    // Reads back the frame drawn last (call before the window presents it).
    RenderImage ReadPixels() const;
    // Waits until the GPU has finished the frame (benchmarks measure whole frames).
    void Finish() const;
    const RenderStats& Stats() const noexcept { return _stats; }
    // The 3D scene's share of the screen's pixels per axis, 1 unless dynamic resolution has lowered it.
    float SceneScale() const noexcept { return _options.dynamicResolution ? _scale.Scale() : 1.f; }
    // The scene's share the last frame was drawn at (in the browser the drawing buffer alone gives way).
    float DrawnSceneScale() const noexcept { return _drawnSceneScale; }
    // Dynamic resolution's state: its target frame rate and the frames it has judged.
    RenderScale& DynamicScale() noexcept { return _scale; }

private:
    void TimeFrame();
    void DrawScene();

    struct State;
    std::unique_ptr<State> _state;
    DirectionalLight _light;
    float _outlineWidth = 3.f;
    RenderOptions _options;
    bool _drawsFrames = true;
    std::vector<std::unique_ptr<RenderOverlay>> _overlays;
    RenderStats _stats;
    RenderScale _scale;
    float _drawnSceneScale = 1.f;
    std::optional<std::chrono::steady_clock::time_point> _lastFrame;
};

} // namespace clawline::engine
