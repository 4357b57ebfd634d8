#pragma once
// What a web page asks of the running game, for its own tests and tools: the state the QA harness dumps, with
// where each toy is on the screen, and the debug options. In the browser build these are functions the page
// calls (Module._clawline_state, Module._clawline_debug, Module._clawline_replay, and
// Module._clawline_safe_area, which hands the browser's safe-area insets to the HUD); elsewhere nothing calls
// them.
#include "app/LevelWatch.hpp"

#include <glm/glm.hpp>

#include <string>

namespace clawline::engine {
class Engine;
}

namespace clawline::app {

class PageHooks {
public:
    // Answers the page for this engine from now on (one at a time).
    explicit PageHooks(engine::Engine& engine);
    ~PageHooks();
    PageHooks(const PageHooks&) = delete;
    PageHooks& operator=(const PageHooks&) = delete;

    // The state dump (its level watch samples the chains when asked, not every frame) plus "screen": {"size":
    // [w, h], "toys": [[[x, y] or null, ...] per chain]}, in drawing surface pixels with y up.
    std::string StateText();
    // Runs the named debug option, or else the debug panel's entry of that name ("Save replay"); false when
    // there is none or it has nothing to act on.
    bool RunDebugOption(const std::string& name);
    // Hands the page's safe-area insets to the HUD, and to the replay being recorded.
    void SetPageInsets(const glm::vec4& pixels);
    // The replay of the game so far (JSON lines), or empty when it is not recorded.
    std::string ReplayText();

    // The hooks answering the page now, or null.
    static PageHooks* Current() noexcept { return _current; }

private:
    engine::Engine& _engine;
    LevelWatch _watch;
    static inline PageHooks* _current = nullptr;
};

} // namespace clawline::app
