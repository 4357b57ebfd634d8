// A world's context holds one object of each type for that world alone: a new engine starts from nothing,
// and what its objects reach there while they go is still there.
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace clawline::engine {
namespace {

struct Tally {
    int count = 0;
};

// Notes in a journal when the context lets it go.
struct Witness {
    std::vector<std::string>* journal = nullptr;
    ~Witness() {
        if (journal) {
            journal->push_back("context let go");
        }
    }
};

// At its end, counts in the world's tally and notes it.
class Counter final : public Component {
public:
    explicit Counter(std::vector<std::string>& journal) : _journal(journal) {}

protected:
    void OnDestroy() override {
        ++gameObject().GetWorld().Context<Tally>().count;
        _journal.push_back("object gone");
    }

private:
    std::vector<std::string>& _journal;
};

TEST(WorldContext, IsOnePerTypeAndWorldAndOutlivesTheWorldsObjects) {
    std::vector<std::string> journal;
    {
        Engine engine;
        engine.Scenes().RegisterScene("Test", [](Scene&) {});
        engine.Scenes().LoadScene("Test");
        World& world = engine.GetWorld();
        world.Context<Tally>().count = 5;
        EXPECT_EQ(&world.Context<Tally>(), &world.Context<Tally>());
        EXPECT_EQ(world.Context<Tally>().count, 5);
        world.Context<Witness>().journal = &journal;
        GameObject::Create("counter").AddComponent<Counter>(journal);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"object gone", "context let go"}));

    Engine next;
    EXPECT_EQ(next.GetWorld().Context<Tally>().count, 0) << "a new engine carries nothing over";
}

} // namespace
} // namespace clawline::engine
