/*
 * Steps live tweens once per phase and runs the pool they are created in, looked up from and
 * returned to. A core that ends is first marked dead, then its OnKill runs from a queue, and only
 * after that does its slot become free for reuse. A depth counter, raised by the frame pass, kills
 * and completions, holds back both the queue and the freeing, so callbacks may create, kill or
 * complete tweens in the middle of a pass. Sequence building nests a tween in a parent, which from
 * then on drives it, kills it and frees it in place of the frame pass.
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
using tweening::Request;
using tweening::SequenceItem;
using tweening::TweenCore;
using tweening::ValueKind;

namespace {

// Generations are unique in the process, so a handle kept from an earlier run never names a new tween.
std::uint32_t nextGeneration = 0;

std::uint32_t NewGeneration() noexcept {
    // Zero means no tween, so when the counter wraps from 4294967295 to 0 it moves on to 1.
    if (++nextGeneration == 0) {
        nextGeneration = 1;
    }
    return nextGeneration;
}

// The last answer of Find and the world it came from; the destructor clears both, so the cache
// never outlives its manager.
TweenManager* cachedManager = nullptr;
const World* cachedWorld = nullptr;

// Steps shorter than this in either direction count as no time, for the whole pass and again for
// each tween's own scaled step.
constexpr float MinFrameTime = 1e-6f;
constexpr std::uint32_t ShakeSeed = 0x5eed7u;

bool Alive(const TweenCore& core) noexcept {
    return core.state == CoreState::Alive;
}

// A handle with generation zero was never set and passes; only one that was set and no longer
// resolves stops the tween.
bool Reachable(ObjectHandle handle) noexcept {
    return handle.generation == 0 || Object::Resolve(handle) != nullptr;
}

} // namespace

// A 0.5 second tween with 3 loops gives 1.5. Loops of -1 give infinity, except at zero duration,
// where the count is 1 and the total 0.
float tweening::Motion::TotalDuration() const noexcept {
    const int count = EffectiveLoops();
    return count < 0 ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(count);
}

// The lists are moved out first because assigning a fresh core would drop their buffers. Slot and
// generation are cleared too, so a caller that still needs the slot must save it beforehand.
void TweenCore::Reset() noexcept {
    auto keptPoints = std::move(motion.points);
    auto keptTable = std::move(motion.table);
    auto keptItems = std::move(motion.items);
    keptPoints.clear();
    keptTable.clear();
    keptItems.clear();
    *this = TweenCore{};
    motion.points = std::move(keptPoints);
    motion.table = std::move(keptTable);
    motion.items = std::move(keptItems);
}

TweenManager::TweenManager() : _random(ShakeSeed) {}

TweenManager::~TweenManager() {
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
    // A failed lookup is not cached, so a manager added to the same world later is still found.
    if (cachedWorld != &world || !cachedManager) {
        cachedManager = world.Modules().Find<TweenManager>();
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
    // Tested on the unscaled step, so a time scale of zero does not stop tweens that play on real
    // time.
    if (std::abs(unscaledDt) >= MinFrameTime) {
        // Tweens created from a callback of this pass wait for the next one.
        const std::size_t count = _active.size();
        ++_depth;
        // Goes by index because a callback may create a tween and reallocate the list; nothing is
        // removed from it while the depth is raised.
        for (std::size_t i = 0; i < count; ++i) {
            TweenCore& core = *_active[i];
            if (Alive(core) && !core.motion.nested && core.motion.updateType == type) {
                UpdateOne(core, scaledDt, unscaledDt);
            }
        }
        --_depth;
    }
    // The queue must empty before compaction, which resets dead cores and with them their OnKill.
    FlushKills();
    Compact();
}

void TweenManager::UpdateOne(TweenCore& core, float scaledDt, float unscaledDt) {
    if (!core.head.playing) {
        return;
    }
    if (!Reachable(core.motion.link) || !Reachable(core.motion.target)) {
        MarkKilled(core, false); // its object is gone: no callbacks, and nothing of it is touched
        return;
    }
    float dt = (core.motion.unscaled ? unscaledDt : scaledDt) * core.motion.timeScale;
    if (std::abs(dt) < MinFrameTime) {
        return;
    }
    if (!core.head.delayComplete) {
        core.head.delayElapsed += dt;
        if (core.head.delayElapsed < core.motion.delay) {
            return;
        }
        // Time beyond the delay goes into the motion: with a delay of 0.5, 0.49 already waited and
        // a step of 0.02, the tween moves by 0.01.
        dt = core.head.delayElapsed - core.motion.delay;
        core.head.delayElapsed = core.motion.delay;
        core.head.delayComplete = true;
    }
    Goto(core, core.head.elapsed + dt, true, false);
    FinishUpdate(core);
}

void TweenManager::FinishUpdate(TweenCore& core) {
    if (!Alive(core)) {
        return;
    }
    if (core.head.request != Request::None) {
        const bool kill = core.head.request == Request::CompleteAndKill;
        // Cleared before completing, because playback treats a pending request as a reason to stop
        // and would cut the completion's callbacks short.
        core.head.request = Request::None;
        const bool completed = CompleteNow(core);
        // An endless tween cannot complete: a plain Complete leaves it running, while
        // CompleteAndKill still ends it.
        if (completed || kill) {
            MarkKilled(core, true);
        }
    } else if (core.head.complete) {
        MarkKilled(core, true);
    }
}

// Returns false when the tween is endless or dead. One already at its end is not moved again, so
// OnComplete does not fire twice.
bool TweenManager::CompleteNow(TweenCore& core) {
    const float total = core.motion.TotalDuration();
    if (!std::isfinite(total) || !Alive(core)) {
        return false;
    }
    core.head.delayComplete = true;
    core.head.delayElapsed = core.motion.delay;
    if (!core.head.complete) {
        Goto(core, total, true, true);
    }
    return true;
}

TweenCore& TweenManager::Create(ValueKind kind) {
    std::uint32_t slot = 0;
    if (_freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(_pool.size());
        _pool.push_back(std::make_unique<TweenCore>());
        // A core is queued at most once before it is freed, so room for the whole pool means
        // MarkKilled never has to allocate.
        _killed.reserve(_pool.size());
    } else {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    }
    TweenCore& core = *_pool[slot];
    // A reused core was reset by Free, so only its identity, state and kind need setting.
    core.slot = slot;
    core.generation = NewGeneration();
    core.state = CoreState::Alive;
    core.motion.kind = kind;
    if (kind == ValueKind::Sequence) {
        core.motion.ease = Ease::Linear;
    }
    _active.push_back(&core);
    return core;
}

TweenCore* TweenManager::Resolve(TweenId id) noexcept {
    if (id.generation == 0 || id.slot >= _pool.size()) {
        return nullptr;
    }
    TweenCore& core = *_pool[id.slot];
    // A dead core keeps its generation until compaction, so the state is checked as well.
    return core.generation == id.generation && Alive(core) ? &core : nullptr;
}

void TweenManager::Kill(TweenCore& core, bool complete) {
    if (!Alive(core) || core.motion.nested) {
        return;
    }
    // Completing in the middle of a move would re-enter it, so FinishUpdate does it afterwards. A
    // plain kill takes effect at once, and playback stops when it sees the dead state.
    if (complete && core.head.inGoto) {
        core.head.request = Request::CompleteAndKill;
        return;
    }
    ++_depth;
    if (complete) {
        CompleteNow(core);
    }
    MarkKilled(core, true);
    --_depth;
    FlushKills();
}

void TweenManager::Complete(TweenCore& core) {
    if (!Alive(core) || core.motion.nested || core.head.complete) {
        return;
    }
    if (core.head.inGoto) {
        // Does not replace a pending CompleteAndKill, which asks for more.
        if (core.head.request == Request::None) {
            core.head.request = Request::Complete;
        }
        return;
    }
    ++_depth;
    if (CompleteNow(core)) {
        MarkKilled(core, true);
    }
    --_depth;
    FlushKills();
}

// Tweens created by callbacks along the way lie beyond the count and survive. Kill never compacts,
// so the indices stay valid.
void TweenManager::KillAll(bool complete) {
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Alive(*_active[i]) && !_active[i]->motion.nested) {
            Kill(*_active[i], complete);
        }
    }
}

void TweenManager::Pause(TweenCore& core) {
    if (!core.motion.nested) {
        core.head.playing = false;
    }
}

void TweenManager::Play(TweenCore& core) {
    if (!core.motion.nested && !core.head.playing) {
        core.head.playing = true;
        // Lets OnPlay fire again on the next move; calling Play on a tween that is already playing
        // changes nothing.
        core.head.playFired = false;
    }
}

// The state changes first, which makes a second call harmless. A sequence is queued before its
// items, so its OnKill runs before theirs.
void TweenManager::MarkKilled(TweenCore& core, bool withCallbacks) {
    if (!Alive(core)) {
        return;
    }
    core.state = CoreState::Dead;
    _needsCompaction = true;
    if (withCallbacks) {
        _killed.push_back(&core);
    }
    for (SequenceItem& item : core.motion.items) {
        if (item.tween) {
            MarkKilled(*item.tween, withCallbacks);
        }
    }
}

void TweenManager::FlushKills() {
    if (_depth > 0) {
        return;
    }
    // Keeps a kill made inside OnKill from starting a second flush; this loop reaches it instead.
    ++_depth;
    // An OnKill may kill more tweens; they join the end of the list.
    for (std::size_t i = 0; i < _killed.size(); ++i) {
        if (_killed[i]->motion.onKill) {
            _killed[i]->motion.onKill();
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
        if (core->state == CoreState::Dead && !core->motion.nested) {
            Free(*core);
            return true;
        }
        // Nested cores leave the list without being freed, since their sequence does that. Items
        // freed with their sequence earlier in this same sweep have been reset, so they are no
        // longer marked nested and are caught by their state.
        return core->state != CoreState::Alive || core->motion.nested;
    });
}

// Items go first, because Reset empties the list that leads to them.
void TweenManager::Free(TweenCore& core) {
    for (SequenceItem& item : core.motion.items) {
        if (item.tween) {
            Free(*item.tween);
        }
    }
    const std::uint32_t slot = core.slot;
    core.Reset();
    _freeSlots.push_back(slot);
}

float TweenManager::Random01() noexcept {
    // Keeps the top 24 bits, which a float holds exactly; the largest result is 16777215/16777216,
    // so 1 is never reached.
    return static_cast<float>(_random() >> 8) * (1.f / 16777216.f);
}

bool TweenManager::CanBuild(const TweenCore& sequence) const {
    if (!Alive(sequence) || !sequence.motion.IsSequence()) {
        return false;
    }
    if (sequence.head.Started()) {
        Log::Warning("A sequence cannot change once it has started playing");
        return false;
    }
    return true;
}

void TweenManager::Insert(TweenCore& sequence, float at, TweenCore& tween) {
    if (!CanBuild(sequence)) {
        return;
    }
    if (!Alive(tween) || tween.motion.nested || tween.head.Started() || &tween == &sequence) {
        Log::Warning("Only a fresh tween that is in no other sequence can join a sequence");
        return;
    }
    if (tween.motion.loops < 0) {
        Log::Warning("An endless tween inside a sequence plays one loop");
        tween.motion.loops = 1;
    }
    tween.motion.nested = true;
    tween.head.playing = true;
    _needsCompaction = true;
    // The delay becomes part of the item's place: inserted at 1 with a delay of 0.5 and a length
    // of 2, it runs from 1.5 to 3.5.
    const float start = at + tween.motion.delay;
    tween.motion.delay = 0.f;
    tween.head.delayComplete = true;
    const float end = start + tween.motion.TotalDuration();
    // Items with equal starts keep the order they were added in. Playback stops at the first item
    // beyond the playhead, so the list must stay sorted.
    auto position =
        std::upper_bound(sequence.motion.items.begin(), sequence.motion.items.end(), start,
                         [](float value, const SequenceItem& item) { return value < item.start; });
    sequence.motion.items.insert(position, SequenceItem{start, end, &tween, {}});
    sequence.motion.duration = std::max(sequence.motion.duration, end);
    sequence.motion.lastInsert = start;
}

void TweenManager::Prepend(TweenCore& sequence, TweenCore& tween) {
    if (!CanBuild(sequence) || !Alive(tween) || tween.motion.nested || tween.head.Started()) {
        return;
    }
    // Makes room for delay and loops together: a delay of 0.5 and two loops of 1 shift the rest by
    // 2.5, and Insert then places the tween from 0.5 to 2.5. Endless loops count as one, as in
    // Insert.
    PrependInterval(sequence, tween.motion.delay + tween.motion.duration *
                                                       static_cast<float>(std::max(tween.motion.loops, 1)));
    Insert(sequence, 0.f, tween);
}

void TweenManager::InsertCallback(TweenCore& sequence, float at, std::function<void()> callback) {
    if (!CanBuild(sequence)) {
        return;
    }
    auto position =
        std::upper_bound(sequence.motion.items.begin(), sequence.motion.items.end(), at,
                         [](float value, const SequenceItem& item) { return value < item.start; });
    // A callback is an item of no length and no tween; a late one still stretches the sequence so
    // the playhead reaches it.
    sequence.motion.items.insert(position, SequenceItem{at, at, nullptr, std::move(callback)});
    sequence.motion.duration = std::max(sequence.motion.duration, at);
    sequence.motion.lastInsert = at;
}

void TweenManager::AppendInterval(TweenCore& sequence, float interval) {
    if (!CanBuild(sequence)) {
        return;
    }
    // Taken before the sequence grows: at length 3, an interval of 1 leaves the last insert at 3
    // and the length at 4.
    sequence.motion.lastInsert = sequence.motion.duration;
    sequence.motion.duration += interval;
}

void TweenManager::PrependInterval(TweenCore& sequence, float interval) {
    if (!CanBuild(sequence)) {
        return;
    }
    // Every item shifts by the same amount, so the start order holds without sorting.
    for (SequenceItem& item : sequence.motion.items) {
        item.start += interval;
        item.end += interval;
    }
    sequence.motion.duration += interval;
    sequence.motion.lastInsert += interval;
}

} // namespace clawline::engine
