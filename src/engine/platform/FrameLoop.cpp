#include "engine/platform/FrameLoop.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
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

} // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<void()> ended) {
    // Kept until the loop ends: the browser calls it long after main() has returned.
    auto* loop = new PageLoop{std::move(frame), std::move(ended)};
    emscripten_set_main_loop_arg(RunPageFrame, loop, 0, false); // 0: at the display's rate
}

#else

void RunFrameLoop(std::function<bool()> frame, std::function<void()> ended) {
    while (frame()) {
    }
    ended();
}

#endif

} // namespace clawline::engine
