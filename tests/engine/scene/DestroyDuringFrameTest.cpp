#include "engine/EngineFixture.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/tween/Tween.hpp"

#include <functional>
#include <vector>

namespace clawline::engine {
namespace {

// A late mover, as a coin effect is: it runs in the late-update pass.
class LateMover : public Component {
protected:
    void LateUpdate() override { transform().SetLocalPosition(transform().LocalPosition() + glm::vec3(1.f)); }
};

// Calls `act` once, in the second frame, from the phase it is asked for.
class Killer : public Component {
public:
    enum class From { Update, LateUpdate, FixedUpdate, Routine, TweenCallback };
    Killer(From from, std::function<void()> act) : _from(from), _act(std::move(act)) {}

protected:
    void Start() override {
        if (_from == From::Routine) {
            StartRoutine(ActNextFrame());
        } else if (_from == From::TweenCallback) {
            Tweens::Sequence().AppendInterval(0.02f).AppendCallback([this] { ActOnce(); }).Play();
        }
    }
    void Update() override { ActIn(From::Update); }
    void LateUpdate() override { ActIn(From::LateUpdate); }
    void FixedUpdate() override { ActIn(From::FixedUpdate); }

private:
    Routine ActNextFrame() {
        co_await NextFrame();
        ActOnce();
    }
    void ActIn(From phase) {
        if (_from == phase && (phase == From::FixedUpdate || ++_calls == 2)) {
            ActOnce();
        }
    }
    void ActOnce() {
        if (_act) {
            std::exchange(_act, nullptr)();
        }
    }
    From _from;
    std::function<void()> _act;
    int _calls = 0;
};

// Shows its effects again once, in its first frame, as a panel shown again shows what it holds.
class Pool : public Component {
public:
    std::vector<GameObject*> effects;

protected:
    void Update() override {
        for (GameObject* effect : std::exchange(effects, {})) {
            effect->SetActive(false);
            effect->SetActive(true);
        }
    }
};

class DestroyDuringFrame : public EngineFixture, public testing::WithParamInterface<Killer::From> {};

// Effects shown again, with late movers, destroyed (the last made first, some hidden before) from every phase
// of the frame after: none may stay in a pass list, or a later walk reads freed memory (AddressSanitizer says
// so) and the world stops.
TEST_P(DestroyDuringFrame, LeavesEveryPassListBeforeItsMemoryGoes) {
    std::vector<GameObject*> effects;
    for (int i = 0; i < 6; ++i) {
        GameObject& effect = GameObject::Create("CoinEffect");
        effect.AddComponent<LateMover>();
        GameObject::Create("Spark", &effect.GetTransform()).AddComponent<LateMover>();
        effects.push_back(&effect);
    }
    GameObject::Create("Pool").AddComponent<Pool>().effects = effects;
    GameObject::Create("Killer").AddComponent<Killer>(GetParam(), [&effects] {
        for (auto effect = effects.rbegin(); effect != effects.rend(); ++effect) {
            if ((effect - effects.rbegin()) % 2 == 0) {
                (*effect)->SetActive(false);
            }
            GameObject::Destroy(**effect);
        }
        // Made in the same frame, after the destroy: it must live on.
        GameObject::Create("Survivor").AddComponent<LateMover>();
    });
    Tick(10);
    GameObject* survivor = FindGameObject("Survivor", false);
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(FindGameObject("CoinEffect", true), nullptr);
    EXPECT_GT(survivor->GetTransform().LocalPosition().x, 0.f);
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, DestroyDuringFrame,
                         testing::Values(Killer::From::Update, Killer::From::LateUpdate,
                                         Killer::From::FixedUpdate, Killer::From::Routine,
                                         Killer::From::TweenCallback));

} // namespace
} // namespace clawline::engine
