#pragma once
// Dynamic resolution: the share of the screen's pixels (per axis) the 3D scene is drawn at, so that a screen
// with more pixels than its GPU can fill keeps its frame rate. The scene steps down a notch when frames run
// over the target and back up when they keep it; every step is held at least Hold seconds, and a step up that
// runs over again waits twice as long before it is tried once more, so the picture never pumps. The UI is
// drawn at the screen's own resolution whatever the scene's scale.
#include <array>

#include <glm/glm.hpp>

namespace clawline::engine {

class RenderScale {
public:
    static constexpr std::array<float, 5> Steps{1.f, 0.85f, 0.7f, 0.6f, 0.5f};
    static constexpr double Hold = 1.0;
    // Frames are judged in windows of this length (a step waits for a whole window after its hold).
    static constexpr double Window = 0.5;
    // A frame this long is a stall (a tab brought back, a level loading), not the GPU's pace: left out.
    static constexpr double Stall = 0.25;

    explicit RenderScale(int targetFramesPerSecond = 60) { SetTarget(targetFramesPerSecond); }

    // The frame rate to keep (the display's, at most 60).
    void SetTarget(int framesPerSecond) noexcept;
    // Takes one displayed frame's length in seconds; returns the scale for the frames after it.
    float AddFrame(double seconds) noexcept;
    // The scene's scale per axis, 1 for the full screen.
    float Scale() const noexcept { return Steps[static_cast<std::size_t>(_step)]; }

    // The pixels to draw the scene in on a screen of `screen` pixels at `scale` (never below one).
    static glm::ivec2 SceneSize(glm::ivec2 screen, float scale) noexcept;

private:
    void Judge(double average) noexcept;
    void StepTo(int step) noexcept;

    double _target = 1.0 / 60.0;
    int _step = 0;
    double _sinceStep = 0.0;
    double _windowSeconds = 0.0;
    int _windowFrames = 0;
    double _keptFor = 0.0; // how long frames have kept the target without a break
    double _upWait = 2.0;  // how long they must before the next step up
    bool _trying = false;  // the last step was up and has not yet shown it holds
};

// The pixel budget of a browser's drawing buffer: a canvas of `css` CSS pixels at `deviceRatio` draws at
// the device's ratio where that fits in `budgetPixels`, at less where it does not, and never at less than
// one pixel per CSS pixel (the UI would blur).
glm::ivec2 BudgetedDrawingSize(glm::vec2 css, float deviceRatio, double budgetPixels) noexcept;

// A browser's drawing buffer and the scene's scale inside it under dynamic resolution at `scale`: the buffer
// gives up its pixels first, down to one per CSS pixel (the UI stays sharp), and only then does the scene
// draw at less than the buffer.
struct BrowserDrawing {
    glm::ivec2 buffer;
    float sceneScale;
};
BrowserDrawing SplitBrowserDrawing(glm::vec2 css, float deviceRatio, double budgetPixels,
                                   float scale) noexcept;

// The pixels a phone's drawing buffer may have: a 720p frame's, which a mid-range phone's GPU fills at 60
// frames a second; screens of 2.5-3.5 device pixels per CSS pixel would otherwise ask for 2.5-3 million.
inline constexpr double PhonePixelBudget = 1280.0 * 720.0;

} // namespace clawline::engine
