/*
 * Boots the game against a small engine and checks when systems named in a JSON config are
 * created, initialised, updated, shut down and destroyed. The recording systems write their
 * lifecycle calls into one journal, and the fixture registers a template for each system under the
 * short name the JSON uses. A test sets its config first, then boots a scene, ticks frames and
 * compares the journal, the log and the manager's lists. Ticks matter as much as calls, because
 * loop registrations, object destruction and scene loads take effect as frames pass.
 */
#include "game/runtime/GameSystemManager.hpp"
#include "game/SystemsConfig.hpp"

#include "engine/core/Log.hpp"
#include "game/content/GameBootstrap.hpp"
#include "game/runtime/Loop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace clawline::game {
namespace {

// One journal for the whole file, so the order of entries across different systems can be
// compared. The fixture's constructor empties it, or a test would see the entries of the one
// before.
std::vector<std::string> journal;

// Self is handed on to the base so that each system gets an Instance() of its own. Entries carry
// the system's Name(), which follows the class and not the template: the template "First" yields
// "FirstSceneSystem.Initialize".
template <typename Self>
class Recording : public GameSystemBase<Self> {
public:
    void OnUpdate() override { journal.push_back(this->Name() + ".OnUpdate"); }

protected:
    void OnInitialize() override { journal.push_back(this->Name() + ".Initialize"); }
    void OnAllSystemInitialized() override { journal.push_back(this->Name() + ".AllInitialized"); }
    void OnShutdown() override { journal.push_back(this->Name() + ".Shutdown"); }
};

class AlwaysOn final : public Recording<AlwaysOn> {};
class FirstSceneSystem final : public Recording<FirstSceneSystem> {};
class SecondSceneSystem final : public Recording<SecondSceneSystem> {};
class FailingSystem final : public Recording<FailingSystem> {
protected:
    void OnInitialize() override {
        // Written before the throw, so the journal shows the attempt even though initialisation
        // never finishes.
        journal.push_back("FailingSystem.Initialize");
        throw std::runtime_error("no sound device");
    }
};

class SystemHost : public testing::Test {
protected:
    SystemHost() {
        journal.clear();
        engine::Log::ClearRecent();
        Register<AlwaysOn>("AlwaysOn");
        Register<FirstSceneSystem>("First");
        Register<SecondSceneSystem>("Second");
        Register<FailingSystem>("Failing");
        // The scenes are empty because the systems come from the config. "Elsewhere" is known to
        // the engine too, so its failure in a later test is about the system list and not about an
        // unregistered scene.
        for (const char* scene : {"MainMenu", "Gameplay", "Elsewhere"}) {
            engine.Scenes().RegisterScene(scene, [](engine::Scene&) {});
        }
    }
    template <typename T>
    void Register(const std::string& name) {
        engine.Resources().RegisterTemplate(name, [name](engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& object = engine::GameObject::Create(name, parent);
            object.AddComponent<T>();
            return object;
        });
    }
    void Configure(const char* json) { UseSystemsConfig(engine.Resources(), json); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(1.f / 60.f);
        }
    }

    engine::Engine engine;
};

TEST_F(SystemHost, BootsAlwaysOnThenSceneSystemsEachListInitialisingFully) {
    Configure(R"({"_alwaysOnSystems": ["AlwaysOn"], "_mainSceneSystems": [],
                  "_gameSceneSystems": ["First", "Second"], "_editorSystems": []})");
    GameBootstrap::Boot(engine, "Gameplay");
    // The always-on list goes through both steps before the scene list begins. Within a list every
    // Initialize comes before the first AllInitialized, so First can count on Second having been
    // initialised by then.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "AlwaysOn.Initialize", "AlwaysOn.AllInitialized", "FirstSceneSystem.Initialize",
                           "SecondSceneSystem.Initialize", "FirstSceneSystem.AllInitialized",
                           "SecondSceneSystem.AllInitialized"}));
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    ASSERT_NE(AlwaysOn::Instance(), nullptr);
    EXPECT_EQ(AlwaysOn::Instance()->Name(), "AlwaysOn");
    EXPECT_EQ(AlwaysOn::Instance()->transform().Parent()->gameObject().Name(), "GameSystemManagerGO");

    journal.clear();
    Tick(2); // registrations join at the end of the first dispatch
    EXPECT_EQ(journal, (std::vector<std::string>{"AlwaysOn.OnUpdate", "FirstSceneSystem.OnUpdate",
                                                 "SecondSceneSystem.OnUpdate"}));
}

