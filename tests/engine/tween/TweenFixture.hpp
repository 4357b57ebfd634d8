#pragma once
// A headless engine for tween tests, with a journal that callbacks write into.
#include "engine/EngineFixture.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/Tween.hpp"

#include <string>
#include <vector>

namespace clawline::engine {

class TweenFixture : public EngineFixture {
protected:
    static constexpr float Frame = 1.f / 60.f;

    // Ticks whole frames until at least `seconds` have passed.
    void Advance(float seconds) { Tick(static_cast<int>(std::ceil(seconds / Frame - 1e-3f))); }
    // A callback that writes `entry` into the journal.
    std::function<void()> Note(std::string entry) {
        return [this, entry = std::move(entry)] { journal.push_back(entry); };
    }
    // Every callback of a tween or sequence, writing `name.Callback`.
    template <typename H>
    H Noted(H handle, const std::string& name) {
        return handle.OnStart(Note(name + ".Start"))
            .OnPlay(Note(name + ".Play"))
            .OnUpdate(Note(name + ".Update"))
            .OnStepComplete(Note(name + ".Step"))
            .OnComplete(Note(name + ".Complete"))
            .OnKill(Note(name + ".Kill"));
    }
    // A linear value tween from 0 to 1 writing into `value`.
    Tween Ramp(float& value, float duration) {
        return Tween::Value(0.f, 1.f, duration, [&value](float v) { value = v; }).SetEase(Ease::Linear);
    }
    std::size_t Count(const std::string& entry) const {
        return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), entry));
    }

    std::vector<std::string> journal;
};

} // namespace clawline::engine
