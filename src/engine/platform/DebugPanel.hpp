#pragma once
// The debug options panel's contents and state: actions by category (buttons), readouts (a label and its
// current text) and sliders, whether the panel is open, and the actions asked for. It lists the frames per
// second, the time scale (a slider) and the active scene itself; the game adds its own entries. Closed at
// start; F1, the back-quote key or a three-finger tap opens and closes it. Clicked actions wait for the
// front end to run them between two frames, where the QA harness runs its debug steps too, so an action
// that quits ends the run before another frame can touch the game. Drawing is DebugPanelOverlay's.
#include "engine/core/EngineModule.hpp"
#include "engine/platform/DebugPanelToggle.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace clawline::engine {

struct DebugAction {
    std::string name;
    std::function<void()> run;
};

struct DebugCategory {
    std::string name;
    std::vector<DebugAction> actions;
};

struct DebugReadout {
    std::string label;
    std::function<std::string()> read;
};

struct DebugSlider {
    std::string label;
    float min = 0.f;
    float max = 1.f;
    std::function<float()> get;
    std::function<void(float)> set;
};

class DebugPanel final : public EngineModule {
public:
    static constexpr float MaxTimeScale = 4.f;
    // How often the frames per second are counted anew.
    static constexpr float FrameRateWindowSeconds = 0.5f;

    // Lists the engine's own entries: the readouts "Frames per second" and "Scene", the slider "Time scale".
    DebugPanel();
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    // Adds an action button under the category (the category is made on first use, in order of use).
    void AddAction(const std::string& category, const std::string& name, std::function<void()> run);
    // Adds a line that shows the label and what `read` says at each frame.
    void AddReadout(const std::string& label, std::function<std::string()> read);
    // Adds a slider that edits a value between `min` and `max`.
    void AddSlider(DebugSlider slider);

    // The action buttons by category, in the order added.
    const std::vector<DebugCategory>& Categories() const noexcept { return _categories; }
    // The readout lines, in the order added.
    const std::vector<DebugReadout>& Readouts() const noexcept { return _readouts; }
    // The sliders, in the order added.
    const std::vector<DebugSlider>& Sliders() const noexcept { return _sliders; }
    // The readout of that label as it reads now, or empty when there is none.
    std::string Read(const std::string& label) const;

    // True while the panel is shown.
    bool IsOpen() const noexcept { return _open; }
    // Opens or closes the panel; closing gives the screen back to the game.
    void SetOpen(bool open);

    // Asks for an action of a category (by position) to run; unknown positions are ignored.
    void RequestAction(std::size_t category, std::size_t action);
    // Asks for the action of that category and name; false when there is none.
    bool RequestAction(const std::string& category, const std::string& name);
    // Runs the actions asked for since the last call, in the order asked (the front end calls this between
    // frames).
    void RunRequestedActions();

    // Frames per second of real time over the last counting window (0 until the first window is over).
    float FramesPerSecond() const noexcept { return _framesPerSecond; }

    // Opens or closes on the step's keys and fingers.
    void Update() override;
    // Counts the frames drawn, which the display paces, not the steps.
    void Render() override;

private:
    void CountFrame(float seconds);

    std::vector<DebugCategory> _categories;
    std::vector<DebugReadout> _readouts;
    std::vector<DebugSlider> _sliders;
    std::vector<std::pair<std::size_t, std::size_t>> _requested; // (category, action) positions
    DebugPanelToggle _toggle;
    bool _open = false;
    int _windowFrames = 0;
    float _windowSeconds = 0.f;
    float _framesPerSecond = 0.f;
};

} // namespace clawline::engine
