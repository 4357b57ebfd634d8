/*
 * Checks when a single tween moves and which callbacks it fires: first update, delay, time scales,
 * loops, pausing, completing, killing and the loss of its target. Tests tick the headless engine
 * in frames of 1/60 s and compare the value a tween wrote, or the journal of its callbacks, with
 * numbers worked out from the frame count. Where a test must tell "not moved yet" from "at the
 * start", the value begins at -1, which a 0 to 1 ramp does not write. Many tests clear the journal
 * midway, so that what they compare belongs to the step under test.
 */
#include "TweenFixture.hpp"

#include "engine/core/Ref.hpp"

#include <gmock/gmock.h>

namespace clawline::engine {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using TweenPlayback = TweenFixture;

// Makes one linear tween during its first Update, to show whether a tween born in the component
// phase still moves in that same frame.
class TweenMaker : public Component {
public:
    // Stays at -1 until the tween first writes.
    float value = -1.f;

protected:
    void Update() override {
        if (!_made) {
            _made = true;
            Tween::Value(0.f, 1.f, 1.f, [this](float v) { value = v; }).SetEase(Ease::Linear);
        }
    }

private:
    // Without it each frame would start another tween writing into the same value.
    bool _made = false;
};

TEST_F(TweenPlayback, ACreatedTweenFirstMovesInTheNextTweenUpdateByThatFramesTime) {
    float value = -1.f;
    Noted(Ramp(value, 1.f), "t");
    EXPECT_EQ(value, -1.f); // nothing happens at creation
    engine.Tick(0.f);       // nor in a frame without time
    EXPECT_EQ(value, -1.f);
    EXPECT_TRUE(journal.empty());
    Tick();
    EXPECT_NEAR(value, Frame, 1e-5f); // the first update applies elapsed = dt, never 0

    // Made in a component's Update of this frame: this frame's tween update reaches it.
    auto& maker = GameObject::Create("maker").AddComponent<TweenMaker>();
    // The component's first Update and the tween's first step both fall into this one tick, so the
    // value is already one frame along.
    Tick();
    EXPECT_NEAR(maker.value, Frame, 1e-5f);
}

TEST_F(TweenPlayback, ATweenMadeFromATweenCallbackWaitsForTheNextUpdate) {
    float inner = -1.f;
    // The zero-length tween completes in the first tick, so the ramp is created in the middle of
    // the tween update. It is not visited in that pass and has its first step, one frame long, in
    // the second tick.
    Tween::Value(0.f, 1.f, 0.f, [](float) {}).OnComplete([&] { Ramp(inner, 1.f); });
    Tick();
    EXPECT_EQ(inner, -1.f);
    Tick();
    EXPECT_NEAR(inner, Frame, 1e-5f);
}

TEST_F(TweenPlayback, TheStartValueIsReadAtTheFirstUpdateNotAtCreation) {
    float x = 0.f;
    Tween::To([&] { return x; }, [&](float v) { x = v; }, 10.f, 1.f).SetEase(Ease::Linear);
    x = 4.f; // moved after creation, before the first update
    Tick(30);
    // Half of the way from 4 to 10 is 7; a start read at creation would have given 5.
    EXPECT_NEAR(x, 7.f, 1e-3f);
}

TEST_F(TweenPlayback, DelayCountsDownFirstAndItsLeftoverGoesIntoTheTween) {
    float value = -1.f;
    // Six frames are 0.1 s, still inside the delay, and no callback has fired. The seventh reaches
    // 0.1167 s, so about 0.0067 s is left over for the ramp, less than a full frame.
    Noted(Ramp(value, 1.f).SetDelay(0.11f), "t");
    Tick(6);
    EXPECT_TRUE(journal.empty());
    Tick(); // 0.117 s: the delay ran out during this frame
    EXPECT_GT(value, 0.f);
    EXPECT_LT(value, Frame + 1e-3f);
    EXPECT_THAT(journal, ElementsAre("t.Start", "t.Play", "t.Update"));
}

TEST_F(TweenPlayback, ScaledUnscaledAndOwnTimeScale) {
    const struct {
        float timeScale;
        bool unscaled;
        float ownScale;
        // 30 frames are 0.5 s, multiplied by the global scale unless the tween is unscaled, and by
        // its own scale in either case. So {0.5, true, 0.5} gives 0.5 * 0.5 = 0.25, and -1 means
        // the value was not written at all.
        float expected; // after 30 frames of a 1 s linear tween
    } cases[] = {
        {1.f, false, 1.f, 0.5f},   {0.f, false, 1.f, -1.f}, // a scaled tween does not move while time stands
        {0.f, true, 1.f, 0.5f},                             // an unscaled one does
        {0.5f, false, 1.f, 0.25f}, {1.f, false, 2.f, 1.f},  {0.5f, true, 0.5f, 0.25f},
    };
    for (const auto& c : cases) {
        Time::SetTimeScale(c.timeScale);
        float value = -1.f;
        Ramp(value, 1.f).SetUpdate(c.unscaled).SetTimeScale(c.ownScale);
        Tick(30);
        EXPECT_NEAR(value, c.expected, 1e-3f) << c.timeScale << " " << c.unscaled << " " << c.ownScale;
    }
}

TEST_F(TweenPlayback, LateTweensRunAfterTheNormalOnesInCreationOrder) {
    // Created first on purpose: creation order alone would put it at the front of the journal.
    Tween::Value(0.f, 1.f, 0.f, [](float) {}).SetUpdateLate().OnComplete(Note("late"));
    Tween::Value(0.f, 1.f, 0.f, [](float) {}).OnComplete(Note("normal-1"));
    Tween::Value(0.f, 1.f, 0.f, [](float) {}).OnComplete(Note("normal-2"));
    Tick();
    EXPECT_THAT(journal, ElementsAre("normal-1", "normal-2", "late"));
}

TEST_F(TweenPlayback, CallbacksOfOneUpdateComeInTheirOrder) {
    // Zero length: every callback fires in the first update. A long step over three loops: three steps.
    Noted(Tween::Value(0.f, 1.f, 0.f, [](float) {}), "zero");
    // Three loops of 0.05 s fit into the one 0.3 s step. The loops report a step each, but there
    // is a single OnUpdate for the whole frame.
    Noted(Tween::Value(0.f, 1.f, 0.05f, [](float) {}).SetLoops(3), "loops");
    Time::SetTimeScale(18.f); // one step of 0.3 s
    engine.Tick(1.f / 60.f);
    EXPECT_THAT(journal, ElementsAre("zero.Start", "zero.Play", "zero.Update", "zero.Step", "zero.Complete",
                                     "loops.Start", "loops.Play", "loops.Update", "loops.Step", "loops.Step",
                                     "loops.Step", "loops.Complete",
                                     // OnKill of finished tweens after the whole tween update
                                     "zero.Kill", "loops.Kill"));
}

TEST_F(TweenPlayback, LoopsRestartYoyoAndIncremental) {
    const struct {
        LoopType type;
        int loops;
        float middleOfSecondLoop; // a 0..1 linear tween of 0.5 s
        float end;
        std::size_t steps;
    } cases[] = {
        {LoopType::Restart, 2, 0.5f, 1.f, 2},
        {LoopType::Yoyo, 2, 0.5f, 0.f, 2}, // there and back: ends on the start value
        {LoopType::Yoyo, 3, 0.5f, 1.f, 3},
        {LoopType::Incremental, 2, 1.5f, 2.f, 2},
        {LoopType::Restart, 0, 1.f, 1.f, 1}, // 0 means once
    };
    for (const auto& c : cases) {
        journal.clear();
        float value = -1.f;
        auto t = Noted(Ramp(value, 0.5f).SetLoops(c.loops, c.type), "t");
        // The duration covers all loops, with 0 counted as one.
        EXPECT_FLOAT_EQ(t.Duration(), 0.5f * static_cast<float>(std::max(c.loops, 1)));
        // 0.75 s, the middle of the second 0.5 s loop. Incremental stands at 1.5 there because its
        // second loop begins where the first ended.
        Tick(45);
        // With 0 loops there is no second loop; the tween has ended at 0.5 s.
        if (c.loops != 0) {
            EXPECT_NEAR(value, c.middleOfSecondLoop, 1e-3f);
        }
        // 2.25 s in all, past the longest case of three loops or 1.5 s.
        Advance(1.5f);
        EXPECT_NEAR(value, c.end, 1e-5f);
        EXPECT_EQ(Count("t.Step"), c.steps);
        EXPECT_EQ(Count("t.Complete"), 1u);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenPlayback, YoyoPlaysTheForwardCurveInReverse) {
    float value = -1.f;
    Ramp(value, 1.f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Tick(15);
    const float forward = value; // a quarter of the way there
    // 105 frames are 1.75 s, 0.25 s before the end. Reversing the curve gives 0.25 * 0.25 = 0.0625
    // again, while easing the way back afresh would give 1 - 0.75 * 0.75 = 0.4375.
    Tick(90);                    // a quarter from the end of the way back
    EXPECT_NEAR(value, forward, 1e-3f);
}

TEST_F(TweenPlayback, AnEndlessTweenNeverCompletes) {
    float value = 0.f;
    auto t = Noted(Ramp(value, 0.1f).SetLoops(-1), "t");
    Advance(2.f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(t.CompletedLoops(), 19);
    t.Kill(true); // cannot be completed: only killed
    EXPECT_EQ(Count("t.Complete"), 0u);
    // Only the last entry is compared, since two seconds of updates and steps come before it.
    EXPECT_EQ(journal.back(), "t.Kill");
}

TEST_F(TweenPlayback, KillWithAndWithoutCompletion) {
    const struct {
        bool complete;
        float value;
        std::vector<std::string> callbacks; // after the first update
    } cases[] = {
        {false, 0.25f, {"t.Kill"}},
        {true, 1.f, {"t.Update", "t.Complete", "t.Kill"}}, // no OnStart, no OnStepComplete
    };
    for (const auto& c : cases) {
        float value = 0.f;
        auto t = Noted(Ramp(value, 1.f), "t");
        Tick(15);
        journal.clear();
        // Takes effect at once: value and callbacks are compared before another tick. The tick
        // further down shows that nothing moves the value afterwards.
        t.Kill(c.complete);
        EXPECT_NEAR(value, c.value, 1e-3f);
        EXPECT_THAT(journal, ElementsAreArray(c.callbacks));
        EXPECT_FALSE(t.IsActive());
        Tick();
        EXPECT_NEAR(value, c.value, 1e-3f);
    }
}

TEST_F(TweenPlayback, CompletingATweenThatNeverPlayedReadsItsStartThenJumpsToTheEnd) {
    float x = 3.f;
    auto t = Noted(
        Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f).SetRelative().SetDelay(5.f), "t");
    // Called before any tick and with the 5 s delay untouched. The start is read now as 3, so the
    // relative end is 4, and OnStart and OnPlay are left out because the tween never began to
    // play.
    t.Complete();
    EXPECT_FLOAT_EQ(x, 4.f);
    EXPECT_THAT(journal, ElementsAre("t.Update", "t.Complete", "t.Kill"));
}

TEST_F(TweenPlayback, KillFromACallbackTakesEffectWhenTheCallbackReturns) {
    // Declared before it is assigned so that the callback can capture it by reference and find the
    // finished handle when it runs.
    Tween self;
    // Takes the place of the OnUpdate set by Noted, which is why the journal holds a single
    // "t.Update". The zero-length tween would go on to its step and completion in this same
    // update; the kill cuts both off, but not the rest of the callback.
    self = Noted(Tween::Value(0.f, 1.f, 0.f, [](float) {}), "t").OnUpdate([&] {
        journal.push_back("t.Update");
        self.Kill();
        journal.push_back("after kill");
    });
    Tick();
    EXPECT_THAT(journal, ElementsAre("t.Start", "t.Play", "t.Update", "after kill", "t.Kill"));
}

TEST_F(TweenPlayback, CompleteFromItsOwnCallbackFinishesAfterTheCallback) {
    float value = 0.f;
    Tween self;
    // Asks for completion from the first callback, after one frame of a 1 s ramp. The value still
    // ends on 1, and OnComplete runs once.
    self = Ramp(value, 1.f).OnStart([&] { self.Complete(); }).OnComplete(Note("complete"));
    Tick();
    EXPECT_FLOAT_EQ(value, 1.f);
    EXPECT_THAT(journal, ElementsAre("complete"));
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenPlayback, DestroyingTheLinkedObjectKillsTheTweenWithoutCallbacks) {
    auto& banner = GameObject::Create("banner");
    auto t = Noted(Tween::LocalMoveX(banner, 5.f, 1.f).Link(banner), "t");
    Tick();
    GameObject::Destroy(banner); // it goes at the end of the next frame
    // Two seconds, enough for the 1 s move to have completed if the link had not ended it.
    Tick(120);
    EXPECT_EQ(Count("t.Complete"), 0u);
    EXPECT_EQ(Count("t.Kill"), 0u);
    EXPECT_FALSE(t.IsActive());
    journal.clear();
    t.Kill(true); // a handle of a killed tween does nothing
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenPlayback, ATweenWhoseTargetIsDestroyedEndsQuietlyWithoutALink) {
    auto& toy = GameObject::Create("toy");
    auto t = Noted(Tween::Scale(toy, 2.f, 1.f), "t");
    Tick(10);
    GameObject::Destroy(toy);
    // The toy goes during this tick; the 60 that follow would carry a surviving tween past its 1 s
    // end.
    Tick();
    journal.clear();
    Tick(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(journal.empty()); // not even OnKill
}

TEST_F(TweenPlayback, StaleHandlesDoNothing) {
    float first = 0.f;
    auto finished = Ramp(first, 0.f);
    Tick();
    ASSERT_FALSE(finished.IsActive());

    float second = 0.f;
    auto running = Ramp(second, 1.f); // may take the finished tween's slot
    // None of these calls may reach the running tween, even if it sits in the same slot. A leak
    // would show below: the pause, delay or ease would keep it from 0.5 after 30 frames, and the
    // completion would write "stale".
    finished.SetEase(Ease::InBack).SetLoops(3).SetDelay(2.f).OnComplete(Note("stale")).Pause();
    finished.Kill(true);
    finished.Complete();
    EXPECT_EQ(finished.Elapsed(), 0.f);
    EXPECT_EQ(finished.Duration(), 0.f);
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill();

    Tick(30);
    EXPECT_NEAR(second, 0.5f, 1e-3f);
    EXPECT_TRUE(running.IsPlaying());
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenPlayback, KillAllWithCompletion) {
    float a = 0.f;
    float b = 0.f;
    Ramp(a, 1.f);
    // Still in its 1 s delay when everything is killed, so completion has to bring it to its end
    // without it having played.
    Ramp(b, 2.f).SetDelay(1.f);
    Tick();
    Tweens::KillAll(true);
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 1.f);
}

TEST_F(TweenPlayback, PauseHoldsAndPlayResumes) {
    float value = 0.f;
    auto t = Noted(Ramp(value, 1.f), "t");
    Tick(15);
    t.Pause();
    Tick(30);
    EXPECT_NEAR(value, 0.25f, 1e-3f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Tick(15);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    // OnPlay fires at the first start and again on resuming, whereas OnStart belongs to the first
    // start alone.
    EXPECT_EQ(Count("t.Play"), 2u);
    EXPECT_EQ(Count("t.Start"), 1u);
}

} // namespace
} // namespace clawline::engine
