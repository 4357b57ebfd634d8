#pragma once
// The root of a UI tree drawn over the screen. A root canvas (one with no canvas above it) fills the screen:
// it places its object at the screen centre, scaled by the canvas scale factor, so that its children's world
// space is screen pixels. Canvases with a higher sort order are drawn later, on top; equal sort orders draw
// in creation order. A canvas nested in another is drawn as part of its root's tree.
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace clawline::engine {

class RectTransform;

class Canvas final : public Component {
public:
    Canvas();
    ~Canvas() override;

    int SortOrder() const noexcept { return _sortOrder; }
    void SetSortOrder(int order) noexcept { _sortOrder = order; }
    // True when no canvas sits above this one.
    bool IsRootCanvas() const;
    // Screen pixels per canvas unit: from a CanvasScaler on this object, else 1.
    float ScaleFactor() const;
    // The size of the canvas in canvas units (the screen size over the scale factor).
    glm::vec2 Size() const;

    // The live root canvases of the loaded scenes in drawing order, the bottom one first.
    static void RootCanvasesInDrawOrder(std::vector<Canvas*>& out);
    // Brings every Transform of the tree up to date with the rect transform layout: the branches marked
    // since the last time, or the whole tree when the screen or the scale changed.
    void RefreshLayout();

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    friend class RectTransform;
    // Puts the canvas object at the screen centre with the scale factor as its scale.
    void PlaceOnScreen();

    int _sortOrder = 0;
    bool _laidOut = false; // the whole tree was laid out for the screen size and scale below
    glm::vec2 _laidOutScreen{0.f};
    float _laidOutScale = 0.f;
};

} // namespace clawline::engine
