/*
 * Drives the claw with a reported finger in a running level and checks that it grabs a run, puts
 * it back on a chain, returns empty, or stays still once play is over. PlayWithTouches has to come
 * first, because it boots the game and waits for the toys that the tests then index. TouchAt turns
 * a world position into a tap, and the tests tick on until the claw has come to rest.
 */
#include "ChainPlayFixture.hpp"

#include "game/input/GameSpecificInputManager.hpp"
#include "game/services/CameraManager.hpp"

#include <algorithm>

namespace clawline::game {
namespace {

// The real game with the touch input in the gameplay scene and the gameplay input started before the chain
// manager makes the claw, so that a finger on the screen drives the claw.
class ClawPlay : public ChainPlayFixture {
protected:
    void PlayWithTouches(const std::vector<ToyId>& balls) {
        engine::ResourceStore& resources = engine.Resources();
        LevelSpecification spec;
        spec.LevelName = LevelId::Level000;
        spec.BallsToSpawn = balls;
        spec.BaseChainFlowSpeed = 0.5f;
        // The level is registered before Boot so that the game starts with it. The factory holds
        // its own copy of spec, which stays valid after this function returns.
        resources.Register<LevelConfiguration>("LevelConfiguration", [spec] {
            return std::make_unique<LevelConfiguration>(LevelConfiguration::FromLevels({spec}));
        });
        Boot();
        LevelManager::Instance()->StartLevel();
        SpawnEverything();
    }
    void TouchAt(glm::vec3 world) {
        const glm::vec3 screen = CameraManager::Instance()->MainCam()->WorldToScreenPoint(world);
        // Press and lift get a tick each, so the game runs one frame with the finger down and
        // another with it up.
        engine.GetInput().Report(1, glm::vec2(screen), true);
        Tick();
        engine.GetInput().Report(1, glm::vec2(screen), false);
        Tick();
    }
    std::size_t ToysOnChains() {
        std::size_t count = 0;
        for (const auto& chain : Chain().ToyChains()) {
            count += chain->Toys().size();
        }
        return count;
    }
    ClawBehaviour& Claw() { return *Chain().Claw(); }
};

TEST_F(ClawPlay, ATapGrabsARunFromTheChainAndTheNextTapPutsItBack) {
    PlayWithTouches({ToyId::Duck, ToyId::Rocket, ToyId::Rocket, ToyId::Duck, ToyId::Duck, ToyId::Rocket});
    const std::size_t before = ToysOnChains();
    // Index 2 is the second of two neighbouring rockets. The checks below compare with held.size()
    // and do not fix how many toys the claw takes.
    TouchAt(ToyAt(0, 2).transform().Position());
    TickUntil([&] { return !Claw().IsMoving(); });
    // The test keeps its own list, because the claw's hand is empty by the time the released toys
    // are checked.
    const ToyList held = Claw().BallsAtHand();
    ASSERT_FALSE(held.empty()) << "the claw came back with a run";
    for (const auto& toy : held) {
        EXPECT_EQ(toy->Id(), held.front()->Id());
        EXPECT_FALSE(toy->OnConveyor());
    }
    EXPECT_EQ(ToysOnChains(), before - held.size()) << "the run left its chain";

    TouchAt(Chain().ToyChains().back()->Toys().front()->transform().Position());
    // Waiting for either outcome lets a claw that stops without releasing anything fail at the
    // next assertion.
    TickUntil([&] { return Chain().ActionInPlace || !Claw().IsMoving(); });
    ASSERT_TRUE(Chain().ActionInPlace) << "the held toys were released onto the chain";
    EXPECT_FALSE(Claw().HasBallAtHand());
    TickUntil([&] { return !Claw().IsMoving(); });
    FinishTheAction();
    EXPECT_FALSE(Claw().IsMoving());
    for (const auto& toy : held) {
        // A released toy may be gone by now; Get then gives null, which is accepted as a good
        // outcome.
        const ToyBehaviour* released = toy.Get();
        EXPECT_TRUE(!released || released->OnConveyor() || released->Matched())
            << "every released toy joined a chain or went to the boxes";
    }
}

TEST_F(ClawPlay, ATapOnAToyNoChainHoldsBringsTheClawBackEmptyAndTheGameGoesOn) {
    PlayWithTouches({ToyId::Duck, ToyId::Rocket, ToyId::Rocket, ToyId::Duck, ToyId::Duck, ToyId::Rocket});
    // The toy is looked up before the chain is emptied, since ToyAt finds toys through their
    // chain.
    ToyBehaviour& toy = ToyAt(0, 2);
    Chain().ToyChains().front()->EmptyTheChain(); // its toys still ride the belt, held by no chain
    ASSERT_TRUE(toy.OnConveyor());
    TouchAt(toy.transform().Position());
    TickUntil([&] { return !Claw().IsMoving(); });
    EXPECT_FALSE(Claw().HasBallAtHand());
}

struct EndCase {
    // The name becomes part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    bool won, reachedTheEnd;
};

class ClawPlayAtTheEnd : public ClawPlay, public testing::WithParamInterface<EndCase> {};

TEST_P(ClawPlayAtTheEnd, TouchesAreIgnoredOnceTheLevelIsWonOrAToyLiesInTheGrinder) {
    PlayWithTouches({ToyId::Duck, ToyId::Duck, ToyId::Rocket, ToyId::Duck});
    // Set as the chain sets them when it packs the last toys or drops one into the grinder.
    Chain().WinConditionSatisfied = GetParam().won;
    Chain().ABallHasReachedTheEnd = GetParam().reachedTheEnd;
    EXPECT_FALSE(GameSpecificInputManager::Instance()->IsInputEnabled());
    TouchAt(ToyAt(0, 0).transform().Position());
    EXPECT_FALSE(Claw().IsMoving());
    // Touching the same toy with both flags cleared shows that the first tap was ignored because
    // of the flags and not because it missed.
    Chain().WinConditionSatisfied = false;
    Chain().ABallHasReachedTheEnd = false;
    TouchAt(ToyAt(0, 0).transform().Position());
    EXPECT_TRUE(Claw().IsMoving()) << "the same touch reaches the claw while the level is played";
}

INSTANTIATE_TEST_SUITE_P(Cases, ClawPlayAtTheEnd,
                         testing::Values(EndCase{"Won", true, false},
                                         EndCase{"AToyInTheGrinder", false, true}),
                         [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

} // namespace
} // namespace clawline::game
