/*
 * Edits a sequence's timeline by id. Each builder call looks up the live cores in the
 * TweenManager, has the manager change the sequence and returns a copy of the handle, so calls
 * chain. Places on the timeline are read from the sequence at the moment of the call, so the order
 * of calls decides the layout. When an id no longer resolves, the call changes nothing and still
 * returns the handle.
 */
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenManager.hpp"

namespace clawline::engine {

using tweening::TweenCore;

namespace {

// Both the sequence and the tween must still exist for an insertion to mean anything.
template <typename F>
void WithBoth(TweenId sequenceId, TweenId tweenId, F&& insert) {
    TweenManager* manager = TweenManager::Find();
    if (!manager) {
        return;
    }
    TweenCore* sequence = manager->Resolve(sequenceId);
    TweenCore* tween = manager->Resolve(tweenId);
    if (sequence && tween) {
        insert(*manager, *sequence, *tween);
    }
}

template <typename F>
void WithSequence(TweenId sequenceId, F&& change) {
    TweenManager* manager = TweenManager::Find();
    if (TweenCore* sequence = manager ? manager->Resolve(sequenceId) : nullptr) {
        change(*manager, *sequence);
    }
}

} // namespace

Sequence Sequence::Append(const TweenHandle& tween) const {
    // The current duration is the insertion time: in a sequence 0.4 s long, the tween goes in at
    // 0.4.
    WithBoth(_id, tween.Id(),
             [](TweenManager& m, TweenCore& s, TweenCore& t) { m.Insert(s, s.motion.duration, t); });
    return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
    // Uses the last insertion time, not the end: after a 0.4 s tween appended at 1.0, the joined
    // one also goes in at 1.0, not 1.4.
    WithBoth(_id, tween.Id(),
             [](TweenManager& m, TweenCore& s, TweenCore& t) { m.Insert(s, s.motion.lastInsert, t); });
    return *this;
}

Sequence Sequence::Insert(float at, const TweenHandle& tween) const {
    WithBoth(_id, tween.Id(), [at](TweenManager& m, TweenCore& s, TweenCore& t) { m.Insert(s, at, t); });
    return *this;
}

Sequence Sequence::Prepend(const TweenHandle& tween) const {
    WithBoth(_id, tween.Id(), [](TweenManager& m, TweenCore& s, TweenCore& t) { m.Prepend(s, t); });
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    WithSequence(_id, [seconds](TweenManager& m, TweenCore& s) { m.AppendInterval(s, seconds); });
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    WithSequence(_id, [seconds](TweenManager& m, TweenCore& s) { m.PrependInterval(s, seconds); });
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    // Capturing by reference is enough, because the lambda runs before this method returns; the
    // callback is moved out only if the sequence resolves.
    WithSequence(_id, [&callback](TweenManager& m, TweenCore& s) {
        m.InsertCallback(s, s.motion.duration, std::move(callback));
    });
    return *this;
}

Sequence Sequence::InsertCallback(float at, std::function<void()> callback) const {
    WithSequence(_id, [at, &callback](TweenManager& m, TweenCore& s) {
        m.InsertCallback(s, at, std::move(callback));
    });
    return *this;
}

Sequence Tweens::Sequence() {
    TweenCore& core = TweenManager::Get().Create(tweening::ValueKind::Sequence);
    // Inside this class the plain name Sequence means the method, so the type needs its namespace.
    return engine::Sequence(TweenId{core.slot, core.generation});
}

void Tweens::KillAll(bool complete) {
    if (TweenManager* manager = TweenManager::Find()) {
        manager->KillAll(complete);
    }
}

} // namespace clawline::engine
