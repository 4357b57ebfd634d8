/*
 * Checks how a chain of toys moves, splits, merges and empties, and how toys released by the claw
 * join it. A chain keeps its toys front-most first; the front toy carries the speed and each toy
 * behind follows the one before it, so the tests compare the list, the links and the places on the
 * belt with one another. The insertion tests start a release on a fresh sequence, then tick frame
 * by frame until the BallsInserted event reports the landed toys. Places are fractions of the
 * belt: on the fixture's 50 units, one toy length is 0.02.
 */
#include "game/toychain/ToyChainFixture.hpp"

#include "engine/tween/Tween.hpp"

namespace clawline::game {
namespace {

// A tolerance in fractions of the belt; on 50 units it is 0.00005 of a unit.
constexpr double Near = 1e-6;

// Keeps the order of the given toys, so a comparison checks the order of a run as well as its
// members. A toy that isn't in the chain shows up as -1.
std::vector<int> IndicesIn(const ZumaChainBehaviour& chain, const ToyList& toys) {
    std::vector<int> indices;
    for (const auto& toy : toys) {
        indices.push_back(chain.TryToGetIndexOfBall(*toy));
    }
    return indices;
}

using ToyChain = ToyChainFixture;

TEST_F(ToyChain, TheRunOfAToyIsItsVisibleNeighboursOfTheSameKind) {
    using enum ToyId;
    // The hidden list may be shorter than the kinds; toys past its end are visible. In the first
    // row the search from 2 meets the hidden duck at 1 and stops, so the visible duck at 0 is out
    // of reach, while the rocket at 4 ends the other side. Being hidden matters for a neighbour
    // but not for the source: in the fifth row the hidden toy at 1 still collects 0 and 2.
    const struct {
        const char* name;
        std::vector<ToyId> kinds;
        std::vector<bool> hidden;
        int source;
        std::vector<int> run;
    } cases[] = {
        {"a hidden duck ends the run", {Duck, Duck, Duck, Duck, Rocket}, {false, true}, 2, {2, 3}},
        {"another kind ends it both ways", {Rocket, Duck, Duck, Rocket, Duck}, {}, 1, {1, 2}},
        {"the run may reach both ends", {Duck, Duck, Duck, Duck}, {}, 3, {0, 1, 2, 3}},
        {"a lone toy is its own run", {Piggy, Duck, Piggy}, {}, 1, {1}},
        {"a hidden source still belongs to its run", {Duck, Duck, Duck}, {false, true}, 1, {0, 1, 2}},
        {"hidden toys of the same kind on both sides",
         {Duck, Duck, Duck, Duck, Duck},
         {false, true, false, true},
         2,
         {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZumaChainBehaviour& chain = MakeChain(c.kinds, 0.5, c.hidden);
        // Toy 0 is put in beforehand as a leftover. In the lone toy's case a search that just
        // appended would give {0, 1} instead of {1}.
        ToyList run{chain.Toys()[0]}; // the search starts from a fresh list
        ASSERT_TRUE(chain.TryToGetBallAndItsSameTypeOfAvailableNeighbours(*chain.Toys()[c.source], run));
        EXPECT_EQ(IndicesIn(chain, run), c.run);
    }
}

TEST_F(ToyChain, AToyOutsideTheChainHasNoRun) {
    ZumaChainBehaviour& chain = MakeChain({ToyId::Duck, ToyId::Duck}, 0.5);
    // The stranger is a duck like the others, so it is refused for not being in the chain, not for
    // its kind.
    ToyBehaviour& stranger = MakeToy(ToyId::Duck, 0.1);
    ToyList run{chain.Toys()[0]};
    EXPECT_FALSE(chain.TryToGetBallAndItsSameTypeOfAvailableNeighbours(stranger, run));
    // A failed search clears the list as well, so a caller can't go on with toys from an earlier
    // one.
    EXPECT_TRUE(run.empty());
    EXPECT_EQ(chain.TryToGetIndexOfBall(stranger), -1);
}

TEST_F(ToyChain, TakingARunOutHandsOverThePartsBehindAndInFront) {
    using enum ToyId;
    ZumaChainBehaviour& chain = MakeChain({Rocket, Duck, Duck, Piggy, Radio}, 0.5);
    chain.ChangeSpeedTo(2.f);
    // A copy, because the break changes the chain's own list and the checks need the original
    // positions.
    const ToyList toys = chain.Toys();
    ToyList back;
    ToyList front;
    bool blast = false;
    engine::Subscription heard = ZumaChainBehaviour::BrokenIntoChains().Subscribe(
        [&](ZumaChainBehaviour& broken, const ToyList& b, const ToyList& f, bool causedByBlast) {
            EXPECT_EQ(&broken, &chain);
            back = b;
            front = f;
            blast = causedByBlast;
        });
    chain.BreakChainByTakingBalls({toys[1], toys[2]}, true);
    EXPECT_EQ(back, (ToyList{toys[3], toys[4]}));
    EXPECT_EQ(front, (ToyList{toys[0]}));
    EXPECT_TRUE(blast);
    // The chain itself drops just the taken toys and still holds both remaining parts. Making
    // separate chains of them is left to whoever hears the event.
    EXPECT_EQ(chain.Toys(), (ToyList{toys[0], toys[3], toys[4]}));
    EXPECT_EQ(toys[0]->FollowSpeed(), 0.f) << "the chain stops before it is split";
}

TEST_F(ToyChain, ToysRideOneToyLengthBehindTheToyInFront) {
    ZumaChainBehaviour& chain = MakeChain({ToyId::Duck, ToyId::Rocket, ToyId::Piggy}, 0.3);
    chain.ChangeSpeedTo(5.f);
    Tick(45);
    const ToyList& toys = chain.Toys();
    // The front starts at 0.3 * 50 = 15 units and moves at 5 units a second for 45 frames, or 0.75
    // s, to 18.75.
    EXPECT_NEAR(toys[0]->PathPositionInDistance(), 15.0 + 5.0 * 45 / 60, 1e-3);
    for (std::size_t i = 1; i < toys.size(); ++i) {
        EXPECT_NEAR(toys[i - 1]->PathPositionInDistance() - toys[i]->PathPositionInDistance(), 1.0, 1e-6);
        // Followers have no speed of their own; they get their place from the toy in front. With a
        // speed as well they would move twice and the gap would change.
        EXPECT_EQ(toys[i]->FollowSpeed(), 0.f);
        EXPECT_EQ(toys[i]->ToyToFollow(), toys[i - 1].Get());
    }
}

TEST_F(ToyChain, AToyAddedToAnEmptyChainTakesItsSpeed) {
    ZumaChainBehaviour& chain = NewChain();
    // The speed is set while the chain has no toy to carry it, so the chain has to remember it for
    // the first one added.
    chain.ChangeSpeedTo(3.f);
    ToyBehaviour& first = MakeToy(ToyId::Duck, 0.0);
    chain.AddBall(first);
    // Both toys are made at the same place, so the order in the chain comes from the order of
    // adding, not from where they stand.
    ToyBehaviour& second = MakeToy(ToyId::Duck, 0.0);
    chain.AddBall(second);
    EXPECT_EQ(first.FollowSpeed(), 3.f);
    EXPECT_EQ(second.FollowSpeed(), 0.f);
    EXPECT_EQ(second.ToyToFollow(), &first);
    EXPECT_EQ(chain.FrontMostToy(), &first);
    EXPECT_EQ(chain.BehindMostToy(), &second);
}

TEST_F(ToyChain, RemovingTheFrontToyKeepsTheChainMovingAtItsSpeed) {
    ZumaChainBehaviour& chain = MakeChain({ToyId::Duck, ToyId::Rocket, ToyId::Piggy}, 0.5);
    chain.ChangeSpeedTo(1.5f);
    const ToyList toys = chain.Toys();
    chain.RemoveFrontMostToy();
    EXPECT_EQ(chain.Toys(), (ToyList{toys[1], toys[2]}));
    // The new front toy must let go of the one that left, which now stands still; otherwise it
    // would stay tied to it instead of moving by itself.
    EXPECT_EQ(toys[1]->ToyToFollow(), nullptr);
    EXPECT_FLOAT_EQ(toys[1]->FollowSpeed(), 1.5f);
    EXPECT_EQ(toys[0]->FollowSpeed(), 0.f) << "the toy that left stops";
    const double before = toys[1]->PathPositionInDistance();
    Tick(60);
    EXPECT_NEAR(toys[1]->PathPositionInDistance() - before, 1.5, 1e-3);
}

TEST_F(ToyChain, AMergedChainMovesAtTheSpeedTheBackChainHad) {
    ZumaChainBehaviour& front = MakeChain({ToyId::Duck, ToyId::Rocket}, 0.6);
    // The front chain's toys stand at 0.60 and 0.58, so this one continues the line at 0.56 and
    // 0.54 without a gap.
    ZumaChainBehaviour& back = MakeChain({ToyId::Piggy, ToyId::Radio}, 0.6 - 2 * Spacing());
    front.ChangeSpeedTo(4.f);
    const ToyList frontToys = front.Toys();
    const ToyList backToys = back.Toys();
    // The first chain given is the one that lives on, with the other's toys put ahead of its own.
    // It was never given a speed, so the merged chain stands still although the front part had
    // been set to 4.
    chains.Merge(back, front);
    EXPECT_EQ(back.Toys(), (ToyList{frontToys[0], frontToys[1], backToys[0], backToys[1]}));
    EXPECT_EQ(backToys[0]->ToyToFollow(), frontToys[1].Get());
    EXPECT_EQ(frontToys[0]->FollowSpeed(), 0.f);
    const double before = frontToys[0]->PathPositionInPercentage();
    Tick(30);
    EXPECT_DOUBLE_EQ(frontToys[0]->PathPositionInPercentage(), before) << "the merged chain stands still";
}

TEST_F(ToyChain, EmptyingAChainStopsAndUnlinksEveryToy) {
    ZumaChainBehaviour& chain = MakeChain({ToyId::Duck, ToyId::Rocket, ToyId::Piggy}, 0.5);
    chain.ChangeSpeedTo(2.f);
    // After the chain is emptied its own list no longer leads to the toys, so this copy is what
    // the loop below checks.
    const ToyList toys = chain.Toys();
    chain.EmptyTheChain();
    EXPECT_EQ(chain.ChainLength(), 0);
    EXPECT_EQ(chain.FrontMostToy(), nullptr);
    for (const auto& toy : toys) {
        EXPECT_EQ(toy->ToyToFollow(), nullptr);
        EXPECT_EQ(toy->FollowSpeed(), 0.f);
    }
}

// Releases the claw's toys onto `target` in a fresh sequence, as the chain manager does.
struct Release {
    ToyList placed;
    ZumaChainBehaviour* chain = nullptr;
    // Stays at -1 until the event is heard.
    int insertedOnFrame = -1;
    // Kept with the results because the event comes frames after ReleaseOnto has returned; the
    // listener has to last that long.
    engine::Subscription heard;
};

// Drives a release and records its outcome. The frame counter restarts with each release, and Run
// moves it together with the engine, so the frame noted by the listener is the time the release
// took.
class ToyInsertion : public ToyChainFixture {
protected:
    // Listens before the toys are handed over, so no event can be missed. The previous release's
    // results aren't cleared; tests that release several times compare the placed toys with those
    // of the current case to tell them apart.
    void ReleaseOnto(ZumaChainBehaviour& chain, ToyBehaviour& target, const ToyList& held, bool inFront) {
        frame = 0;
        release.heard = ZumaChainBehaviour::BallsInserted().Subscribe(
            [this](const ToyList& placed, ZumaChainBehaviour& into) {
                release.placed = placed;
                release.chain = &into;
                release.insertedOnFrame = frame;
            });
        sequence = engine::Tweens::Sequence();
        chain.AddToysOnToys(target, held, inFront, sequence, *path);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the tick, so an event fired during the first tick is noted as frame
            // 1, not 0.
            ++frame;
            Tick();
        }
    }

    Release release;
    engine::Sequence sequence;
    int frame = 0;
};

TEST_F(ToyInsertion, TwoToysReleasedInFrontOfATargetLandWhereTheGameExpects) {
    // The fractions below are written out for a 50-unit belt; with another spacing they would mean
    // nothing.
    ASSERT_NEAR(Spacing(), 0.02, 1e-9);
    ZumaChainBehaviour& chain = MakeChain({ToyId::Rocket, ToyId::Piggy, ToyId::Radio}, 0.44);
    const ToyList toys = chain.Toys(); // front at 0.44, ahead at 0.42, target at 0.40
    ToyBehaviour& ahead = *toys[1];
    ToyBehaviour& target = *toys[2];
    const ToyList held = TakeIntoClaw({ToyId::Duck, ToyId::Duck});
    ReleaseOnto(chain, target, held, true);

    EXPECT_TRUE(held[0]->IsBeingAdded());
    EXPECT_EQ(target.ToyToFollow(), nullptr) << "the toys behind the gap stand still";
    Run(FramesFor(0.1f));
    // The toys enter one toy length in front of the target, 0.40 + 0.02 = 0.42, which is where the
    // toy ahead stood at the start.
    const glm::vec3 entryPoint = path->PositionAt(0.42) + glm::vec3(0.f, 0.9f, 0.f);
    EXPECT_NEAR(glm::distance(held[0]->transform().Position(), entryPoint), 0.f, 1e-4f)
        << "toy 0 has flown to the entry point";
    EXPECT_NEAR(held[0]->PathPositionInPercentage(), 0.42, Near);
    EXPECT_EQ(chain.ChainLength(), 3) << "flying toys are not in the chain yet";
    EXPECT_GT(glm::distance(held[1]->transform().Position(), entryPoint), 0.1f) << "toy 1 is still flying";

    Run(FramesFor(0.05f));
    // Nine frames, 0.15 s, have passed. Toy 0 reached 0.42 at 0.1 s and slides one toy length to
    // 0.44 by 0.2 s, so it is now halfway.
    EXPECT_NEAR(held[0]->PathPositionInPercentage(), 0.43, Near) << "toy 0 slides on";
    // The push starts with the release, not with the first landing: 0.15 s at 10 units a second is
    // 1.5 units, 0.03 of the belt, which gives 0.45.
    EXPECT_NEAR(ahead.PathPositionInPercentage(), 0.42 + 0.15 * 10 / 50, 1e-5)
        << "ahead is pushed at 10 units per second";

    Run(FramesFor(0.05f));
    EXPECT_EQ(release.insertedOnFrame, FramesFor(0.2f));
    EXPECT_EQ(release.placed, held);
    EXPECT_EQ(release.chain, &chain);
    // The released toys fill the gap in the order they were held. Two toys push the front part on
    // by 0.04, to 0.48 and 0.46; the new ones take 0.44 and 0.42, and the target stays at 0.40.
    EXPECT_EQ(chain.Toys(), (ToyList{toys[0], toys[1], held[0], held[1], toys[2]}));
    EXPECT_NEAR(ahead.PathPositionInPercentage(), 0.46, Near);
    EXPECT_NEAR(toys[0]->PathPositionInPercentage(), 0.48, Near);
    EXPECT_NEAR(held[0]->PathPositionInPercentage(), 0.44, Near);
    EXPECT_NEAR(held[1]->PathPositionInPercentage(), 0.42, Near);
    EXPECT_NEAR(target.PathPositionInPercentage(), 0.40, Near);
    EXPECT_EQ(held[0]->ToyToFollow(), &ahead);
    EXPECT_EQ(held[1]->ToyToFollow(), held[0].Get());
    EXPECT_EQ(target.ToyToFollow(), held[1].Get()) << "the target follows the last toy in";
    EXPECT_FALSE(held[0]->IsBeingAdded());
    EXPECT_TRUE(held[1]->OnConveyor());
    EXPECT_EQ(chain.CurrentSpeed(), 0.f) << "the push ends with the chain stopped";

    // Half a second more shows that nothing drifts once the links are closed.
    Run(30);
    EXPECT_NEAR(target.PathPositionInPercentage(), 0.40, Near);
    EXPECT_NEAR(toys[0]->PathPositionInPercentage(), 0.48, Near);
}

TEST_F(ToyInsertion, ToysReleasedInFrontOfTheFrontToyPushNothing) {
    ZumaChainBehaviour& chain = MakeChain({ToyId::Rocket, ToyId::Piggy}, 0.5);
    const ToyList toys = chain.Toys();
    const ToyList held = TakeIntoClaw({ToyId::Duck, ToyId::Duck});
    ReleaseOnto(chain, *toys[0], held, true);
    Run(FramesFor(0.2f));
    EXPECT_EQ(release.placed, held);
    // With no toy ahead of the target the line just grows at its front: the held toys land at 0.54
    // and 0.52 and the old front stays at 0.50.
    EXPECT_EQ(chain.Toys(), (ToyList{held[0], held[1], toys[0], toys[1]}));
    EXPECT_EQ(held[0]->ToyToFollow(), nullptr);
    EXPECT_EQ(held[1]->ToyToFollow(), held[0].Get());
    EXPECT_EQ(toys[0]->ToyToFollow(), held[1].Get());
    EXPECT_NEAR(toys[0]->PathPositionInPercentage(), 0.5, Near) << "nothing was pushed";
    EXPECT_NEAR(held[0]->PathPositionInPercentage(), 0.5 + 2 * Spacing(), Near);
    EXPECT_NEAR(held[1]->PathPositionInPercentage(), 0.5 + Spacing(), Near);
}

TEST_F(ToyInsertion, ToysReleasedBehindTheLastToyPushTheWholeChain) {
    ZumaChainBehaviour& chain = MakeChain({ToyId::Rocket, ToyId::Piggy}, 0.5);
    const ToyList toys = chain.Toys();
    const ToyList held = TakeIntoClaw({ToyId::Duck, ToyId::Duck, ToyId::Duck});
    // Read before the release, since the push moves this toy.
    const double last = toys[1]->PathPositionInPercentage();
    ReleaseOnto(chain, *toys[1], held, false);
    Run(FramesFor(0.3f));
    EXPECT_EQ(release.insertedOnFrame, FramesFor(0.3f));
    EXPECT_EQ(chain.Toys(), (ToyList{toys[0], toys[1], held[0], held[1], held[2]}));
    EXPECT_NEAR(toys[0]->PathPositionInPercentage(), 0.5 + 3 * Spacing(), Near);
    for (int i = 0; i < 3; ++i) {
        // The last toy stood at 0.48. Three toys push it to 0.54 and land behind it at 0.52, 0.50
        // and 0.48, so the last one in takes its old place.
        EXPECT_NEAR(held[i]->PathPositionInPercentage(), last + (2 - i) * Spacing(), Near);
    }
    EXPECT_EQ(held[0]->ToyToFollow(), toys[1].Get());
}

TEST_F(ToyInsertion, AToyThatComesBehindWhileToysLandRidesBehindTheLandedToys) {
    // While released toys fly to the back of the line a toy can join behind the old back-most toy: the
    // producer's next toy, or the front of a chain that caught up. Once the toys land it must ride behind
    // them, or two toys share a place and everything behind it is left on the belt for good.
    const struct {
        const char* name;
        bool byMerge;
    } cases[] = {{"a new toy from the producer", false}, {"a chain that caught up", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZumaChainBehaviour& chain = MakeChain({ToyId::Rocket, ToyId::Piggy}, 0.5);
        const ToyList held = TakeIntoClaw({ToyId::Duck, ToyId::Duck});
        ReleaseOnto(chain, *chain.Toys()[1], held, false);
        // Three frames in, the toys are still flying; they land after twelve. The newcomer has to
        // join in this window for the case to mean anything.
        Run(FramesFor(0.05f));
        ToyBehaviour* newcomer = nullptr;
        if (c.byMerge) {
            ZumaChainBehaviour& behind = MakeChain({ToyId::Radio, ToyId::Radio}, 0.3);
            newcomer = behind.FrontMostToy();
            // The chain that caught up lives on and takes over the toys, so from here on the chain
            // is reached through the event's record and no longer through the old reference.
            chains.Merge(behind, chain);
        } else {
            newcomer = &MakeToy(ToyId::Radio, 0.5 - 2 * Spacing());
            chain.AddBall(*newcomer);
        }
        Run(FramesFor(0.2f));
        // Has to hold before the recorded chain is used: it shows that this case's release was
        // heard, not the previous one.
        ASSERT_EQ(release.placed, held);
        const ToyList& toys = release.chain->Toys();
        // Two old toys and two landed ones, plus one from the producer or two from the chain that
        // caught up. The newcomer therefore belongs at index 4.
        ASSERT_EQ(toys.size(), c.byMerge ? 6u : 5u);
        EXPECT_EQ(toys[4].Get(), newcomer);
        for (std::size_t i = 1; i < toys.size(); ++i) {
            EXPECT_EQ(toys[i]->ToyToFollow(), toys[i - 1].Get()) << "toy " << i;
            EXPECT_NEAR(toys[i - 1]->PathPositionInPercentage() - toys[i]->PathPositionInPercentage(),
                        Spacing(), Near)
                << "toy " << i;
        }
    }
}

TEST_F(ToyInsertion, ReleasedToysJoinInTheOrderOfTheLineWhateverOrderTheyLandIn) {
    // The flights of one release end together, give or take a rounding: at 60 frames a second seven toys
    // end a rounding apart across a frame's end, so some land a frame before the toy they follow. The list
    // has to keep the order of the line, or a later split hands chains whose toys are not where the list
    // says, and a pull-back waits for ever for a meeting that cannot come.
    const struct {
        const char* name;
        int toys;
        int target; // of a chain Rocket, Piggy, Radio
        bool inFront;
        // The target's index when releasing in front of it, one more when releasing behind: target
        // 2 from behind gives 3.
        int at; // where the released toys go
    } cases[] = {
        {"seven in the middle", 7, 0, false, 1},
        {"seven in front of the front toy", 7, 0, true, 0},
        {"seven behind the last toy", 7, 2, false, 3},
        {"three in the middle", 3, 1, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZumaChainBehaviour& chain = MakeChain({ToyId::Rocket, ToyId::Piggy, ToyId::Radio}, 0.5);
        const ToyList before = chain.Toys();
        const ToyList held = TakeIntoClaw(std::vector<ToyId>(static_cast<std::size_t>(c.toys), ToyId::Duck));
        ReleaseOnto(chain, *before[static_cast<std::size_t>(c.target)], held, c.inFront);
        // Seven toys take 0.7 s, or 42 frames; the two extra frames let a toy land that a rounding
        // pushed past the last one.
        Run(FramesFor(0.1f * static_cast<float>(c.toys)) + 2);
        ASSERT_EQ(release.placed, held);
        ToyList expected = before;
        expected.insert(expected.begin() + c.at, held.begin(), held.end());
        const ToyList& toys = chain.Toys();
        EXPECT_EQ(toys, expected);
        for (std::size_t i = 1; i < toys.size(); ++i) {
            EXPECT_EQ(toys[i]->ToyToFollow(), toys[i - 1].Get()) << "toy " << i;
            EXPECT_NEAR(toys[i - 1]->PathPositionInPercentage() - toys[i]->PathPositionInPercentage(),
                        Spacing(), Near)
                << "toy " << i;
        }
    }
}

TEST_F(ToyInsertion, ReleasingTakesATenthOfASecondPerToyOnAnyBelt) {
    // The time must depend on the number of toys alone. One toy length is 0.05 of a 20-unit belt
    // but 0.0125 of an 80-unit one, so a push reckoned in fractions instead of units would fail
    // here.
    const struct {
        float beltLength;
        int toys;
    } cases[] = {{20.f, 1}, {50.f, 2}, {80.f, 3}, {35.f, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.beltLength << " units, " << c.toys << " toys");
        SetBeltLength(c.beltLength);
        ZumaChainBehaviour& chain = MakeChain({ToyId::Rocket, ToyId::Piggy}, 0.5);
        const ToyList held = TakeIntoClaw(std::vector<ToyId>(static_cast<std::size_t>(c.toys), ToyId::Duck));
        // Released in front of the back toy, so the front toy is the one being pushed.
        ReleaseOnto(chain, *chain.Toys()[1], held, true);
        // Runs two frames past the expected end, so a late landing is recorded with its own frame
        // number.
        Run(FramesFor(0.1f * static_cast<float>(c.toys)) + 2);
        EXPECT_EQ(release.insertedOnFrame, FramesFor(0.1f * static_cast<float>(c.toys)));
        // For four toys on 35 units the front goes from 17.5 to 21.5.
        EXPECT_NEAR(chain.Toys()[0]->PathPositionInDistance(), 0.5 * c.beltLength + c.toys, 1e-3)
            << "the front is pushed forward by one toy length per toy";
    }
}

} // namespace
} // namespace clawline::game
