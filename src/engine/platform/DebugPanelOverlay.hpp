#pragma once
// Draws the debug panel (the engine's DebugPanel module) with Dear ImGui over everything else, while it is
// open: the readouts, the sliders and one button per action under its category. The panel's window claims
// its screen area in the input, so a tap on the panel never reaches the game. Dear ImGui is fed from our own
// input (the pointer that went down on the panel) rather than from SDL events, so the same overlay runs in
// a window, offscreen and on a phone.
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

struct ImGuiContext;

namespace clawline::engine {

class DebugPanel;
class ImGuiGlRenderer;
class World;

class DebugPanelOverlay final : public RenderOverlay {
public:
    // Makes the Dear ImGui context and its GL drawing; a GL context must be current. Nothing is written to
    // disk (no window layout file).
    DebugPanelOverlay();
    ~DebugPanelOverlay() override;

    // Draws the open panel and claims its area; with the panel closed (or no panel module) it draws nothing.
    void Draw(glm::ivec2 targetSize) override;

    // The panel's window as drawn last, in screen pixels from the bottom left (empty while closed).
    const std::optional<ScreenArea>& PanelArea() const noexcept { return _panelArea; }
    // Where the button of an action (by category and action position) was drawn last, if it was.
    std::optional<ScreenArea> ButtonArea(std::size_t category, std::size_t action) const;

private:
    void FeedInput(const World& world, glm::ivec2 targetSize);
    void ScaleFor(glm::ivec2 targetSize);
    void BuildWindow(DebugPanel& panel, glm::ivec2 targetSize);

    ImGuiContext* _context = nullptr;
    std::unique_ptr<ImGuiGlRenderer> _renderer;
    std::optional<ScreenArea> _panelArea;
    struct DrawnButton {
        std::size_t category;
        std::size_t action;
        ScreenArea area;
    };
    std::vector<DrawnButton> _buttons; // refilled each frame; keeps its storage
    float _scale = 0.f;
    bool _laidOut = false;
    bool _lastHeld = false; // the panel's pointer was held when last drawn
};

} // namespace clawline::engine
