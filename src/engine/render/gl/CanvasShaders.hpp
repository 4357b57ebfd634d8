#pragma once
// The canvas UI's one shader pair: every quad of the UI (shapes, icons and glyphs) goes through it, so a
// whole canvas draws in one call between mask changes.
namespace clawline::engine::gl::shaders {

// What a canvas quad is, read by the fragment shader from the vertex's kind.
enum class CanvasKind {
    Rectangle = 0,
    RoundedRectangle = 1,
    Circle = 2,
    Glyph = 3,
    Coin = 4,
    Star = 5,
    Lock = 6,
    Play = 7,
    Gear = 8,
    Check = 9,
    Cross = 10,
    Home = 11,
};

extern const char* const CanvasVertex;
extern const char* const CanvasFragment;

} // namespace clawline::engine::gl::shaders
