#pragma once
// Who runs the frames. On the desktop the game's own loop calls `frame` until it returns false. In a browser
// the page owns the loop (requestAnimationFrame): RunFrameLoop returns at once, main() returns after it, and
// `frame` is called at each display frame from then on, so everything it uses must be owned by it (captured
// by value) and not by main()'s stack. When `frame` returns false, `ended` runs once; in the browser the
// page then starts the game again.
//
// The start-up before the frames is a list of steps run in order. On the desktop they run at once, one after
// the other; in a browser each runs in a task of its own, so that the page's main thread is free between them
// (its loading bar moves, a touch or a tab switch is answered), with the share done told to the page
// (Module.onStartProgress). A step that throws stops the start-up: on the desktop the error goes up to the
// caller, in a browser it is logged and the game stops, and the page says why.
#include <functional>
#include <vector>

namespace clawline::engine {

void RunFrameLoop(std::function<bool()> frame, std::function<void()> ended);

void RunStartUp(std::vector<std::function<void()>> steps);

} // namespace clawline::engine
