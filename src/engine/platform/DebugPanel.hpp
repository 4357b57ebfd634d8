#pragma once
// The debug options panel's contents and state: actions by category (buttons), readouts (a label and its
// current text) and sliders, whether the panel is open, and the actions asked for. It lists the frames per
// second, the time scale (a slider) and the active scene itself; the game adds its own entries. Closed at
// start; F1, the back-quote key or a three-finger tap opens and closes it. Clicked actions wait for the
// front end to run them between two frames, where the QA harness runs its debug steps too, so an action
// that quits ends the run before another frame can touch the game; slider moves wait for the same point, so
// that a replay can put each one before the very step it came before. Drawing is DebugPanelOverlay's.
#include "engine/core/EngineModule.hpp"
#include "engine/core/Event.hpp"
#include "engine/platform/DebugPanelToggle.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace clawline::engine {

struct DebugAction {
    std::string name;
    std::function<bool()> run; // false when it had nothing to act on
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

// One use of the panel as it is carried out, for a replay's recorder: an action run, or a slider set.
struct DebugPanelUse {
    enum class Kind : std::uint8_t { Action, Slider };
    Kind kind = Kind::Action;
    std::string category; // the action's
    std::string name;     // the action's, or the slider's label
    float value = 0.f;    // the slider's new value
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
    void AddAction(const std::string& category, const std::string& name, std::function<bool()> run);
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
    // Asks for the slider (by position) to be set to `value`; unknown positions are ignored.
    void RequestSlider(std::size_t slider, float value);
    // Runs the actions and sets the sliders asked for since the last call, in the order asked (the front end
    // calls this between frames).
    void RunRequestedActions();
    // Forgets what was asked for since the last call (a watched replay carries out its own).
    void DropRequests() noexcept { _requested.clear(); }
    // Runs the action of that category and name now (between frames); false when there is none or it had
    // nothing to act on.
    bool Run(const std::string& category, const std::string& name);
    // True when the panel has an action of that category and name.
    bool Has(const std::string& category, const std::string& name) const;
    // Sets the slider of that label now (between frames); false when there is none.
    bool Set(const std::string& label, float value);

    // Raised as each action runs and each slider is set, before it acts.
    Event<const DebugPanelUse&> Used;

    // Frames per second of real time over the last counting window (0 until the first window is over).
    float FramesPerSecond() const noexcept { return _framesPerSecond; }

    // Opens or closes on the step's keys and fingers.
    void Update() override;
    // Counts the frames drawn, which the display paces, not the steps.
    void Render() override;

private:
    // An action (category, action) or a slider (slider, value) asked for.
    struct Request {
        enum class Kind : std::uint8_t { Action, Slider };
        Kind kind;
        std::size_t first;
        std::size_t second;
        float value;
    };

    void CountFrame(float seconds);
    std::optional<std::pair<std::size_t, std::size_t>> Find(const std::string& category,
                                                            const std::string& name) const;
    bool RunAction(std::size_t category, std::size_t action);
    void SetSlider(std::size_t slider, float value);

    std::vector<DebugCategory> _categories;
    std::vector<DebugReadout> _readouts;
    std::vector<DebugSlider> _sliders;
    std::vector<Request> _requested;
    DebugPanelToggle _toggle;
    bool _open = false;
    int _windowFrames = 0;
    float _windowSeconds = 0.f;
    float _framesPerSecond = 0.f;
};

} // namespace clawline::engine
