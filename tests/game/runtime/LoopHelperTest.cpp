/*
 * Checks when callbacks join and leave the update loop. Registrations and removals are queued and
 * applied at the end of a dispatch, so a change never alters the dispatch it was made in. The
 * fixture's hooks push their names into one list, and Dispatch clears that list, runs one update
 * and returns it, so a result covers a single dispatch. A table of cases compares three dispatches
 * in a row; the other tests cover throwing hooks, Clear and the phases driven by the engine.
 */
#include "game/runtime/LoopHelper.hpp"

#include "engine/EngineFixture.hpp"
#include "engine/core/Log.hpp"

#include <string>
#include <vector>

namespace clawline::game {
namespace {

class FrameLoop : public engine::EngineFixture {
public:
    FrameLoop() : helper(engine::GameObject::Create("LoopHelper").AddComponent<LoopHelper>()) {}

    std::function<void()> Hook(const std::string& name) {
        return [this, name] { calls.push_back(name); };
    }
    // Runs one update dispatch and returns who was called in it.
    std::vector<std::string> Dispatch() {
        calls.clear();
        helper.DispatchUpdate();
        return calls;
    }

    LoopHelper& helper;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(FrameLoop, ChangesWaitForTheEndOfTheNextDispatch) {
    const struct {
        const char* name;
        std::function<void(FrameLoop&)> arrange; // before the first dispatch
        std::function<void(FrameLoop&)> during;  // from inside the first dispatch (by hook "a")
        Calls first, second, third;
    } cases[] = {
        {"registered outside a dispatch: first called in the dispatch after the next",
         [](FrameLoop& t) { t.helper.RegisterUpdateCallback(t.Hook("a"), "A"); },
         nullptr,
         {},
         {"a"},
         {"a"}},
        {"registered during a dispatch: called from the next one",
         [](FrameLoop& t) {
             t.helper.RegisterUpdateCallback(t.Hook("a"), "A");
             t.helper.DispatchUpdate();
         },
         [](FrameLoop& t) { t.helper.RegisterUpdateCallback(t.Hook("b"), "B"); },
         {"a"},
         {"a", "b"},
         {"a", "b"}},
        {"the same key twice: both called, one removal takes the first",
         [](FrameLoop& t) {
             t.helper.RegisterUpdateCallback(t.Hook("a1"), "A");
             t.helper.RegisterUpdateCallback(t.Hook("a2"), "A");
             t.helper.DispatchUpdate();
         },
         [](FrameLoop& t) { t.helper.UnRegisterUpdate("A"); },
         {"a1", "a2"},
         {"a2"},
         {"a2"}},
        {"removed during the dispatch it comes later in: still called in it, never again",
         [](FrameLoop& t) {
             // Hook A asks for B's removal in every dispatch, so after the first one the request
             // names a key that is already gone.
             t.helper.RegisterUpdateCallback(
                 [&t] {
                     t.calls.push_back("a");
                     t.helper.UnRegisterUpdate("B");
                 },
                 "A");
             t.helper.RegisterUpdateCallback(t.Hook("b"), "B");
             t.helper.DispatchUpdate();
         },
         nullptr,
         {"a", "b"},
         {"a"},
         {"a"}},
        {"removing a key that is not there does nothing",
         [](FrameLoop& t) {
             t.helper.RegisterUpdateCallback(t.Hook("a"), "A");
             t.helper.UnRegisterUpdate("Nobody");
             t.helper.DispatchUpdate();
         },
         nullptr,
         {"a"},
         {"a"},
         {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLoop& t = *this;
        // The cases share one helper. Clear leaves queued changes alone, so the dispatch applies
        // them and the second Clear removes what they added.
        helper.Clear();
        helper.DispatchUpdate(); // drain what an earlier case left queued
        helper.Clear();
        c.arrange(t);
        if (c.during) {
            // The change is made by a hook of its own, which makes it only once. Without done, the
            // second case would register b again in each dispatch and its third result would be a,
            // b, b.
            helper.RegisterUpdateCallback(
                [&t, &c, done = false]() mutable {
                    if (!done) {
                        done = true;
                        c.during(t);
                    }
                },
                "Trigger");
            // Hooks that have already joined run here too, but Dispatch clears calls before it
            // records its own.
            helper.DispatchUpdate(); // the trigger joins
        }
        auto withoutTrigger = [](Calls calls) { return calls; };
        EXPECT_EQ(withoutTrigger(Dispatch()), c.first);
        EXPECT_EQ(withoutTrigger(Dispatch()), c.second);
        EXPECT_EQ(withoutTrigger(Dispatch()), c.third);
    }
}

TEST_F(FrameLoop, AHookThatThrowsEveryFrameStopsNobodyElse) {
    helper.RegisterUpdateCallback(Hook("a"), "A");
    helper.RegisterUpdateCallback([] { throw std::runtime_error("broken hook"); }, "Broken");
    helper.RegisterUpdateCallback(Hook("c"), "C");
    // The broken hook joins at the end of this dispatch and first throws in the next one, so three
    // frames make exactly three log lines.
    helper.DispatchUpdate();
    engine::Log::ClearRecent();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Dispatch(), (Calls{"a", "c"}));
    }
    int logged = 0;
    for (const auto& line : engine::Log::Recent()) {
        logged += line.text == "broken hook" ? 1 : 0;
    }
    EXPECT_EQ(logged, 3);
}

TEST_F(FrameLoop, ClearEmptiesAtOnceAndQueuedChangesStillApply) {
    helper.RegisterUpdateCallback(Hook("a"), "A");
    helper.DispatchUpdate();
    helper.RegisterUpdateCallback(Hook("b"), "B");
    // b is still queued when Clear empties the active list. The next dispatch therefore calls
    // nobody and lets b join at its end, and the one after it calls b.
    helper.Clear();
    EXPECT_TRUE(helper.UpdateCallbacks().empty());
    EXPECT_EQ(Dispatch(), Calls{});
    EXPECT_EQ(Dispatch(), Calls{"b"});
}

TEST_F(FrameLoop, ThePhasesRunFromTheEngineFrame) {
    helper.RegisterUpdateCallback(Hook("update"), "S");
    // One key can serve in all three phases at once.
    helper.RegisterFixedUpdateCallback(Hook("fixed"), "S");
    helper.RegisterLateUpdateCallback(Hook("late"), "S");
    Tick(3); // the hooks join at the end of their phase's next dispatch
    calls.clear();
    Tick(60); // one second: sixty frames and fifty fixed steps of 0.02 s
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "update"), 60);
    // Steps and frames do not line up, as a frame lasts about 0.0167 s, so one step more or less
    // may fall into the second.
    EXPECT_NEAR(std::count(calls.begin(), calls.end(), "fixed"), 50, 1);
    EXPECT_EQ(calls.back(), "late");
}

} // namespace
} // namespace clawline::game
