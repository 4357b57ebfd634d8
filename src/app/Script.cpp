#include "app/Script.hpp"

#include "app/Touches.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/JsonText.hpp"
#include "game/sdk/DebugOptions.hpp"
#include "game/toychain/ClawBehaviour.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#include <array>
#include <fstream>
#include <sstream>

namespace clawline::app {
namespace {

using nlohmann::json;

constexpr std::array<const char*, 6> Actions{"tap", "tapToy", "click", "debug", "dump", "quit"};

bool ClawIsIdle() {
    const game::ZumaSystemManager* chains = game::ZumaSystemManager::Instance();
    const game::ClawBehaviour* claw = chains ? chains->Claw() : nullptr;
    return claw && claw->CanBeSent() && !chains->ActionInPlace;
}

const game::ToyBehaviour* ToyAt(int chainIndex, int toyIndex) {
    const game::ZumaSystemManager* chains = game::ZumaSystemManager::Instance();
    if (!chains || chainIndex < 0 || toyIndex < 0 ||
        static_cast<std::size_t>(chainIndex) >= chains->ToyChains().size()) {
        return nullptr;
    }
    const game::ToyList& toys = chains->ToyChains()[static_cast<std::size_t>(chainIndex)]->Toys();
    return static_cast<std::size_t>(toyIndex) < toys.size() ? toys[static_cast<std::size_t>(toyIndex)].Get()
                                                            : nullptr;
}

engine::Button* ActiveButtonNamed(engine::Engine& engine, const std::string& name) {
    std::vector<engine::Button*> buttons;
    engine.GetWorld().FindComponents(buttons, false);
    for (engine::Button* button : buttons) {
        if (button->gameObject().Name() == name && button->IsInteractable()) {
            return button;
        }
    }
    return nullptr;
}

glm::vec2 CentreOf(const engine::Button& button) {
    const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    if (!rect) {
        return glm::vec2(0.f);
    }
    const auto corners = rect->WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

} // namespace

Script::Script(json steps) {
    if (!steps.is_array()) {
        throw ScriptError("A script is a JSON array of steps");
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const json& step = steps[i];
        int actions = 0;
        for (const char* action : Actions) {
            actions += step.is_object() && step.contains(action) ? 1 : 0;
        }
        if (actions != 1) {
            throw ScriptError("Step " + std::to_string(i + 1) + " (" + step.dump() +
                              ") must have exactly one action of tap, tapToy, click, debug, dump or quit");
        }
        _steps.push_back(step);
    }
}

Script Script::FromFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw ScriptError("Cannot read the script " + path);
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<json> steps = engine::ParseJsonText(text.str(), error);
    if (!steps) {
        throw ScriptError("The script " + path + " is not JSON: " + error);
    }
    return Script(std::move(*steps));
}

std::string Script::Describe(std::size_t index) const {
    return "step " + std::to_string(index + 1) + " " + _steps[index].dump();
}

bool Script::Ready(engine::Engine& engine, const json& step) const {
    const engine::Clock& clock = engine.GetClock();
    if (step.contains("at") && clock.unscaledTime + 1e-9 < step["at"].get<double>()) {
        return false;
    }
    if (step.contains("afterFrames") &&
        clock.frameCount < _previousStepFrame + step["afterFrames"].get<std::uint64_t>()) {
        return false;
    }
    if (step.contains("whenButton") &&
        !Touches::ActiveButtonNamed(engine, step["whenButton"].get<std::string>())) {
        return false;
    }
    return !step.value("afterIdle", false) || ClawIsIdle();
}

void Script::Update(engine::Engine& engine, Touches& touches, const Hooks& hooks) {
    // One tap at a time: the next step waits until the finger of the last one has lifted.
    while (!Finished() && !touches.Busy() && Ready(engine, _steps[_next])) {
        const std::size_t index = _next++;
        _previousStepFrame = engine.GetClock().frameCount;
        try {
            Act(engine, touches, hooks, _steps[index]);
        } catch (const ScriptError& error) {
            throw ScriptError("Script " + Describe(index) + ": " + error.what());
        } catch (const json::exception& error) {
            throw ScriptError("Script " + Describe(index) + ": " + error.what());
        }
        if (engine.QuitRequested()) {
            return;
        }
    }
}

void Script::Act(engine::Engine& engine, Touches& touches, const Hooks& hooks, const json& step) {
    if (step.contains("tap")) {
        const auto point =
            Touches::ViewportToScreen({step["tap"].at(0).get<float>(), step["tap"].at(1).get<float>()});
        if (!point) {
            throw ScriptError("there is no camera to tap through");
        }
        touches.Tap(*point);
    } else if (step.contains("tapToy")) {
        const int chain = step["tapToy"].at("chain").get<int>();
        const int index = step["tapToy"].at("index").get<int>();
        const game::ToyBehaviour* toy = ToyAt(chain, index);
        const auto point = toy ? Touches::ToyOnScreen(*toy) : std::nullopt;
        if (!point) {
            throw ScriptError("there is no toy " + std::to_string(index) + " on chain " +
                              std::to_string(chain));
        }
        touches.Tap(*point);
    } else if (step.contains("click")) {
        const std::string name = step["click"].get<std::string>();
        engine::Button* button = ActiveButtonNamed(engine, name);
        if (!button) {
            throw ScriptError("there is no active button named \"" + name + "\"");
        }
        touches.Tap(CentreOf(*button));
    } else if (step.contains("debug")) {
        const std::string name = step["debug"].get<std::string>();
        const game::DebugOption* option = game::DebugOptions::Find(name);
        if (!option) {
            throw ScriptError("there is no debug option \"" + name + "\"");
        }
        if (!option->run()) {
            throw ScriptError("the debug option \"" + name + "\" has no running level to act on");
        }
    } else if (step.contains("dump")) {
        hooks.dump(step["dump"].get<std::string>());
    } else if (step.contains("quit")) {
        hooks.quit();
    }
    engine::Log::Info("Script: " + step.dump());
}

} // namespace clawline::app
