#pragma once
// Finds the UI graphics under a screen point, the top one first. Drawing order decides what is on top:
// canvases by sort order, then within a canvas children above their parent and later siblings above earlier
// ones. Only active objects on the asked layers count, only graphics that are raycast targets, only where
// no canvas group above stops blocking raycasts, and only inside every mask above (outside every inverse
// mask's hole).
#include "engine/canvas/Rectangle.hpp"

#include <glm/glm.hpp>

#include <cstdint>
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

private:
    struct Walk {
        glm::vec2 point;
        std::uint32_t layerMask;
        Canvas* canvas;
        std::vector<UiHit>* out;
    };
    // What a node hands its children on the walk: its rect (empty without a rect transform) and its world
    // matrix, so that no rect is laid out or multiplied out from the canvas down again.
    struct Above {
        Rectangle rect;
        glm::mat4 toWorld;
    };
    void Visit(Transform& node, bool blocks, const Walk& walk, const Above& above);

    std::vector<Canvas*> _canvases; // reused between queries
};

} // namespace clawline::engine