TEST_F(SystemHost, AFailedInitialisationIsLoggedAndTheSystemStillRunsAndShutsDown) {
    Configure(R"({"_alwaysOnSystems": [], "_mainSceneSystems": [],
                  "_gameSceneSystems": ["Failing", "First"], "_editorSystems": []})");
    GameBootstrap::Boot(engine, "Gameplay");
    EXPECT_TRUE(engine::Log::RecentContains("Initialization of FailingSystem failed"));
    EXPECT_TRUE(engine::Log::RecentContains("no sound device"));
    // The throw does not drop the system from the list: Failing and First are both counted.
    EXPECT_EQ(GameSystemManager::SceneSystems().size(), 2u);
    Tick(2);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "FailingSystem.AllInitialized"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "FailingSystem.OnUpdate"), journal.end());

    // The Ref turns false once its component is destroyed, which a plain pointer could not show.
    engine::Ref<FailingSystem> failing = FailingSystem::Instance();
    GameSystemManager::ShutdownCurrentSceneSystems();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "FailingSystem.Shutdown"), journal.end());
    // The list empties during the call, while the objects last until the next tick ends.
    EXPECT_TRUE(GameSystemManager::SceneSystems().empty());
    Tick();
    EXPECT_FALSE(failing) << "destroyed at the end of the frame";
    EXPECT_EQ(FailingSystem::Instance(), nullptr) << "no access to a system that is gone";
    journal.clear();
    Tick(2);
    EXPECT_TRUE(journal.empty()) << "its loop entries have been removed";
}

TEST_F(SystemHost, AnUnknownSceneFailsAfterTheAlwaysOnSystemsStarted) {
    Configure(R"({"_alwaysOnSystems": ["AlwaysOn"], "_mainSceneSystems": ["First"],
                  "_gameSceneSystems": [], "_editorSystems": []})");
    try {
        GameBootstrap::Boot(engine, "Elsewhere");
        FAIL() << "no error";
    } catch (const engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Unknown scene name: Elsewhere");
    }
    EXPECT_EQ(GameSystemManager::AlwaysOnSystems().size(), 1u);
    EXPECT_TRUE(GameSystemManager::SceneSystems().empty());
}

TEST_F(SystemHost, ARestartOfTheSceneMakesFreshSystems) {
    Configure(R"({"_alwaysOnSystems": ["AlwaysOn"], "_mainSceneSystems": [],
                  "_gameSceneSystems": ["First"], "_editorSystems": []})");
    GameBootstrap::Boot(engine, "Gameplay");
    Tick(2);
    engine::Ref<FirstSceneSystem> old = FirstSceneSystem::Instance();
    engine::Ref<AlwaysOn> alwaysOn = AlwaysOn::Instance();

    // The old systems are shut down before the load, and the new ones start in its completion
    // callback, when the new scene is there.
    GameSystemManager::ShutdownCurrentSceneSystems();
    bool restarted = false;
    engine.Scenes().LoadSceneAsync("Gameplay", engine::LoadSceneMode::Single).OnCompleted([&](auto&) {
        GameSystemManager::StartCurrentSceneSystems();
        restarted = true;
    });
    EXPECT_EQ(FirstSceneSystem::Instance(), old.Get()) << "the old instance stays until its object goes";
    Tick(3);
    ASSERT_TRUE(restarted);
    EXPECT_FALSE(old);
    ASSERT_NE(FirstSceneSystem::Instance(), nullptr);
    EXPECT_NE(engine::Ref<FirstSceneSystem>(FirstSceneSystem::Instance()), old);
    EXPECT_EQ(AlwaysOn::Instance(), alwaysOn.Get()) << "always-on systems live for the whole run";

    journal.clear();
    // Both instances would write the same name, so a leftover entry of the old one would push the
    // count past two.
    Tick(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "FirstSceneSystem.OnUpdate"), 2)
        << "exactly one entry per frame: the old one was removed before the new one joined";
}

TEST_F(SystemHost, AnEmptySceneListStartsNothing) {
    Configure(R"({"_alwaysOnSystems": ["AlwaysOn"], "_mainSceneSystems": [],
                  "_gameSceneSystems": [], "_editorSystems": []})");
    GameBootstrap::Boot(engine, "MainMenu");
    Tick(2);
    EXPECT_TRUE(GameSystemManager::SceneSystems().empty());
    // The one callback is the entry of AlwaysOn; the two ticks before gave it time to join.
    EXPECT_EQ(Loop::Helper()->UpdateCallbacks().size(), 1u);
}

} // namespace
} // namespace clawline::game
