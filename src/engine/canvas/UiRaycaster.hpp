#pragma once
// Finds the UI graphics under a screen point, the top one first. Drawing order decides what is on top:
// canvases by sort order, then within a canvas children above their parent and later siblings above earlier
// ones. Only active objects on the asked layers count, only graphics that are raycast targets, only where
// no canvas group above stops blocking raycasts, and only inside every mask above (outside every inverse
// mask's hole).
#include "engine/canvas/Rectangle.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace clawline::engine {

class Canvas;
class GameObject;
class Graphic;
class Transform;

// One graphic under the point. The pointers are for use in the frame of the query only.
struct UiHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class UiRaycaster {
public:
    static constexpr std::uint32_t UiLayerMask = 1u << 5;

    // Fills `out` with the graphics under the screen point, top first (`out` is cleared first).
    void RaycastAll(glm::vec2 screenPoint, std::vector<UiHit>& out, std::uint32_t layerMask = UiLayerMask);
    // Which of up to 64 screen points have a graphic under them (bit i for points[i]), in one walk of the
    // UI: what a caller asking about many points at once (every toy on the belt) wants.
    std::uint64_t Covered(std::span<const glm::vec2> points, std::uint32_t layerMask = UiLayerMask);
    static constexpr std::size_t MostPointsCovered = 64;

private:
    struct Walk {
        std::span<const glm::vec2> points;
        std::uint32_t layerMask;
        Canvas* canvas;
        std::vector<UiHit>* out; // the graphics under the one point, or null when only the bits are wanted
        std::uint64_t* covered;  // bit i: a graphic is under points[i]
    };
    void WalkCanvases(const Walk& walk);
    // What a node hands its children on the walk: its rect (empty without a rect transform) and its world
    // matrix, so that no rect is laid out or multiplied out from the canvas down again.
    struct Above {
        Rectangle rect;
        glm::mat4 toWorld;
    };
    // `reach`: bit i while points[i] is inside every mask above.
    void Visit(Transform& node, bool blocks, const Walk& walk, const Above& above, std::uint64_t reach);

    std::vector<Canvas*> _canvases; // reused between queries
};

} // namespace clawline::engine
