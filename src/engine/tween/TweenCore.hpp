#pragma once
// One tween or sequence in the manager's pool: what it plays (Motion) apart from where it stands (Playhead).
// Internal to the tween library: game code holds `Tween` and `Sequence` handles, never a core.
#include "engine/core/Object.hpp"
#include "engine/tween/Ease.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace clawline::engine {

enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };
enum class UpdateType : std::uint8_t { Normal, Late };
enum class RotateMode : std::uint8_t { Fast, FastBeyond360, LocalAxisAdd };

// Names a pool slot and the tween that had it; a handle whose tween has ended names nothing.
struct TweenId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; // zero names no tween

    bool operator==(const TweenId&) const = default;
};

namespace tweening {

enum class CoreState : std::uint8_t { Free, Alive, Dead };

// How a tween turns its eased fraction into a value.
enum class ValueKind : std::uint8_t {
    Linear,        // floats and vectors, component by component
    Quat,          // spherical interpolation between rotations
    Euler,         // Euler degrees, written as a rotation
    AxisAdd,       // a turn added in the object's own frame
    Jump,          // hops on the way to the end
    ShakePosition, // offsets from the start position
    ShakeRotation, // Euler offsets from the start rotation
    Path,          // a Catmull-Rom curve through waypoints
    Sequence,      // a timeline of other tweens and callbacks
};

// Where a tween reads and writes its value.
enum class Accessor : std::uint8_t { Custom, Position, LocalPosition, Rotation, LocalRotation, LocalScale };

struct TweenCore;

struct SequenceItem {
    float start = 0.f;
    float end = 0.f;
    TweenCore* tween = nullptr; // null for a callback
    std::function<void()> callback;
};

// What a tween plays, built once by its handle before the first update: the timing, the curve, the target,
// the values as given and the callbacks, or a sequence's items (locked once the sequence starts). A path's
// curve is finished at start-up, from where its target then stands.
struct Motion {
    float duration = 0.f;
    float delay = 0.f;
    float timeScale = 1.f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    UpdateType updateType = UpdateType::Normal;
    ValueKind kind = ValueKind::Linear;
    Accessor accessor = Accessor::Custom;
    bool unscaled = false;
    bool relative = false;
    bool fixedStart = false; // value tweens: the start is given, not read
    bool nested = false;     // an item of a sequence, played by it
    std::uint8_t mask = 0xF; // the components a per-axis tween writes
    RotateMode rotateMode = RotateMode::Fast;
    ObjectHandle link;
    ObjectHandle target;

    // Vectors use x..w, rotations are quaternions (x, y, z, w) or Euler degrees.
    glm::vec4 start{0.f}; // only with fixedStart
    glm::vec4 end{0.f};   // the end, or the change of a relative tween
    float power = 0.f;
    int jumps = 0;
    std::vector<glm::vec3> points; // path waypoints or shake offsets
    std::vector<float> table;      // path distance table or shake segment ends
    int resolution = 10;
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;

    std::vector<SequenceItem> items; // in start order
    float lastInsert = 0.f;

    std::function<void()> onStart;
    std::function<void()> onPlay;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    bool IsSequence() const noexcept { return kind == ValueKind::Sequence; }
    // Loops counted for timing: endless is -1, a zero-duration tween plays once.
    int EffectiveLoops() const noexcept { return duration <= 0.f ? 1 : (loops == 0 ? 1 : loops); }
    // Length of all loops (infinite when endless).
    float TotalDuration() const noexcept;
};

// How far a playhead has come through its tween's start-up.
enum class Stage : std::uint8_t {
    Fresh,     // nothing read yet
    Started,   // the start values are read (a rewind or a completion may do this silently)
    Announced, // OnStart has fired too, once in the tween's life
};

// A completion asked for from one of the tween's own callbacks, carried out once its update is over.
enum class Request : std::uint8_t { None, Complete, CompleteAndKill };

// Where a tween stands in its motion, and the values it read when it started; the manager steps it.
struct Playhead {
    float delayElapsed = 0.f;
    float elapsed = 0.f;
    int completedLoops = 0;
    Stage stage = Stage::Fresh;
    Request request = Request::None;
    bool playing = true;
    bool delayComplete = false;
    bool playFired = false; // OnPlay has fired since the last Play
    bool complete = false;
    bool inGoto = false;   // being moved now: a Complete or Kill(true) waits for the move to end
    bool freshLoop = true; // sequences: nothing of the current loop has been played yet
    glm::vec4 from{0.f};
    glm::vec4 to{0.f};
    glm::vec4 change{0.f};

    bool Started() const noexcept { return stage != Stage::Fresh; }
};

// One tween or sequence in the manager's pool: its motion, its playhead and the slot that names it.
struct TweenCore {
    Motion motion;
    Playhead head;
    CoreState state = CoreState::Free;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool IsSequence() const noexcept { return motion.IsSequence(); }
    // Puts the core back to its freshly created state, keeping the capacity of its lists.
    void Reset() noexcept;
};

} // namespace tweening
} // namespace clawline::engine
