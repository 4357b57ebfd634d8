/*
 * Answers a web page's questions about the running game through plain C functions. Each function
 * finds the current PageHooks object and passes the call on, with a fallback answer when there is
 * none. The object gathers state from the engine, its own level watch and the chains, and reaches
 * the debug panel and replay recorder as engine modules that may be absent.
 */
#include "app/PageHooks.hpp"

#include "app/Replay.hpp"
#include "app/StateDump.hpp"
#include "app/Touches.hpp"
#include "engine/host/Engine.hpp"
#include "engine/platform/DebugPanel.hpp"
#include "engine/render/Renderer.hpp"
#include "game/content/DebugOptions.hpp"
#include "game/screens/SafeAreaInset.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// KEEPALIVE stops the linker from dropping functions that no C++ code calls, and C linkage keeps
// their names unmangled so the page can find them.
#define CLAWLINE_PAGE_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define CLAWLINE_PAGE_EXPORT extern "C"
#endif

namespace clawline::app {
namespace {

nlohmann::ordered_json ToysOnScreen() {
    nlohmann::ordered_json chains = nlohmann::ordered_json::array();
    const game::ZumaSystemManager* manager = game::ZumaSystemManager::Instance();
    if (!manager) {
        return chains;
    }
    for (const auto& chain : manager->ToyChains()) {
        nlohmann::ordered_json toys = nlohmann::ordered_json::array();
        for (const auto& toy : chain->Toys()) {
            // An empty slot and a toy without a screen point both become null, so an entry's index
            // still matches the toy's place in its chain.
            const auto point = toy ? Touches::ToyOnScreen(*toy) : std::nullopt;
            toys.push_back(point ? nlohmann::ordered_json{point->x, point->y}
                                 : nlohmann::ordered_json(nullptr));
        }
        chains.push_back(std::move(toys));
    }
    return chains;
}

} // namespace

PageHooks::PageHooks(engine::Engine& engine) : _engine(engine) {
    _current = this;
}

PageHooks::~PageHooks() {
    // A newer object may have taken over, and destroying an older one must not unhook it.
    if (_current == this) {
        _current = nullptr;
    }
}

std::string PageHooks::StateText() {
    // Sampled first, so the dump shows the chains as they are now and not as at the previous
    // request.
    _watch.Update();
    nlohmann::ordered_json state = StateOf(_engine, _watch);
    const glm::ivec2 size = _engine.GetInput().ScreenSize();
    state["screen"] = {{"size", {size.x, size.y}}, {"toys", ToysOnScreen()}};
    const engine::Renderer* renderer = _engine.FindModule<engine::Renderer>();
    state["render"] = {{"sceneScale", renderer ? renderer->DrawnSceneScale() : 1.f}};
    return state.dump();
}

bool PageHooks::RunDebugOption(const std::string& name) {
    if (game::DebugOptions::Find(name)) {
        return app::RunDebugOption(_engine, name);
    }
    engine::DebugPanel* panel = _engine.FindModule<engine::DebugPanel>();
    // The first category holding the name wins. Without a panel the list is empty and the answer
    // is false.
    for (const engine::DebugCategory& category :
         panel ? panel->Categories() : std::vector<engine::DebugCategory>()) {
        if (panel->Has(category.name, name)) {
            return panel->Run(category.name, name);
        }
    }
    return false;
}

void PageHooks::SetPageInsets(const glm::vec4& pixels) {
    game::SafeAreaInset::SetPageInsets(pixels);
    if (ReplayRecorder* recorder = _engine.FindModule<ReplayRecorder>()) {
        recorder->HearPageInsets(pixels);
    }
}

std::string PageHooks::ReplayText() {
    ReplayRecorder* recorder = _engine.FindModule<ReplayRecorder>();
    return recorder ? recorder->SoFar() : std::string();
}

} // namespace clawline::app

// The page's entry points; they answer between frames, never inside one.
CLAWLINE_PAGE_EXPORT const char* clawline_state() {
    // The static string keeps the returned pointer valid until the next call of this function, so
    // the caller has to copy the text before then. Without hooks the text is the JSON value null.
    static std::string text;
    clawline::app::PageHooks* hooks = clawline::app::PageHooks::Current();
    text = hooks ? hooks->StateText() : "null";
    return text.c_str();
}

// The replay so far, for the page's tests and tools ("" when none is recorded).
CLAWLINE_PAGE_EXPORT const char* clawline_replay() {
    static std::string text;
    clawline::app::PageHooks* hooks = clawline::app::PageHooks::Current();
    text = hooks ? hooks->ReplayText() : std::string();
    return text.c_str();
}

CLAWLINE_PAGE_EXPORT int clawline_debug(const char* name) {
    clawline::app::PageHooks* hooks = clawline::app::PageHooks::Current();
    // The null test comes before the call because building a std::string from a null pointer is
    // undefined.
    return hooks && name && hooks->RunDebugOption(name) ? 1 : 0;
}

// The page's safe-area insets (the CSS env(safe-area-inset-*) values) in drawing pixels, for the HUD to keep
// clear of; the page sends them at start and whenever the page's size changes.
CLAWLINE_PAGE_EXPORT void clawline_safe_area(float top, float right, float bottom, float left) {
    if (clawline::app::PageHooks* hooks = clawline::app::PageHooks::Current()) {
        hooks->SetPageInsets({top, right, bottom, left});
    } else {
        // With no hooks the HUD still gets its insets, but no recorder hears of them.
        clawline::game::SafeAreaInset::SetPageInsets({top, right, bottom, left});
    }
}
