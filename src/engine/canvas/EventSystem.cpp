/*
 * Turns the pointer state of each frame into button events and answers which UI lies under a
 * point. Update first drops presses whose pointer is gone, then handles each pointer's down before
 * its up. A press links a pointer id to a button from down to up, and that link decides who gets
 * PointerUp and perhaps Clicked. The hit list is scratch space that IsPointerOverUi and
 * TopButtonAt both overwrite.
 */
#include "engine/canvas/EventSystem.hpp"

#include "engine/canvas/Button.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>

namespace clawline::engine {

EventSystem* EventSystem::Find() {
    return World::Exists() ? World::Current().Modules().Find<EventSystem>() : nullptr;
}

std::vector<UiHit> EventSystem::UiRaycastAll(glm::vec2 screenPoint) {
    std::vector<UiHit> hits;
    _raycaster.RaycastAll(screenPoint, hits);
    return hits;
}

void EventSystem::UiRaycastAll(glm::vec2 screenPoint, std::vector<UiHit>& out) {
    _raycaster.RaycastAll(screenPoint, out);
}

void EventSystem::UiCovered(std::span<const glm::vec2> screenPoints, std::vector<bool>& covered) {
    covered.assign(screenPoints.size(), false);
    for (std::size_t first = 0; first < screenPoints.size(); first += UiRaycaster::MostPointsCovered) {
        const std::span<const glm::vec2> batch = screenPoints.subspan(first);
        const std::uint64_t bits = _raycaster.Covered(batch);
        // Bit i of a batch's mask answers for point first + i. The last batch may hold fewer
        // points than the mask has room for, hence the smaller of the two counts.
        for (std::size_t i = 0; i < std::min(batch.size(), UiRaycaster::MostPointsCovered); ++i) {
            covered[first + i] = ((bits >> i) & 1u) != 0;
        }
    }
}

bool EventSystem::IsPointerOverUi(int pointerId) {
    const Pointer* pointer = World::Current().GetInput().Find(pointerId);
    if (!pointer) {
        return false;
    }
    _raycaster.RaycastAll(pointer->position, _hits);
    return !_hits.empty();
}

Button* EventSystem::PressedButton(int pointerId) const {
    for (const Press& press : _presses) {
        if (press.pointerId == pointerId) {
            return press.button.Get();
        }
    }
    return nullptr;
}

Button* EventSystem::TopButtonAt(glm::vec2 screenPoint) {
    _raycaster.RaycastAll(screenPoint, _hits);
    if (_hits.empty()) {
        return nullptr;
    }
    // Only the front hit counts, so a graphic without a button above it in the tree blocks any
    // button behind. Climbing lets a hit on a label inside a button find that button.
    // Interactability is left to the callers, so a locked button still shields what it covers.
    for (Transform* at = &_hits.front().gameObject->GetTransform(); at; at = at->Parent()) {
        if (Button* button = at->gameObject().GetComponent<Button>();
            button && button->IsActiveAndEnabled()) {
            return button;
        }
    }
    return nullptr;
}

void EventSystem::PointerWentDown(const Pointer& pointer) {
    Button* button = TopButtonAt(pointer.position);
    if (!button || !button->IsInteractable()) {
        return;
    }
    // Stored before the event, so that listeners already see the button through PressedButton.
    _presses.push_back({pointer.id, Ref<Button>(button)});
    button->PointerDown.Raise(pointer);
}

void EventSystem::PointerWentUp(const Pointer& pointer) {
    auto press = std::find_if(_presses.begin(), _presses.end(),
                              [&](const Press& p) { return p.pointerId == pointer.id; });
    if (press == _presses.end()) {
        return;
    }
    // Copied because erasing invalidates the entry, and erased first so that listeners no longer
    // find the press.
    const Ref<Button> pressed = press->button;
    _presses.erase(press);
    if (Button* button = pressed.Get(); button && !button->IsDestroyPending()) {
        button->PointerUp.Raise(pointer);
    }
    // The press-up listeners may have locked, hidden or destroyed the button; ask again.
    Button* button = pressed.Get();
    // Lifting elsewhere, or under another button that now lies on top, gives PointerUp without
    // Clicked.
    if (button && button->IsInteractable() && TopButtonAt(pointer.position) == button) {
        button->Clicked.Raise();
    }
}

void EventSystem::Update() {
    const Input& input = World::Current().GetInput();
    // A pointer that vanished without lifting (the back end lost it) leaves no press behind.
    std::erase_if(_presses, [&](const Press& press) { return !input.Find(press.pointerId); });
    const std::vector<Pointer>& pointers = input.Pointers();
    for (std::size_t i = 0; i < pointers.size(); ++i) {
        // A copy, so that a listener changing the pointer list cannot leave the handlers with a
        // dangling reference.
        const Pointer pointer = pointers[i];
        if (pointer.wentDown) {
            PointerWentDown(pointer);
        }
        // Not an else: a tap that goes down and up within one frame still presses and clicks.
        if (pointer.wentUp) {
            PointerWentUp(pointer);
        }
    }
}

} // namespace clawline::engine
