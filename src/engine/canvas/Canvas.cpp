/*
 * Keeps UI trees fitted to the screen and lists the root canvases for drawing. Waking places a
 * root at the screen centre, and each LateUpdate of a root refreshes its layout: the whole tree
 * when the screen size, the scale or an enable has made the last one stale, and the marked
 * branches in either case. Nested canvases skip both steps.
 */
#include "engine/canvas/Canvas.hpp"

#include "engine/canvas/CanvasScaler.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>

namespace clawline::engine {
namespace {

bool InLoadedScene(const GameObject& object) {
    const Scene* scene = object.GetScene();
    return scene && (scene->IsLoaded() || scene->IsPersistent());
}

} // namespace

Canvas::Canvas() = default;

Canvas::~Canvas() = default;

bool Canvas::IsRootCanvas() const {
    const Transform* parent = transform().Parent();
    // The search starts at the parent, because starting at this object would find this canvas
    // itself.
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    return scaler && scaler->Enabled() ? scaler->ScaleFactor() : 1.f;
}

glm::vec2 Canvas::Size() const {
    return glm::vec2(gameObject().GetWorld().GetInput().ScreenSize()) / ScaleFactor();
}

void Canvas::PlaceOnScreen() {
    const glm::vec2 screen(gameObject().GetWorld().GetInput().ScreenSize());
    const float scale = ScaleFactor();
    Transform& t = transform();
    // On a 1080 by 1920 screen the centre is (540, 960); z is kept as it was.
    t.SetLocalPosition({screen * 0.5f, t.LocalPosition().z});
    t.SetLocalScale({scale, scale, 1.f});
}

void Canvas::RootCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    if (!World::Exists()) {
        return;
    }
    // The running world's canvases come from its index of components by type, in creation order.
    for (Component* component : World::Current().ComponentsOfType<Canvas>()) {
        Canvas* canvas = component->As<Canvas>();
        if (!canvas->IsDestroyPending() && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas() &&
            InLoadedScene(canvas->gameObject())) {
            out.push_back(canvas);
        }
    }
    // Insertion sort: stable, allocation free, and there are only a handful of canvases.
    for (std::size_t i = 1; i < out.size(); ++i) {
        // The strict comparison leaves equal orders alone: 1, 0, 1 becomes 0, 1, 1 with the two 1s
        // still in creation order.
        for (std::size_t j = i; j > 0 && out[j - 1]->_sortOrder > out[j]->_sortOrder; --j) {
            std::swap(out[j - 1], out[j]);
        }
    }
}

// Hidden branches (closed frames, a menu's route while a level plays) are skipped: they are marked again
// when they are shown.
void Canvas::RefreshLayout() {
    const glm::vec2 screen(gameObject().GetWorld().GetInput().ScreenSize());
    const float scale = ScaleFactor();
    // The scale is compared too, because a changed scaler setting can alter it while the screen
    // stays the same.
    if (!_laidOut || screen != _laidOutScreen || scale != _laidOutScale) {
        _laidOut = true;
        _laidOutScreen = screen;
        _laidOutScale = scale;
        if (const RectTransform* rect = gameObject().GetComponent<RectTransform>()) {
            rect->SyncTransform();
        }
        RectTransform::LayOutBelow(transform());
    }
    RectTransform::LayOutMarked(*this);
}

void Canvas::Awake() {
    if (IsRootCanvas()) {
        PlaceOnScreen();
    }
}

void Canvas::OnEnable() {
    // Forces a full layout at the next refresh, even if the screen and scale are the same as
    // before.
    _laidOut = false;
}

void Canvas::LateUpdate() {
    if (IsRootCanvas()) {
        RefreshLayout();
    }
}

} // namespace clawline::engine
