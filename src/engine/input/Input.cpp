#include "engine/input/Input.hpp"

#include <algorithm>

namespace clawline::engine {

void Input::Report(int id, glm::vec2 position, bool pressed) {
    _reports.push_back({id, position, pressed});
}

const Pointer* Input::Find(int id) const {
    auto it = std::find_if(_pointers.begin(), _pointers.end(), [id](const Pointer& p) { return p.id == id; });
    return it == _pointers.end() ? nullptr : &*it;
}

void Input::BeginFrame() {
    std::erase_if(_pointers, [](const Pointer& p) { return p.wentUp; });
    for (Pointer& pointer : _pointers) {
        pointer.wentDown = false;
        pointer.delta = {0.f, 0.f};
    }
    std::vector<int> changed; // a pointer changes its pressed state at most once per frame
    while (!_reports.empty()) {
        const Report_ report = _reports.front();
        auto it = std::find_if(_pointers.begin(), _pointers.end(),
                               [&](const Pointer& p) { return p.id == report.id; });
        const bool wasPressed = it != _pointers.end() && it->held;
        if (wasPressed != report.pressed) {
            if (std::find(changed.begin(), changed.end(), report.id) != changed.end()) {
                break;
            }
            changed.push_back(report.id);
        }
        _reports.pop_front();
        if (it == _pointers.end()) {
            if (!report.pressed) {
                continue; // hovering without a press is not a pointer of the game
            }
            _pointers.push_back({report.id, report.position, {0.f, 0.f}, true, true, false});
            continue;
        }
        it->delta += report.position - it->position;
        it->position = report.position;
        if (wasPressed && !report.pressed) {
            it->held = false;
            it->wentUp = true;
        } else if (!wasPressed && report.pressed) {
            it->held = true;
            it->wentDown = true;
        }
    }
}

} // namespace clawline::engine
