/*
 * The static accessors, such as Time and World, take no engine argument, so these tests pin down
 * which engine answers them. The newest living engine does, unless an Engine::Use puts another in
 * its place for a scope, and with none left the calls throw. Two engines are also stepped in turn
 * and compared with solo runs, to show that neither leaks time or state into the other.
 */
#include "engine/host/Engine.hpp"

#include "engine/core/Errors.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tween.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace clawline::engine {
namespace {

// What answers for the running engine, each called as game code would.
const std::vector<std::pair<std::string, std::function<void()>>>& RunningParts() {
    // Each name labels its call in a failure message. The table is a static local, so the returned
    // reference stays valid.
    static const std::vector<std::pair<std::string, std::function<void()>>> parts = {
        {"the clock", [] { Time::DeltaTime(); }},
        {"the resource store", [] { Resources::Store(); }},
        {"the world", [] { World::Current(); }},
        {"a new object", [] { GameObject::Create("Late"); }},
    };
    return parts;
}

TEST(Engine, HandsItsOwnPartsOutWhileItRunsAndObjectsKnowTheirWorld) {
    Engine engine;
    engine.Scenes().RegisterScene("Test", [](Scene&) {});
    engine.Scenes().LoadScene("Test");
    EXPECT_EQ(&Time::CurrentClock(), &engine.GetClock());
    EXPECT_EQ(&Resources::Store(), &engine.Resources());
    EXPECT_EQ(&World::Current(), &engine.GetWorld());
    World& world = engine.GetWorld();
    EXPECT_EQ(&world.Scenes(), &engine.Scenes());
    EXPECT_EQ(&world.Routines(), &engine.Routines());
    EXPECT_EQ(&world.GetInput(), &engine.GetInput());
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.GetTransform());
    EXPECT_EQ(&parent.GetWorld(), &world);
    EXPECT_EQ(&child.GetWorld(), &world);
}

// Addresses are compared, so an equal part that belongs to another engine would not pass.
void ExpectPartsOf(Engine& engine) {
    EXPECT_EQ(&Time::CurrentClock(), &engine.GetClock());
    EXPECT_EQ(&Resources::Store(), &engine.Resources());
    EXPECT_EQ(&World::Current(), &engine.GetWorld());
    EXPECT_EQ(&PreferenceStore::Current(), &engine.Preferences());
    EXPECT_EQ(&Engine::Current(), &engine);
}

TEST(Engine, ASecondEngineAnswersWhileItLivesAndTheFirstOneForItsOwnUseAndAfter) {
    Engine first;
    {
        Engine second;
        ExpectPartsOf(second);
        {
            // The guard lasts for this block only: its end hands the answers back to the second
            // engine, whose own end hands them back to the first.
            const Engine::Use use(first);
            ExpectPartsOf(first);
        }
        ExpectPartsOf(second);
    }
    ExpectPartsOf(first);
}

// Moves its object by the clock's scaled time every update and counts the half seconds of game time a
// routine waits for; a tween moves it up at the same time.
class Drifter final : public Component {
public:
    int wakes = 0;

protected:
    void Start() override {
        StartRoutine(CountHalfSeconds());
        Tween::MoveY(transform(), 10.f, 3.f).Play();
    }
    // Reads the clock through the static accessor, so a step that ran with the wrong engine in
    // place would move the object by the wrong amount.
    void Update() override {
        transform().SetPosition(transform().Position() + glm::vec3(Time::DeltaTime(), 0.f, 0.f));
    }

private:
    // Never finishes by itself; wakes goes up once for each completed wait.
    Routine CountHalfSeconds() {
        while (true) {
            co_await WaitSeconds(0.5);
            ++wakes;
        }
    }
};

// Plain values copied out of a run, so they can still be compared after its engine is gone.
struct Drift {
    glm::vec3 position;
    int wakes;
    double time;
};

// An engine whose game runs at `timeScale` with one drifter in it.
struct DriftRun {
    explicit DriftRun(float timeScale) {
        // GameObject::Create is not told which engine to use, so this run's engine is put in place
        // while the drifter is made.
        const Engine::Use use(engine);
        engine.Scenes().RegisterScene("Test", [](Scene&) {});
        engine.Scenes().LoadScene("Test");
        engine.GetClock().timeScale = timeScale;
        drifter = &GameObject::Create("Drifter").AddComponent<Drifter>();
    }
    Drift Now() { return {drifter->transform().Position(), drifter->wakes, engine.GetClock().time}; }
    Engine engine;
    // Points into the engine's world, so it is good only while the engine lives.
    Drifter* drifter = nullptr;
};

// Compares exactly, without a tolerance: the same steps in the same order must give the same
// floats.
void ExpectSameDrift(const Drift& actual, const Drift& expected, const char* which) {
    EXPECT_EQ(actual.position, expected.position) << which;
    EXPECT_EQ(actual.wakes, expected.wakes) << which;
    EXPECT_EQ(actual.time, expected.time) << which;
}

TEST(Engine, EnginesSteppedInTurnEachPlayAsTheyWouldAlone) {
    // At 60 frames a second this is 2.5 seconds, or about 1.25 seconds of game time at scale 0.5
    // and 5 seconds at scale 2.
    constexpr int Frames = 150;
    // The run ends with the lambda, so the two reference runs never overlap.
    auto alone = [](float timeScale) {
        DriftRun run(timeScale);
        for (int i = 0; i < Frames; ++i) {
            run.engine.Tick(1.0 / 60.0);
        }
        return run.Now();
    };
    const Drift slowAlone = alone(0.5f);
    const Drift fastAlone = alone(2.f);

    DriftRun slow(0.5f);
    DriftRun fast(2.f);
    // Alternating every frame means each Tick follows one of the other engine and has to put its
    // own parts back in place.
    for (int i = 0; i < Frames; ++i) {
        slow.engine.Tick(1.0 / 60.0);
        fast.engine.Tick(1.0 / 60.0);
    }
    ExpectSameDrift(slow.Now(), slowAlone, "the slow engine");
    ExpectSameDrift(fast.Now(), fastAlone, "the fast engine");
    EXPECT_NE(slowAlone.position, fastAlone.position) << "the two runs must differ to show anything";
}

TEST(Engine, OnceEndedNothingAnswersForItAndANewOneHandsOutItsOwn) {
    { Engine ended; }
    EXPECT_FALSE(World::Exists());
    for (const auto& [part, use] : RunningParts()) {
        EXPECT_THROW(use(), InvalidOperationException) << part;
    }
    Engine next;
    // The scene is loaded before the calls because one of them creates a game object.
    next.Scenes().RegisterScene("Test", [](Scene&) {});
    next.Scenes().LoadScene("Test");
    for (const auto& [part, use] : RunningParts()) {
        EXPECT_NO_THROW(use()) << part;
    }
    EXPECT_EQ(&World::Current(), &next.GetWorld());
}

} // namespace
} // namespace clawline::engine
