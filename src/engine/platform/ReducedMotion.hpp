#pragma once
// Whether the player asked the device for less motion on screen: the browser's prefers-reduced-motion on
// the web, the CLAWLINE_REDUCED_MOTION environment variable (1) on the desktop, where SDL reports no such
// setting.
namespace clawline::engine {

// True when the device asks for reduced motion.
bool DeviceAsksForReducedMotion();

} // namespace clawline::engine
