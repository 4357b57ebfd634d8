#pragma once
// The browser's drawing buffer: SDL sizes the canvas at the full device pixel ratio, which on a phone asks
// for 2.5-3 million pixels a frame; this keeps it within the phone's pixel budget (PhonePixelBudget).

namespace clawline::engine::web {

// Resizes the canvas's drawing buffer to its budget if it is not at it (after a resize or a rotation), and
// then tells the page (Module.onCanvasSized) so that what it measures in device pixels follows.
void KeepDrawingBufferInBudget();

} // namespace clawline::engine::web
