#pragma once
// The OpenGL entry points: libepoxy's on the desktop (GL 3.3 core), the browser's WebGL2 (OpenGL ES 3.0) in
// the web build. The renderer keeps to what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace clawline::engine::gl {

// True on desktop OpenGL, false on OpenGL ES (WebGL2, or an ES context on the desktop).
inline bool IsDesktopGl() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

} // namespace clawline::engine::gl
