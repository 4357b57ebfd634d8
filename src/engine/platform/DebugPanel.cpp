#include "engine/platform/DebugPanel.hpp"

#include "engine/input/Input.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

namespace clawline::engine {
namespace {

std::string WithDecimals(float value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

} // namespace

// The frame-rate readout captures `this`, so the panel must stay at one address for as long as its
// readouts are used.
DebugPanel::DebugPanel() {
    AddReadout("Frames per second", [this] { return WithDecimals(_framesPerSecond, 1); });
    AddReadout("Scene", [] {
        const Scene* scene = World::Current().Scenes().ActiveScene();
        return scene ? scene->Name() : std::string("(none)");
    });
    // The setter clamps as well, because Dear ImGui lets a typed value go past a slider's ends.
    AddSlider({"Time scale", 0.f, MaxTimeScale, [] { return Time::TimeScale(); },
               [](float scale) { Time::SetTimeScale(std::clamp(scale, 0.f, MaxTimeScale)); }});
}

void DebugPanel::AddAction(const std::string& category, const std::string& name, std::function<bool()> run) {
    auto found = std::find_if(_categories.begin(), _categories.end(),
                              [&](const DebugCategory& c) { return c.name == category; });
    if (found == _categories.end()) {
        found = _categories.insert(_categories.end(), DebugCategory{category, {}});
    }
    found->actions.push_back({name, std::move(run)});
}

void DebugPanel::AddReadout(const std::string& label, std::function<std::string()> read) {
    _readouts.push_back({label, std::move(read)});
}

void DebugPanel::AddSlider(DebugSlider slider) {
    _sliders.push_back(std::move(slider));
}

std::string DebugPanel::Read(const std::string& label) const {
    for (const DebugReadout& readout : _readouts) {
        if (readout.label == label) {
            return readout.read();
        }
    }
    return {};
}

void DebugPanel::SetOpen(bool open) {
    _open = open;
    // The overlay sets no claim while the panel is closed, so the last one has to be dropped here
    // or it would go on holding its area.
    if (!open) {
        World::Current().GetInput().SetClaimedArea(std::nullopt);
    }
}

void DebugPanel::RequestAction(std::size_t category, std::size_t action) {
    if (category < _categories.size() && action < _categories[category].actions.size()) {
        _requested.push_back({Request::Kind::Action, category, action, 0.f});
    }
}

bool DebugPanel::RequestAction(const std::string& category, const std::string& name) {
    const auto found = Find(category, name);
    if (found) {
        RequestAction(found->first, found->second);
    }
    return found.has_value();
}

void DebugPanel::RequestSlider(std::size_t slider, float value) {
    if (slider < _sliders.size()) {
        _requested.push_back({Request::Kind::Slider, slider, 0, value});
    }
}

void DebugPanel::RunRequestedActions() {
    // An action may ask for more; those wait for the next call.
    const std::vector<Request> requested = std::exchange(_requested, {});
    for (const Request& request : requested) {
        if (request.kind == Request::Kind::Action) {
            RunAction(request.first, request.second);
        } else {
            SetSlider(request.first, request.value);
        }
    }
}

std::optional<std::pair<std::size_t, std::size_t>> DebugPanel::Find(const std::string& category,
                                                                    const std::string& name) const {
    for (std::size_t c = 0; c < _categories.size(); ++c) {
        const std::vector<DebugAction>& actions = _categories[c].actions;
        for (std::size_t a = 0; a < actions.size(); ++a) {
            if (_categories[c].name == category && actions[a].name == name) {
                return std::pair{c, a};
            }
        }
    }
    return std::nullopt;
}

bool DebugPanel::Has(const std::string& category, const std::string& name) const {
    return Find(category, name).has_value();
}

bool DebugPanel::Run(const std::string& category, const std::string& name) {
    const auto found = Find(category, name);
    return found && RunAction(found->first, found->second);
}

bool DebugPanel::Set(const std::string& label, float value) {
    for (std::size_t s = 0; s < _sliders.size(); ++s) {
        if (_sliders[s].label == label) {
            SetSlider(s, value);
            return true;
        }
    }
    return false;
}

bool DebugPanel::RunAction(std::size_t category, std::size_t action) {
    // Copied: a listener or the action itself may add entries.
    const DebugAction run = _categories[category].actions[action];
    Used.Raise({DebugPanelUse::Kind::Action, _categories[category].name, run.name, 0.f});
    return run.run();
}

void DebugPanel::SetSlider(std::size_t slider, float value) {
    const DebugSlider set = _sliders[slider];
    Used.Raise({DebugPanelUse::Kind::Slider, {}, set.label, value});
    set.set(value);
}

void DebugPanel::Update() {
    const World& world = World::Current();
    const Input& input = world.GetInput();
    const float seconds = world.GetClock().unscaledDeltaTime;
    if (_toggle.Update({input.KeyWentDown(Key::F1), input.KeyWentDown(Key::Backquote),
                        input.FingersTouching(), seconds})) {
        SetOpen(!_open);
    }
}

void DebugPanel::Render() {
    CountFrame(World::Current().GetClock().frameTime);
}

void DebugPanel::CountFrame(float seconds) {
    ++_windowFrames;
    _windowSeconds += seconds;
    if (_windowSeconds >= FrameRateWindowSeconds) {
        // Divides by the time summed, which can overrun the window: 12 frames in 0.6 s give 20,
        // not 24.
        _framesPerSecond = static_cast<float>(_windowFrames) / _windowSeconds;
        _windowFrames = 0;
        _windowSeconds = 0.f;
    }
}

} // namespace clawline::engine
