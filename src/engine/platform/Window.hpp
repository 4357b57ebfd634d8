#pragma once
// The game's window on SDL2 with an OpenGL 3.3 core context: a resizable portrait window on a desktop, or an
// invisible one on SDL's offscreen driver for headless screenshots. It turns the mouse into pointer 0 and
// fingers into pointers 0 and 1 (and counts every finger, for the debug panel's three-finger tap), reports
// the debug panel's keys, and tells the run when the player has put the game aside (minimised or switched
// away) so that game time stops.
#include "engine/input/Input.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clawline::engine {

struct WindowSettings {
    std::string title = "Clawline";
    glm::ivec2 size{720, 1280}; // window points (portrait)
    bool fullscreen = false;
    // SDL's offscreen driver (EGL, no display needed): nothing is shown, frames are read back.
    bool offscreen = false;
    bool vsync = true;
    // Samples a pixel for smooth edges where the GL context offers them; 0 or 1 for none. The browser draws
    // at the device's pixel ratio, two to three pixels a point on a phone, which smooths edges on its own;
    // samples on top would cost the fill rate a weak phone lacks (and halve the frame rate in software
    // WebGL).
#ifdef __EMSCRIPTEN__
    int samples = 0;
#else
    int samples = 4;
#endif
};

class Window {
public:
    // Opens the window and makes its GL context current; logs why and returns null when it cannot.
    static std::unique_ptr<Window> Open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles the pending window, mouse and touch events, reporting pointers and the screen size to input.
    void PumpEvents(Input& input);
    // Waits up to `milliseconds` for an event (used while the game is put aside, so it uses no CPU).
    void WaitForEvents(int milliseconds);
    // Shows the frame just drawn (the first time, logs how long after the start that was).
    void Present();

    // True once the player has closed the window.
    bool CloseRequested() const noexcept { return _closeRequested; }
    // True while the window is minimised or (on a desktop) another window has the focus.
    bool PutAside() const noexcept { return _minimised || (FocusCounts && !_focused); }
    // True while the window is minimised (nothing to draw).
    bool Minimised() const noexcept { return _minimised; }
    // The size of the drawing surface in pixels (larger than the window size on high-DPI screens).
    glm::ivec2 DrawableSize() const;
    // True when presenting waits for the display's refresh.
    bool HasVsync() const noexcept { return _vsync; }
    // The display's refresh rate in hertz, or 0 when unknown.
    int RefreshRate() const;
    // The name of the SDL video driver in use ("x11", "wayland", "offscreen", ...).
    std::string DriverName() const;

private:
    // A page is put aside only when it is hidden: a visible one loses the focus to the address bar, a
    // second monitor or the page around its frame, and the player still sees it.
#ifdef __EMSCRIPTEN__
    static constexpr bool FocusCounts = false;
#else
    static constexpr bool FocusCounts = true;
#endif
    struct Native;
    explicit Window(std::unique_ptr<Native> native);
    void HandleWindowEvent(const void* event);
    void ReportMouse(Input& input, glm::vec2 windowPoint, bool pressed);
    void ReportFinger(Input& input, long long fingerId, glm::vec2 normalised, bool down, bool up);
    void CountFinger(Input& input, long long fingerId, bool down, bool up);
    glm::vec2 ToScreen(glm::vec2 windowPoint) const;

    std::unique_ptr<Native> _native;
    bool _closeRequested = false;
    bool _minimised = false;
    bool _focused = true;
    bool _vsync = false;
    bool _mousePressed = false;
    bool _presented = false;
    // The SDL finger held as pointer 0 and pointer 1.
    std::optional<long long> _fingers[2];
    // Every SDL finger on the screen.
    std::vector<long long> _touching;
};

} // namespace clawline::engine
