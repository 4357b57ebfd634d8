#pragma once
// A headless engine with a 1000 x 2000 screen and helpers that build UI trees.
#include "engine/EngineFixture.hpp"
#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"

#include <string>

namespace clawline::engine {

class CanvasFixture : public EngineFixture {
protected:
    CanvasFixture() { engine.GetInput().SetScreenSize({1000, 2000}); }

    Canvas& MakeCanvas(const std::string& name, int sortOrder = 0) {
        RectTransform& rect = RectTransform::Create(name);
        Canvas& canvas = rect.gameObject().AddComponent<Canvas>();
        canvas.SetSortOrder(sortOrder);
        return canvas;
    }
    static RectTransform& Root(Canvas& canvas) { return *canvas.gameObject().GetComponent<RectTransform>(); }

    // A box of that size whose centre sits `offset` from its parent's centre.
    static RectTransform& Box(const std::string& name, RectTransform& parent, glm::vec2 offset,
                              glm::vec2 size) {
        RectTransform& rect = RectTransform::Create(name, &parent);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(offset);
        return rect;
    }
    // A box with an image that pointers can hit.
    static RectTransform& Panel(const std::string& name, RectTransform& parent, glm::vec2 offset,
                                glm::vec2 size) {
        RectTransform& rect = Box(name, parent, offset, size);
        rect.gameObject().AddComponent<Image>();
        return rect;
    }
    static constexpr glm::vec2 ScreenCenter{500.f, 1000.f};
};

} // namespace clawline::engine
