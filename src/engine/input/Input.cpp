#include "engine/input/Input.hpp"

#include <algorithm>
#include <utility>

namespace clawline::engine {
namespace {

void StartFrame(std::vector<Pointer>& pointers) {
    // A lifted pointer stays listed for the frame that shows wentUp and goes here, so pressing the
    // same id again makes a new entry and tests the claimed area again.
    std::erase_if(pointers, [](const Pointer& p) { return p.wentUp; });
    for (Pointer& pointer : pointers) {
        pointer.wentDown = false;
        pointer.delta = {0.f, 0.f};
    }
}

Pointer* FindIn(std::vector<Pointer>& pointers, int id) {
    auto it = std::find_if(pointers.begin(), pointers.end(), [id](const Pointer& p) { return p.id == id; });
    return it == pointers.end() ? nullptr : &*it;
}

} // namespace

void Input::Report(int id, glm::vec2 position, bool pressed, std::uint64_t atStep) {
    _reports.push_back({id, position, pressed, atStep});
    if (_listener) {
        _listener({InputReport::Kind::Pointer, id, position, pressed, Key::F1, {}, atStep, {}});
    }
}

void Input::ReportKeyPress(Key key) {
    _keyPresses |= KeyBit(key);
    if (_listener) {
        _listener({InputReport::Kind::Key, 0, {}, false, key, {}, 0, {}});
    }
}

void Input::ReportFingersTouching(int count) {
    if (_listener && std::max(count, 0) != _fingersNow) {
        _listener({InputReport::Kind::Fingers, count, {}, false, Key::F1, {}, 0, {}});
    }
    _fingersNow = std::max(count, 0);
    _fingersPeak = std::max(_fingersPeak, _fingersNow);
}

const Pointer* Input::Find(int id) const {
    auto it = std::find_if(_pointers.begin(), _pointers.end(), [id](const Pointer& p) { return p.id == id; });
    return it == _pointers.end() ? nullptr : &*it;
}

void Input::SetScreenSize(glm::ivec2 size) {
    if (_listener && size != _screenSize) {
        _listener({InputReport::Kind::Screen, 0, {}, false, Key::F1, size, 0, {}});
    }
    _screenSize = size;
}

void Input::SetClaimedArea(std::optional<ScreenArea> area) {
    if (_listener && area != _claimedArea) {
        _listener({InputReport::Kind::Claim, 0, {}, false, Key::F1, {}, 0, area});
    }
    _claimedArea = area;
}

Pointer* Input::FindOwned(int id) {
    Pointer* pointer = FindIn(_pointers, id);
    return pointer ? pointer : FindIn(_claimedPointers, id);
}

void Input::Apply(const Report_& report, Pointer* pointer) {
    if (!pointer) {
        if (!report.pressed) {
            return; // hovering without a press is not a pointer of the game
        }
        const bool claimed = _claimedArea && _claimedArea->Contains(report.position);
        (claimed ? _claimedPointers : _pointers)
            .push_back({report.id, report.position, {0.f, 0.f}, true, true, false});
        return;
    }
    const bool wasPressed = pointer->held;
    // Moves within a frame add up: x going 10, 14, 11 gives 4 - 3 = 1.
    pointer->delta += report.position - pointer->position;
    pointer->position = report.position;
    if (wasPressed && !report.pressed) {
        pointer->held = false;
        pointer->wentUp = true;
    } else if (!wasPressed && report.pressed) {
        pointer->held = true;
        pointer->wentDown = true;
    }
}

void Input::BeginFrame(std::uint64_t step) {
    StartFrame(_pointers);
    StartFrame(_claimedPointers);
    _keysWentDown = std::exchange(_keyPresses, 0u);
    _fingersTouching = std::exchange(_fingersPeak, _fingersNow);
    std::vector<int> changed; // a pointer changes its pressed state at most once per frame
    while (!_reports.empty()) {
        const Report_ report = _reports.front();
        if (report.atStep > step) {
            break; // a later step's, and the ones after it come later still
        }
        Pointer* pointer = FindOwned(report.id);
        const bool wasPressed = pointer && pointer->held;
        if (wasPressed != report.pressed) {
            if (std::find(changed.begin(), changed.end(), report.id) != changed.end()) {
                break;
            }
            changed.push_back(report.id);
        }
        _reports.pop_front();
        Apply(report, pointer);
    }
}

} // namespace clawline::engine
