#pragma once
// Pointer, touch and key state per simulation step. A back end (SDL, or the harness and tests) reports what
// the device does; at the start of each step the engine turns those reports into "went down", "held" and
// "went up". A report may name the step it falls in (a scripted gesture laid out step by step); others fall
// in the next step that runs.
// An overlay drawn over the game (the debug panel) can claim a screen area: a pointer that goes down inside
// it is the overlay's until it lifts, and the game never sees it.
#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace clawline::engine {

struct Pointer {
    int id = 0;
    glm::vec2 position{0.f}; // screen pixels, origin at the bottom left
    glm::vec2 delta{0.f};    // movement since the previous frame
    bool wentDown = false;
    bool held = false;
    bool wentUp = false;
};

// The keys the engine listens to: the debug panel's shortcuts.
enum class Key : std::uint8_t { F1, Backquote };

// A rectangle of the screen in pixels, origin at the bottom left.
struct ScreenArea {
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};
    // True when the point lies inside (edges included).
    bool Contains(glm::vec2 point) const noexcept {
        return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
    }
    bool operator==(const ScreenArea&) const = default;
};

// One report of a back end as it reached the input, for a recorder: a pointer's state, a key press, the
// fingers on the screen, a new screen size or the overlay's new claim. `atStep` is the step it was reported
// for (0: the next one).
struct InputReport {
    enum class Kind : std::uint8_t { Pointer, Key, Fingers, Screen, Claim };
    Kind kind = Kind::Pointer;
    int id = 0;              // the pointer, or the count of fingers
    glm::vec2 position{0.f}; // the pointer's, in screen pixels
    bool pressed = false;
    Key key = Key::F1;
    glm::ivec2 size{0}; // the new screen size
    std::uint64_t atStep = 0;
    std::optional<ScreenArea> claimed; // the area claimed now
};

class Input {
public:
    // Hears every report as it is made (a replay's recorder); none by default.
    void SetReportListener(std::function<void(const InputReport&)> listener) {
        _listener = std::move(listener);
    }

    // Reports the device state of a pointer, for step `atStep` (the clock's frame count it runs at) or, with
    // 0, for the next step; a press and release in one step are spread over two steps.
    void Report(int id, glm::vec2 position, bool pressed, std::uint64_t atStep = 0);
    // Reports that a key went down (the back end leaves out the keyboard's auto-repeat).
    void ReportKeyPress(Key key);
    // Reports how many fingers touch the screen now (every finger, also those that are not pointers).
    void ReportFingersTouching(int count);
    // Applies the reports that fall in step `step` or before (the engine calls it at the start of each step;
    // without a step, every report is due).
    void BeginFrame(std::uint64_t step = std::numeric_limits<std::uint64_t>::max());

    // The game's pointers: held, or went down or up this frame; claimed ones are left out.
    const std::vector<Pointer>& Pointers() const noexcept { return _pointers; }
    const Pointer* Find(int id) const;
    // True when the key went down since the previous frame.
    bool KeyWentDown(Key key) const noexcept { return (_keysWentDown & KeyBit(key)) != 0; }
    // The most fingers that touched the screen together since the previous frame.
    int FingersTouching() const noexcept { return _fingersTouching; }

    // Claims the area for an overlay (none: nothing is claimed) from the next step on; pointers already down
    // keep their owner.
    void SetClaimedArea(std::optional<ScreenArea> area);
    // The area claimed now, if any.
    const std::optional<ScreenArea>& ClaimedArea() const noexcept { return _claimedArea; }
    // The pointers that went down inside the claimed area, in the same states as the game's.
    const std::vector<Pointer>& ClaimedPointers() const noexcept { return _claimedPointers; }

    glm::ivec2 ScreenSize() const noexcept { return _screenSize; }
    void SetScreenSize(glm::ivec2 size);

private:
    struct Report_ {
        int id;
        glm::vec2 position;
        bool pressed;
        std::uint64_t atStep;
    };
    static constexpr std::uint32_t KeyBit(Key key) noexcept { return 1u << static_cast<unsigned>(key); }
    Pointer* FindOwned(int id);
    void Apply(const Report_& report, Pointer* pointer);

    std::function<void(const InputReport&)> _listener;
    std::deque<Report_> _reports;
    std::vector<Pointer> _pointers;
    std::vector<Pointer> _claimedPointers;
    std::optional<ScreenArea> _claimedArea;
    std::uint32_t _keyPresses = 0;
    std::uint32_t _keysWentDown = 0;
    int _fingersNow = 0;
    int _fingersPeak = 0;
    int _fingersTouching = 0;
    glm::ivec2 _screenSize{720, 1280};
};

} // namespace clawline::engine
