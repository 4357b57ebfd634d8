/*
 * Owns the pool of tween cores and takes each from creation through its updates to the reuse of
 * its slot. Each phase walks the active list: UpdateOne turns frame time into a new playhead for
 * Goto, and FinishUpdate kills what has completed. A kill only marks the core Dead; FlushKills
 * later runs the OnKill callbacks and Compact returns the slots, both only while _depth is zero,
 * so no core is freed under a running loop. Sequence building marks child tweens nested and hands
 * them to the sequence, which alone drives, kills and frees them from then on.
 */
#include "engine/tween/TweenManager.hpp"

#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace clawline::engine {

using tweening::CoreState;
using tweening::SequenceItem;
using tweening::TweenCore;
using tweening::ValueKind;

namespace {

// Generations are unique in the process, so a handle kept from an earlier run never names a new tween.
std::uint32_t nextGeneration = 0;

std::uint32_t NewGeneration() noexcept {
    // Zero means "no tween" to Resolve, so the counter skips it when it wraps.
    if (++nextGeneration == 0) {
        nextGeneration = 1;
    }
    return nextGeneration;
}

// Cache for Find, valid only for the world it was filled from.
TweenManager* cachedManager = nullptr;
const World* cachedWorld = nullptr;

constexpr float MinFrameTime = 1e-6f;
constexpr std::uint32_t ShakeSeed = 0x5eed7u;

bool Alive(const TweenCore& core) noexcept {
    return core.state == CoreState::Alive;
}

// Generation 0 means no object was set, which counts as reachable; only a set handle that no
// longer resolves stops the tween.
bool Reachable(ObjectHandle handle) noexcept {
    return handle.generation == 0 || Object::Resolve(handle) != nullptr;
}

} // namespace

float TweenCore::TotalDuration() const noexcept {
    const int count = EffectiveLoops();
    return count < 0 ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(count);
}

// Clearing the vectors keeps their capacity, so the slot's next tween can fill them without
// allocating; all other fields return to their defaults.
void TweenCore::Reset() noexcept {
    auto keptPoints = std::move(points);
    auto keptTable = std::move(table);
    auto keptItems = std::move(items);
    keptPoints.clear();
    keptTable.clear();
    keptItems.clear();
    *this = TweenCore{};
    points = std::move(keptPoints);
    table = std::move(keptTable);
    items = std::move(keptItems);
}

TweenManager::TweenManager() : _random(ShakeSeed) {}

TweenManager::~TweenManager() {
    // Without this, a later world at the same address would match the cache and Find would return
    // a dead manager.
    if (cachedManager == this) {
        cachedManager = nullptr;
        cachedWorld = nullptr;
    }
}

TweenManager* TweenManager::Find() noexcept {
    if (!World::Exists()) {
        return nullptr;
    }
    World& world = World::Current();
    if (cachedWorld != &world || !cachedManager) {
        cachedManager = world.Modules().Find<TweenManager>();
        // A failed lookup leaves the world unset, so the next call searches again.
        cachedWorld = cachedManager ? &world : nullptr;
    }
    return cachedManager;
}

TweenManager& TweenManager::Get() {
    TweenManager* manager = Find();
    if (!manager) {
        throw InvalidOperationException("No tween manager is running");
    }
    return *manager;
}

void TweenManager::Update() {
    RunPhase(UpdateType::Normal);
}

void TweenManager::LateUpdate() {
    RunPhase(UpdateType::Late);
}

void TweenManager::RunPhase(UpdateType type) {
    const float scaledDt = Time::DeltaTime();
    const float unscaledDt = Time::UnscaledDeltaTime();
    if (std::abs(unscaledDt) >= MinFrameTime) {
        // Tweens created from a callback of this pass wait for the next one.
        const std::size_t count = _active.size();
        // While raised, a Kill made by a callback only queues its core instead of flushing and
        // clearing the list.
        ++_depth;
        for (std::size_t i = 0; i < count; ++i) {
            // Indexed because Create may grow _active during the pass; the core itself stays put,
            // as the pool holds it by pointer.
            TweenCore& core = *_active[i];
            if (Alive(core) && !core.nested && core.updateType == type) {
                UpdateOne(core, scaledDt, unscaledDt);
            }
        }
        --_depth;
    }
    // OnKill must run before Compact, which resets cores and would wipe the callbacks still
    // waiting. Both run even in a frame too short to play anything.
    FlushKills();
    Compact();
}

void TweenManager::UpdateOne(TweenCore& core, float scaledDt, float unscaledDt) {
    if (!core.playing) {
        return;
    }
    if (!Reachable(core.link) || !Reachable(core.target)) {
        MarkKilled(core, false); // its object is gone: no callbacks, and nothing of it is touched
        return;
    }
    float dt = (core.unscaled ? unscaledDt : scaledDt) * core.timeScale;
    if (std::abs(dt) < MinFrameTime) {
        return;
    }
    if (!core.delayComplete) {
        core.delayElapsed += dt;
        if (core.delayElapsed < core.delay) {
            return;
        }
        // Time beyond the delay is played at once: with a delay of 0.5, 0.48 already waited and a
        // step of 0.05, the tween starts 0.03 in.
        dt = core.delayElapsed - core.delay;
        core.delayElapsed = core.delay;
        core.delayComplete = true;
    }
    Goto(core, core.elapsed + dt, true, false);
    FinishUpdate(core);
}

