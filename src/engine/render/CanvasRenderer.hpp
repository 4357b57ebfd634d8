#pragma once
// Draws the canvas UI over the scene: every root canvas in sort order, its tree in hierarchy order (a later
// sibling on top), skipping inactive objects and disabled graphics, with the canvas groups' alpha. Images
// are shapes (rectangles, rounded rectangles, circles) or named icons, cut by their fill amount; labels are
// set in the UI font. Masks show their children only inside their shape, inverse masks only outside it (the
// cut-out of the scene transition), through the stencil. UI particle bursts draw in their emitter's place in
// the tree: each live particle a turned quad of its icon, or a dot or slip of paper in its colour. The whole
// UI goes up in one vertex buffer and draws in one call per run between mask changes.
#include "engine/canvas/UiParticleEmitter.hpp"
#include "engine/render/CanvasBatch.hpp"
#include "engine/render/CanvasTextLayout.hpp"
#include "engine/render/Renderer.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace clawline::engine {

class Canvas;
class GameObject;
class Image;
class RectTransform;
class Transform;

// What the last frame of the canvas drew.
struct CanvasStats {
    int draws = 0; // draw calls, stencil passes included
    int quads = 0;
};

class CanvasRenderer final : public RenderOverlay {
public:
    // Builds the shader and buffers and bakes the UI font (Comfortaa, else DejaVu Sans); a GL context must be
    // current. Without any font file the labels are not drawn (logged once).
    CanvasRenderer();
    // The same with the font looked for in these files, in order.
    explicit CanvasRenderer(std::span<const std::filesystem::path> fontFiles);
    ~CanvasRenderer() override;

    // Draws the root canvases into the frame.
    void Draw(glm::ivec2 targetSize) override;
    // What the last frame drew.
    const CanvasStats& Stats() const noexcept { return _stats; }
    // True when a font was found and labels are drawn.
    bool DrawsText() const noexcept;
    // The font file the labels are drawn in (empty when none was found).
    const std::filesystem::path& FontFile() const noexcept;

    // The icon drawn for a sprite name, or empty for names that are not icons ("coin", "star", "lock",
    // "play", "gear", "check", "cross", "home").
    static std::optional<gl::shaders::CanvasKind> IconFor(std::string_view sprite);

private:
    struct Gpu;
    // What an object does to the drawing of its children: nothing, draw only inside it, or only outside it.
    enum class Clip : std::uint8_t { None, Mask, Hole };

    void AddTree(Transform& node, float alpha, int depth);
    static Clip ClipOf(const GameObject& object);
    // The object's own image, text and particles, under the groups' alpha.
    void AddGraphics(const GameObject& object, const RectTransform* rect, const glm::mat4& toScreen,
                     float alpha, Clip clip);
    // The stencil passes around the children of a clipping object; `rect` is set whenever `clip` is.
    void OpenClip(Clip clip, const RectTransform* rect, const glm::mat4& toScreen, int depth);
    void CloseClip(Clip clip, const RectTransform* rect, const glm::mat4& toScreen, int depth);
    void AddImage(const Image& image, const RectTransform& rect, const glm::mat4& toScreen, float alpha);
    // Adds the live particles of a burst, each a turned quad, faded by the groups above.
    void AddParticles(const UiParticleEmitter& emitter, const glm::mat4& toScreen, float alpha);
    // Adds the shape that a mask on the object cuts, as a stencil pass.
    void AddMaskShape(const RectTransform& rect, const glm::mat4& toScreen);
    void Submit(glm::ivec2 targetSize);

    std::unique_ptr<Gpu> _gpu;
    CanvasBatch _batch;
    CanvasTextLayout _text;
    std::vector<Canvas*> _canvases;
    std::vector<UiParticle> _particles;
    glm::vec2 _targetSize{0.f};
    CanvasStats _stats;
};

} // namespace clawline::engine
