#include "engine/platform/FrameLoop.hpp"

#ifdef __EMSCRIPTEN__
#include "engine/core/Log.hpp"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cstdlib>
#include <exception>
#include <memory>

// The page's loading bar follows the start-up's steps, and gives way after the last.
EM_JS(void, TellStartProgress, (double done), {
    if (Module.onStartProgress) {
        Module.onStartProgress(done);
    }
});
#endif

namespace clawline::engine {

#ifdef __EMSCRIPTEN__

namespace {

struct PageLoop {
    std::function<bool()> frame;
    std::function<void()> ended;
};

void RunPageFrame(void* argument) {
    auto* loop = static_cast<PageLoop*>(argument);
    if (loop->frame()) {
        return;
    }
    emscripten_cancel_main_loop();
    const std::unique_ptr<PageLoop> finished(loop);
    finished->ended();
    EM_ASM({
        if (Module.onGameEnded) {
            Module.onGameEnded();
        }
    });
}

struct PageStart {
    std::vector<std::function<void()>> steps;
    std::size_t next = 0;
};

void RunStartStep(void* argument) {
    auto* start = static_cast<PageStart*>(argument);
    try {
        start->steps[start->next++]();
    } catch (const std::exception& error) {
        // Nothing above this call can catch it: main() has long returned.
        Log::Error(error.what());
        std::abort();
    }
    const double done = static_cast<double>(start->next) / static_cast<double>(start->steps.size());
    TellStartProgress(done);
    if (start->next < start->steps.size()) {
        emscripten_set_immediate(RunStartStep, start); // the page's turn first, with no timer's delay
        return;
    }
    delete start;
}

} // namespace

void RunStartUp(std::vector<std::function<void()>> steps) {
    if (steps.empty()) {
        return;
    }
    emscripten_set_immediate(RunStartStep, new PageStart{std::move(steps)});
}

void RunFrameLoop(std::function<bool()> frame, std::function<void()> ended) {
    // Kept until the loop ends: the browser calls it long after main() has returned.
    auto* loop = new PageLoop{std::move(frame), std::move(ended)};
    emscripten_set_main_loop_arg(RunPageFrame, loop, 0, false); // 0: at the display's rate
}

#else

void RunStartUp(std::vector<std::function<void()>> steps) {
    for (const std::function<void()>& step : steps) {
        step();
    }
}

void RunFrameLoop(std::function<bool()> frame, std::function<void()> ended) {
    while (frame()) {
    }
    ended();
}

#endif

} // namespace clawline::engine