void TweenManager::FinishUpdate(TweenCore& core) {
    if (!Alive(core)) {
        return;
    }
    // A callback asked for completion while the playhead was moving; Goto has returned, so the
    // jump can happen now. An endless tween cannot complete, and ends here only if the request
    // came from Kill.
    if (core.completeRequested) {
        core.completeRequested = false;
        const bool completed = CompleteNow(core);
        if (completed || core.killAfterComplete) {
            MarkKilled(core, true);
        }
    } else if (core.complete) {
        MarkKilled(core, true);
    }
}

// Returns false for an endless or dead tween. One already complete returns true without moving, so
// its OnUpdate and OnComplete do not fire twice.
bool TweenManager::CompleteNow(TweenCore& core) {
    const float total = core.TotalDuration();
    if (!std::isfinite(total) || !Alive(core)) {
        return false;
    }
    core.delayComplete = true;
    core.delayElapsed = core.delay;
    if (!core.complete) {
        // The last argument marks a jump, which leaves out OnStart, OnPlay and OnStepComplete.
        Goto(core, total, true, true);
    }
    return true;
}

TweenCore& TweenManager::Create(ValueKind kind) {
    std::uint32_t slot = 0;
    if (_freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(_pool.size());
        _pool.push_back(std::make_unique<TweenCore>());
        // A core is queued at most once before its slot is reused, so this room lets MarkKilled
        // push without allocating.
        _killed.reserve(_pool.size());
    } else {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    }
    TweenCore& core = *_pool[slot];
    core.slot = slot;
    // A fresh generation makes handles to the slot's previous tween stale.
    core.generation = NewGeneration();
    core.state = CoreState::Alive;
    core.kind = kind;
    if (kind == ValueKind::Sequence) {
        core.ease = Ease::Linear;
    }
    _active.push_back(&core);
    return core;
}

TweenCore* TweenManager::Resolve(TweenId id) noexcept {
    if (id.generation == 0 || id.slot >= _pool.size()) {
        return nullptr;
    }
    TweenCore& core = *_pool[id.slot];
    // A killed core keeps its generation until Compact, so the state must be checked too.
    return core.generation == id.generation && Alive(core) ? &core : nullptr;
}

void TweenManager::Kill(TweenCore& core, bool complete) {
    if (!Alive(core) || core.nested) {
        return;
    }
    // Called from a callback while this tween's playhead is moving: a second jump inside the first
    // is avoided by leaving a request.
    if (complete && core.inGoto) {
        core.completeRequested = true;
        core.killAfterComplete = true;
        return;
    }
    ++_depth;
    if (complete) {
        CompleteNow(core);
    }
    MarkKilled(core, true);
    --_depth;
    // Outside an update OnKill fires before Kill returns; inside one it waits for the end of the
    // pass.
    FlushKills();
}

void TweenManager::Complete(TweenCore& core) {
    if (!Alive(core) || core.nested || core.complete) {
        return;
    }
    if (core.inGoto) {
        core.completeRequested = true;
        return;
    }
    ++_depth;
    // Unlike Kill, this leaves an endless tween running.
    if (CompleteNow(core)) {
        MarkKilled(core, true);
    }
    --_depth;
    FlushKills();
}

void TweenManager::KillAll(bool complete) {
    // Tweens created by callbacks during the loop lie past this count and survive.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Alive(*_active[i]) && !_active[i]->nested) {
            Kill(*_active[i], complete);
        }
    }
}

void TweenManager::Pause(TweenCore& core) {
    if (!core.nested) {
        core.playing = false;
    }
}

void TweenManager::Play(TweenCore& core) {
    if (!core.nested && !core.playing) {
        core.playing = true;
        // Lets OnPlay fire again at the next update that moves the tween.
        core.playFired = false;
    }
}

// Killing a dead core does nothing, so OnKill is queued once. A sequence is queued ahead of its
// children, which die with it.
void TweenManager::MarkKilled(TweenCore& core, bool withCallbacks) {
    if (!Alive(core)) {
        return;
    }
    core.state = CoreState::Dead;
    _needsCompaction = true;
    if (withCallbacks) {
        _killed.push_back(&core);
    }
    for (SequenceItem& item : core.items) {
        if (item.tween) {
            MarkKilled(*item.tween, withCallbacks);
        }
    }
}

