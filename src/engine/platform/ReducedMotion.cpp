/*
 * Answers from the browser's media query in an Emscripten build and from an environment variable
 * otherwise, looked up afresh on each call.
 */
#include "engine/platform/ReducedMotion.hpp"

#include <cstdlib>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace clawline::engine {

bool DeviceAsksForReducedMotion() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({
               return typeof matchMedia == 'function' &&
                              matchMedia('(prefers-reduced-motion: reduce)').matches
                          ? 1
                          : 0;
           }) != 0;
#else
    const char* asked = std::getenv("CLAWLINE_REDUCED_MOTION");
    // An unset variable gives null and so false; the match is exact, so "true" also counts as
    // false.
    return asked && std::string_view(asked) == "1";
#endif
}

} // namespace clawline::engine
