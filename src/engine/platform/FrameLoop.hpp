#pragma once
// Who runs the frames. On the desktop the game's own loop calls `frame` until it returns false. In a browser
// the page owns the loop (requestAnimationFrame): RunFrameLoop returns at once, main() returns after it, and
// `frame` is called at each display frame from then on, so everything it uses must be owned by it (captured
// by value) and not by main()'s stack. When `frame` returns false, `ended` runs once; in the browser the
// page then starts the game again.
#include <functional>

namespace clawline::engine {

void RunFrameLoop(std::function<bool()> frame, std::function<void()> ended);

} // namespace clawline::engine