void TweenManager::FlushKills() {
    if (_depth > 0) {
        return;
    }
    // Keeps a Kill inside an OnKill from starting a nested flush that would clear the list being
    // walked.
    ++_depth;
    // An OnKill may kill more tweens; they join the end of the list.
    for (std::size_t i = 0; i < _killed.size(); ++i) {
        if (_killed[i]->onKill) {
            _killed[i]->onKill();
        }
    }
    _killed.clear();
    --_depth;
}

void TweenManager::Compact() {
    if (_depth > 0 || !_needsCompaction) {
        return;
    }
    _needsCompaction = false;
    std::erase_if(_active, [this](TweenCore* core) {
        // A dead nested core is dropped from the list but not freed here: its sequence's Free does
        // that, and a second Free would hand out the slot twice.
        if (core->state == CoreState::Dead && !core->nested) {
            Free(*core);
            return true;
        }
        return core->state != CoreState::Alive || core->nested;
    });
}

void TweenManager::Free(TweenCore& core) {
    for (SequenceItem& item : core.items) {
        if (item.tween) {
            Free(*item.tween);
        }
    }
    // Reset wipes the slot number and the items, so the children are freed and the slot copied
    // first.
    const std::uint32_t slot = core.slot;
    core.Reset();
    _freeSlots.push_back(slot);
}

float TweenManager::Random01() noexcept {
    // The top 24 bits fit a float exactly, so the largest result, 16777215 / 16777216, stays below
    // 1.
    return static_cast<float>(_random() >> 8) * (1.f / 16777216.f);
}

bool TweenManager::CanBuild(const TweenCore& sequence) const {
    if (!Alive(sequence) || !sequence.IsSequence()) {
        return false;
    }
    // Set by the first Goto; from then on the playhead relies on fixed items and duration.
    if (sequence.startupDone) {
        Log::Warning("A sequence cannot change once it has started playing");
        return false;
    }
    return true;
}

void TweenManager::Insert(TweenCore& sequence, float at, TweenCore& tween) {
    if (!CanBuild(sequence)) {
        return;
    }
    if (!Alive(tween) || tween.nested || tween.startupDone || &tween == &sequence) {
        Log::Warning("Only a fresh tween that is in no other sequence can join a sequence");
        return;
    }
    if (tween.loops < 0) {
        Log::Warning("An endless tween inside a sequence plays one loop");
        // An infinite end would make the whole sequence infinite.
        tween.loops = 1;
    }
    tween.nested = true;
    tween.playing = true;
    _needsCompaction = true;
    // The delay becomes part of the position: at 1 with a delay of 0.5 and a duration of 2, the
    // item spans 1.5 to 3.5.
    const float start = at + tween.delay;
    tween.delay = 0.f;
    tween.delayComplete = true;
    const float end = start + tween.TotalDuration();
    // Keeps items in start order, which playback relies on to stop early; equal starts keep their
    // insertion order.
    auto position =
        std::upper_bound(sequence.items.begin(), sequence.items.end(), start,
                         [](float value, const SequenceItem& item) { return value < item.start; });
    sequence.items.insert(position, SequenceItem{start, end, &tween, {}});
    sequence.duration = std::max(sequence.duration, end);
    sequence.lastInsert = start;
}

void TweenManager::Prepend(TweenCore& sequence, TweenCore& tween) {
    if (!CanBuild(sequence) || !Alive(tween) || tween.nested || tween.startupDone) {
        return;
    }
    // Makes exactly the room Insert will fill: a delay of 0.5 and 3 loops of 2 s shift everything
    // by 6.5. Endless counts as one loop, as in Insert.
    PrependInterval(sequence, tween.delay + tween.duration * static_cast<float>(std::max(tween.loops, 1)));
    Insert(sequence, 0.f, tween);
}

void TweenManager::InsertCallback(TweenCore& sequence, float at, std::function<void()> callback) {
    if (!CanBuild(sequence)) {
        return;
    }
    auto position =
        std::upper_bound(sequence.items.begin(), sequence.items.end(), at,
                         [](float value, const SequenceItem& item) { return value < item.start; });
    // A callback is an item of zero length with no tween, fired when the playhead moves from
    // before its start to it or past it.
    sequence.items.insert(position, SequenceItem{at, at, nullptr, std::move(callback)});
    sequence.duration = std::max(sequence.duration, at);
    sequence.lastInsert = at;
}

void TweenManager::AppendInterval(TweenCore& sequence, float interval) {
    if (!CanBuild(sequence)) {
        return;
    }
    // No item is stored; a duration of 2 and an interval of 0.5 give lastInsert 2 and duration
    // 2.5.
    sequence.lastInsert = sequence.duration;
    sequence.duration += interval;
}

void TweenManager::PrependInterval(TweenCore& sequence, float interval) {
    if (!CanBuild(sequence)) {
        return;
    }
    // An equal shift keeps the start order, so no sorting is needed.
    for (SequenceItem& item : sequence.items) {
        item.start += interval;
        item.end += interval;
    }
    sequence.duration += interval;
    sequence.lastInsert += interval;
}

} // namespace clawline::engine
