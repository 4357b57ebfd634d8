/*
 * Runs coroutines owned by a Timer component and checks in which frame each one goes on. A routine
 * runs at once inside StartRoutine up to its first real wait, and later ticks of the engine resume
 * it. The routines write frame numbers and marker values into the timer's list, which the tests
 * compare with the expected order. The tests also cover errors passed to an awaiting routine, long
 * and deep awaits, and routines that end with their owner.
 */
#include "engine/EngineFixture.hpp"
#include "engine/core/Ref.hpp"
#include "engine/time/Time.hpp"

#include <vector>

namespace clawline::engine {
namespace {

class Timer : public Component {
public:
    std::vector<std::uint64_t> frames; // the frame each step of a routine ran in

    // Notes the frame before and after a single wait, so the difference between the two entries is
    // the length of the wait in frames.
    Routine Waits(int kind, double seconds) {
        frames.push_back(Time::FrameCount());
        switch (kind) {
        case 0:
            co_await NextFrame();
            break;
        case 1:
            co_await WaitSeconds(seconds);
            break;
        case 2:
            co_await WaitRealSeconds(seconds);
            break;
        default:
            co_await EndOfFrame();
            break;
        }
        frames.push_back(Time::FrameCount());
    }
    // Throws only after a wait, so the error arises while the engine is resuming the routine and
    // not inside StartRoutine.
    Routine Inner() {
        co_await NextFrame();
        frames.push_back(Time::FrameCount());
        throw std::runtime_error("inner failed");
    }
    static Routine EndsAtOnce() { co_return; }
    // Awaits routines that end without waiting, `count` times, all in the frame it starts in.
    Routine ManyThatEndAtOnce(int count) {
        for (int i = 0; i < count; ++i) {
            co_await EndsAtOnce();
        }
        frames.push_back(Time::FrameCount());
    }
    // A chain `depth` routines deep whose innermost waits a frame; each outer one goes on as the inner ends.
    Routine Deep(int depth) {
        if (depth == 0) {
            co_await NextFrame();
            frames.push_back(Time::FrameCount());
            co_return;
        }
        co_await Deep(depth - 1);
        // Marks of 100 and up cannot be mistaken for the small frame numbers, and they show the
        // order in which the levels finish.
        frames.push_back(100 + static_cast<std::uint64_t>(depth));
    }
    Routine Outer() {
        try {
            co_await Inner();
        } catch (const std::exception&) {
            // The wait that follows stands outside the handler because C++ does not allow co_await
            // inside a catch block.
            frames.push_back(1000);
        }
        co_await NextFrame();
        frames.push_back(Time::FrameCount());
    }
};

using Routines = EngineFixture;

TEST_F(Routines, EachWaitResumesInTheExpectedFrame) {
    const struct {
        int kind;
        double seconds;
        float timeScale;
        std::uint64_t resumedOn; // frames after the start frame 0
    } cases[] = {
        {0, 0.0, 1.f, 1},   // next frame
        {1, 0.5, 1.f, 30},  // half a second of game time
        {1, 0.5, 0.5f, 60}, // twice as long at half speed
        {2, 0.5, 0.f, 30},  // real time ignores the time scale
        {3, 0.0, 1.f, 0},   // end of this frame
    };
    for (const auto& c : cases) {
        // The clock is shared by all the cases, so each one sets its own scale before its routine
        // starts.
        Engine::Current().GetClock().timeScale = c.timeScale;
        Timer& timer = GameObject::Create("timer").AddComponent<Timer>();
        const std::uint64_t start = Time::FrameCount();
        timer.StartRoutine(timer.Waits(c.kind, c.seconds));
        // The limit of 100 ticks is above the longest wait of 60, so a routine that never resumes
        // fails the check below instead of hanging the test.
        for (int i = 0; i < 100 && timer.frames.size() < 2; ++i) {
            Tick();
        }
        ASSERT_EQ(timer.frames.size(), 2u) << "kind " << c.kind;
        // The routine starts between two ticks, so the first frame end it can meet is that of the
        // next tick. The table's 0 therefore stands for a difference of 1.
        EXPECT_EQ(timer.frames[1] - start, c.resumedOn == 0 ? 1 : c.resumedOn) << "kind " << c.kind;
    }
}

TEST_F(Routines, NestedRoutinesPassErrorsToTheirCaller) {
    Timer& timer = GameObject::Create("timer").AddComponent<Timer>();
    timer.StartRoutine(timer.Outer());
    Tick(3);
    ASSERT_EQ(timer.frames.size(), 3u);
    // In frame 1 the inner routine resumes and throws, and the outer one catches it in that same
    // frame (1, then 1000). Its own wait then ends in frame 2.
    EXPECT_EQ(timer.frames[0], 1u);
    EXPECT_EQ(timer.frames[1], 1000u);
    EXPECT_EQ(timer.frames[2], 2u);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(Routines, AwaitedRoutinesGoOnInTheSameFrameWithoutGrowingTheStack) {
    Timer& timer = GameObject::Create("timer").AddComponent<Timer>();
    const std::uint64_t start = Time::FrameCount();
    timer.StartRoutine(timer.ManyThatEndAtOnce(100000)); // one stack frame each would overflow the stack
    ASSERT_EQ(timer.frames.size(), 1u);
    EXPECT_EQ(timer.frames[0], start);

    timer.frames.clear();
    timer.StartRoutine(timer.Deep(3));
    EXPECT_TRUE(timer.frames.empty());
    Tick();
    // The innermost routine wakes in the next frame, and the three around it finish in that frame
    // from the inside out.
    EXPECT_EQ(timer.frames, (std::vector<std::uint64_t>{start + 1, 101, 102, 103}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(Routines, StopWhenTheOwnerIsDestroyedOrDeactivated) {
    for (bool destroy : {true, false}) {
        GameObject& object = GameObject::Create("timer");
        Timer& timer = object.AddComponent<Timer>();
        timer.StartRoutine(timer.Waits(1, 1.0));
        EXPECT_EQ(engine.Routines().Count(), 1u);
        if (destroy) {
            GameObject::Destroy(object);
        } else {
            object.SetActive(false);
        }
        Tick();
        // A destroyed owner is only gone at the end of a frame, so the count is read after a tick
        // in both rounds.
        EXPECT_EQ(engine.Routines().Count(), 0u);
        if (!destroy) {
            // The wait of one second would end after 60 ticks, so 70 prove that it was dropped.
            // Only the deactivated timer can still be read; the destroyed one no longer exists.
            Tick(70);
            EXPECT_EQ(timer.frames.size(), 1u);
        }
    }
}

TEST_F(Routines, WaitUntilChecksOncePerFrame) {
    Timer& timer = GameObject::Create("timer").AddComponent<Timer>();
    bool open = false;
    int checks = 0;
    // The coroutine reaches its captures through the lambda object, so the lambda is kept in a
    // variable that outlives the ticks. Calling a temporary one would leave them dangling.
    auto routine = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++checks;
            return open;
        });
        timer.frames.push_back(Time::FrameCount());
    };
    timer.StartRoutine(routine());
    Tick(3);
    open = true;
    Tick();
    // Three ticks find it closed and the fourth open. A check inside StartRoutine would have made
    // it five.
    EXPECT_EQ(checks, 4);
    ASSERT_EQ(timer.frames.size(), 1u);
    EXPECT_EQ(timer.frames[0], 4u);
}

} // namespace
} // namespace clawline::engine
