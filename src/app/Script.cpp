/*
 * Plays a list of scripted steps against a running engine, acting as the player's fingers and as
 * the user of the debug panel. The whole list is read and checked in the constructor, so a
 * malformed step fails before anything is played. Update then walks the list with one cursor:
 * Ready tests the next step's conditions, and Act tries the step as a gesture through Touches,
 * then as a command to the input, the panel or the hooks. The helpers throw errors that say only
 * what was missing, and Update adds which step it was.
 */
#include "app/Script.hpp"

#include "app/Replay.hpp"
#include "app/Touches.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/DebugPanel.hpp"
#include "engine/resources/JsonText.hpp"
#include "game/content/DebugOptions.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/toychain/ClawBehaviour.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace clawline::app {
namespace {

using nlohmann::json;

// Gives null when no chain system exists or an index is past the end. A negative index is caught
// by the same comparison, since -1 cast to size_t becomes the largest value.
const game::ToyBehaviour* ToyAt(int chainIndex, int toyIndex) {
    const game::ZumaSystemManager* chains = game::ZumaSystemManager::Instance();
    if (!chains || static_cast<std::size_t>(chainIndex) >= chains->ToyChains().size()) {
        return nullptr;
    }
    const game::ToyList& toys = chains->ToyChains()[static_cast<std::size_t>(chainIndex)]->Toys();
    return static_cast<std::size_t>(toyIndex) < toys.size() ? toys[static_cast<std::size_t>(toyIndex)].Get()
                                                            : nullptr;
}

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts to unsigned char are needed because std::tolower is undefined for negative values other
// than EOF.
bool SameLetters(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The route button of a level: named after the number the player sees on it.
std::string LevelButtonName(int levelNumber) {
    return "LevelButton" + std::to_string(levelNumber);
}

} // namespace

Script::Script(const json& steps) {
    if (!steps.is_array()) {
        throw ScriptError("A script is a JSON array of steps, not " + Brief(steps));
    }
    // Steps are numbered from 1 in messages, so steps[0] is "step 1".
    for (std::size_t i = 0; i < steps.size(); ++i) {
        _steps.push_back(ReadScriptStep(steps[i], i + 1));
    }
}

Script Script::FromFile(const std::string& path) {
    std::error_code error;
    // The overload with an error code reports a missing path as false instead of throwing, so a
    // bad path and a directory both end in the same ScriptError.
    if (!std::filesystem::is_regular_file(path, error)) {
        throw ScriptError("The script " + path + " is not a file that can be read");
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        throw ScriptError("Cannot read the script " + path);
    }
    std::string parseError;
    std::optional<json> steps = engine::ParseJsonText(text.str(), parseError);
    if (!steps) {
        throw ScriptError("The script " + path + " is not JSON: " + parseError);
    }
    // The constructor knows the step but not the file, so its message is wrapped here with the
    // path and keeps its type for callers that catch ScriptError.
    try {
        return Script(*steps);
    } catch (const ScriptError& malformed) {
        throw ScriptError("The script " + path + ": " + malformed.what());
    }
}

engine::Button* Script::PressableButton(engine::Engine& engine, const std::string& nameOrLabel) {
    // The lookup by object name goes first, so a button of that name wins over another whose label
    // reads the same.
    if (engine::Button* named = Touches::ActiveButtonNamed(engine, nameOrLabel)) {
        return named;
    }
    std::vector<engine::Button*> buttons;
    engine.GetWorld().FindComponents(buttons, false);
    for (engine::Button* button : buttons) {
        // Letter case is ignored here, so "play" finds a button labelled "PLAY". With several
        // matches the first pressable one in the world's list is taken.
        const bool named = SameLetters(button->gameObject().Name(), nameOrLabel) ||
                           SameLetters(Touches::LabelOf(*button), nameOrLabel);
        if (named && Touches::Pressable(*button)) {
            return button;
        }
    }
    return nullptr;
}

// Outside a level there is no level behaviour, so the answer is false and a step with "afterIdle"
// goes on waiting. A time scale of 0 counts as paused.
bool Script::PlayIsIdle(engine::Engine& engine) {
    const game::LevelManager* levels = game::LevelManager::Instance();
    const game::GameSpecificLevelBehaviour* level = levels ? levels->LevelBehaviour() : nullptr;
    const game::ZumaSystemManager* chains = game::ZumaSystemManager::Instance();
    const game::ClawBehaviour* claw = chains ? chains->Claw() : nullptr;
    // The opening rush ends when the line has come out to its starting length: then it can be played.
    const bool running = level && !level->IsLevelCompleted && chains->IsInStartedState() &&
                         chains->CurrentChainSpeedMode() != game::ChainSpeedMode::Initial &&
                         engine.GetClock().timeScale > 0.f;
    return running && claw && claw->CanBeSent() && !chains->ActionInPlace;
}

// Every condition the step carries must hold at once; a step with none is ready immediately.
bool Script::Ready(engine::Engine& engine, const ScriptStep& step) const {
    const engine::Clock& clock = engine.GetClock();
    // The small allowance absorbs rounding in the summed clock: with "at" 2.0, a time of
    // 1.9999999995 already counts.
    if (step.at && clock.unscaledTime + 1e-9 < *step.at) {
        return false;
    }
    // With the previous step played in frame 100 and "afterFrames" 5, the step is ready from frame
    // 105. Before any step has played, the count runs from frame 0.
    if (step.afterFrames && clock.frameCount < _previousStepFrame + *step.afterFrames) {
        return false;
    }
    if (step.whenButton && !PressableButton(engine, *step.whenButton)) {
        return false;
    }
    return !step.afterIdle || PlayIsIdle(engine);
}

void Script::Update(engine::Engine& engine, Touches& touches, const Hooks& hooks) {
    // One gesture at a time: the next step waits until the fingers of the last one have lifted.
    while (!Finished() && !touches.Busy() && Ready(engine, _steps[_next])) {
        // The cursor moves on before the step acts, so a step that throws is not tried again.
        // Commands that leave no finger down let the loop go on, so several can play within one
        // frame.
        const ScriptStep& step = _steps[_next++];
        _previousStepFrame = engine.GetClock().frameCount;
        try {
            Act(engine, touches, hooks, step);
        } catch (const ScriptError& error) {
            throw ScriptError("Script step " + std::to_string(step.number) + " " + step.text + ": " +
                              error.what());
        }
        // Once the engine has been asked to quit, the remaining steps stay unplayed even if they
        // are ready.
        if (engine.QuitRequested()) {
            return;
        }
    }
}

namespace {

glm::vec2 ToyPoint(const ScriptStep& step) {
    const game::ToyBehaviour* toy = ToyAt(step.chain, step.index);
    const auto point = toy ? Touches::ToyOnScreen(*toy) : std::nullopt;
    // A toy that exists but has no point on the screen is reported in the same way as a missing
    // one.
    if (!point) {
        throw ScriptError("there is no toy " + std::to_string(step.index) + " on chain " +
                          std::to_string(step.chain));
    }
    return *point;
}

glm::vec2 ButtonPoint(engine::Engine& engine, const ScriptStep& step) {
    // A level number takes precedence over the name: 7 looks for "LevelButton7". The search
    // happens once, when the step acts, so a button that appears later needs "whenButton" on the
    // step to be waited for.
    const std::string target = step.levelNumber ? LevelButtonName(*step.levelNumber) : step.name;
    const engine::Button* button = Script::PressableButton(engine, target);
    if (!button) {
        throw ScriptError(step.levelNumber
                              ? "the route button of level " + std::to_string(*step.levelNumber) +
                                    " cannot be pressed (not on the screen, or no route open)"
                              : "there is no pressable button named or labelled \"" + target + "\"");
    }
    return Touches::CentreOf(*button);
}

void Pinch(engine::Engine& engine, Touches& touches, const ScriptStep& step) {
    // Both distances are scaled by the width, whatever the height: on a screen 720 wide, 0.25
    // becomes 180.
    const float width = static_cast<float>(engine.GetInput().ScreenSize().x);
    touches.Pinch(Touches::ViewportToScreen(engine, step.from), step.fromDistance * width,
                  step.toDistance * width, step.seconds);
}

void RunDebug(engine::Engine& engine, const std::string& name) {
    // RunDebugOption answers false both for an unknown name and for an option with nothing to act
    // on; looking the name up first lets the two get different messages.
    if (!game::DebugOptions::Find(name)) {
        throw ScriptError("there is no debug option \"" + name + "\"");
    }
    if (!RunDebugOption(engine, name)) {
        throw ScriptError("the debug option \"" + name + "\" has no running level to act on");
    }
}

void MoveSlider(engine::Engine& engine, const ScriptStep& step) {
    engine::DebugPanel* panel = engine.FindModule<engine::DebugPanel>();
    if (!panel || !panel->Set(step.name, step.value)) {
        throw ScriptError("the debug panel has no slider \"" + step.name + "\"");
    }
}

void Dump(const Script::Hooks& hooks, const std::string& path) {
    // The hook must be set: calling an empty std::function throws std::bad_function_call, which
    // Update does not turn into a ScriptError.
    if (!hooks.dump(path)) {
        throw ScriptError("the state cannot be written to " + path);
    }
}

} // namespace

namespace {

// Plays the step's gesture; false when it is no gesture.
bool Gesture(engine::Engine& engine, Touches& touches, const ScriptStep& step) {
    using Action = ScriptStep::Action;
    // An action not listed here returns false, which is how Act knows to hand the step to Command.
    switch (step.action) {
    case Action::Tap:
        touches.Tap(Touches::ViewportToScreen(engine, step.from));
        return true;
    case Action::TapToy:
        touches.Tap(ToyPoint(step));
        return true;
    case Action::Click:
        touches.Tap(ButtonPoint(engine, step));
        return true;
    case Action::Drag:
        touches.Drag(Touches::ViewportToScreen(engine, step.from), Touches::ViewportToScreen(engine, step.to),
                     step.seconds);
        return true;
    case Action::Pinch:
        Pinch(engine, touches, step);
        return true;
    default:
        return false;
    }
}

// Carries out the step's command to the debug panel or the run.
void Command(engine::Engine& engine, const Script::Hooks& hooks, const ScriptStep& step) {
    using Action = ScriptStep::Action;
    switch (step.action) {
    case Action::Key:
        // ReadAction accepts only "F1" and "Backquote", so any name other than "F1" is Backquote
        // here. A third key must be added in both places.
        engine.GetInput().ReportKeyPress(step.name == "F1" ? engine::Key::F1 : engine::Key::Backquote);
        break;
    case Action::Debug:
        RunDebug(engine, step.name);
        break;
    case Action::Slider:
        MoveSlider(engine, step);
        break;
    case Action::Dump:
        Dump(hooks, step.name);
        break;
    case Action::Quit:
        hooks.quit();
        break;
    default:
        break;
    }
}

} // namespace

void Script::Act(engine::Engine& engine, Touches& touches, const Hooks& hooks, const ScriptStep& step) {
    if (!Gesture(engine, touches, step)) {
        Command(engine, hooks, step);
    }
    // Logged after the action, so a step that threw does not appear as played.
    engine::Log::Info("Script: " + step.text);
}

} // namespace clawline::app
