/*
 * Sends the claw out in the headless scene and checks where it goes, how long it takes, what it
 * asks of the chain and which feedback it gives. A test hands it a world point directly or presses
 * the screen through the input, then ticks frames until it stands still. The chain's recorder
 * notes each grab and release and answers a grab with the run set up beforehand. Its lists and the
 * devices' calls keep growing, so tests that run several cases clear them or check that they stay
 * empty.
 */
#include "ClawRun.hpp"

#include "game/services/PoolableParticleBehaviour.hpp"

namespace clawline::game {
namespace {

using testing::ClawRun;

// The length of one tick of the scene. Measured times come in whole ticks, so the timing
// tolerances are given in it.
constexpr double Frame = 1.0 / 60.0;
constexpr glm::vec3 Root{0.f};
// The head's height: toys ride at it, so the probe meets them square on.
constexpr float HeadY = 0.9f;

class Claw : public ClawRun {
protected:
    // Sends the claw toward a point and waits until it is back.
    void SendAndWait(glm::vec3 point) {
        // A claw that refuses the input isn't moving, so the wait ends at once. The wait also ends
        // after 5 seconds without failing, so callers check the outcome themselves.
        claw->OnAInputReceived(point);
        SecondsUntil([&] { return !claw->IsMoving(); });
    }
    // A claw holding the run of a toy on a belt far to the right of the play area.
    void LoadClaw() {
        // Call it with an empty claw and no run set in the recorder: a loaded claw would drop
        // instead of grab.
        engine::SplinePath& belt = Belt({6.f, 0.f, -9.f}, {6.f, 0.f, 9.f});
        ToyBehaviour& toy = ToyOn(belt, 0.5);
        SendAndWait(toy.transform().Position());
        ASSERT_TRUE(claw->HasBallAtHand());
        // The grab that loaded the claw is wiped from the records, so a test counts what happens
        // after this point.
        chain.grabbed.clear();
        Haptics().ClearCalls();
        Audio().ClearCalls();
    }
    float ArmYaw(const char* arm) {
        const glm::vec3 euler = claw->gameObject()
                                    .GetTransform()
                                    .Find(std::string("ClawBody/ClawHead/") + arm)
                                    ->LocalEulerAngles();
        // Euler angles may come back as 0 to 360; an arm at 340 is reported as -20, which lets
        // left and right be compared as mirror images.
        return euler.y > 180.f ? euler.y - 360.f : euler.y;
    }
};

TEST_F(Claw, AnEmptyClawThatMeetsNothingGoesToItsFullReachAtTwentyFiveAndComesBackAtForty) {
    // With nothing on the line the head stops 0.8 short of the full reach of 10.
    const glm::vec3 target{0.f, HeadY, 10.f - 0.8f};
    // The tap is 3 units away and the head still goes to 9.2: a tap gives the direction, not the
    // distance.
    claw->OnAInputReceived({0.f, 1.f, 3.f});
    const double out = SecondsUntil([&] { return Head().Position().z >= target.z - 1e-3f; });
    // From the origin to (0, 0.9, 9.2) is about 9.24, so the trip takes about 0.37 s, or 22
    // frames.
    EXPECT_NEAR(out, glm::distance(target, Root) / 25.f, Frame);
    EXPECT_NEAR(ArmYaw("LeftClawArm"), -20.f, 1e-3f) << "an empty claw flies out open";
    EXPECT_NEAR(ArmYaw("RightClawArm"), 20.f, 1e-3f);

    Tick(3);
    EXPECT_NEAR(ArmYaw("LeftClawArm"), -20.f, 1e-3f) << "and comes back open";
    // The three frames ticked above already belong to the way back and are added to the measured
    // time.
    const double back = SecondsUntil([&] { return !claw->IsMoving(); }) + 3 * Frame;
    // The way back is the head's distance from the body over 40, then the arms close in 0.05 s.
    EXPECT_NEAR(back, 9.2 / 40.0 + 0.05, 2 * Frame);
    EXPECT_NEAR(Head().LocalPosition().z, claw->ClawInitialLocalZPosition(), 1e-4f);
    EXPECT_NEAR(ArmYaw("LeftClawArm"), 0.f, 1e-3f);
    EXPECT_NEAR(ArmYaw("RightClawArm"), 0.f, 1e-3f);
    EXPECT_TRUE(chain.grabbed.empty());
    // One sound for the whole trip, with none added for the return.
    EXPECT_EQ(Played(Clips().ClawMoveSound()), 1);
}

TEST_F(Claw, ATapNearTheClawSendsTheHeadAllTheWayToTheToyAndItComesBackLoadedAtEighty) {
    engine::SplinePath& belt = Belt({-9.f, 0.f, 7.5f}, {9.f, 0.f, 7.5f});
    ToyBehaviour& toy = ToyOn(belt, 0.5);
    // The tap falls well short of the toy at z 7.5, so a head that stopped at the finger would
    // grab nothing.
    claw->OnAInputReceived({0.f, 1.f, 1.5f});
    const double out = SecondsUntil([&] { return !chain.grabbed.empty(); });
    // The toy's near side is 7.0 ahead; the head stops 0.8 short so its tip arrives there.
    const float reach = glm::length(glm::vec3(0.f, HeadY, 7.f));
    const glm::vec3 target{0.f, HeadY, reach - 0.8f};
    EXPECT_NEAR(out, glm::distance(target, Root) / 25.f, Frame);
    ASSERT_EQ(chain.grabbed.size(), 1u);
    EXPECT_EQ(chain.grabbed[0].Get(), &toy);
    EXPECT_EQ(claw->BallsAtHand().size(), 1u);

    // The return takes about 6.26 / 80 = 0.078 s, so after four frames, 0.067 s, the head is still
    // travelling and the arms are seen closed before the final closing.
    Tick(4);
    EXPECT_NEAR(ArmYaw("LeftClawArm"), 0.f, 1e-3f) << "closed around the toy on the way back";
    const double back = SecondsUntil([&] { return !claw->IsMoving(); }) + 4 * Frame;
    EXPECT_NEAR(back, (reach - 0.8) / 80.0 + 0.05, 2 * Frame);
    EXPECT_EQ(Haptics().Calls().size(), 1u);
    EXPECT_EQ(Haptics().Calls()[0].preset, engine::HapticPreset::LightImpact);
    EXPECT_EQ(Played(Clips().ToyGrabSound()), 1);
}

// Ducks one toy length apart on a belt across the play area; a duck's body ends 0.47 from its centre, its
// collider 0.5 (half a toy length, so neighbours' colliders touch and never overlap): a finger that lands
// just off a toy still takes it, and one between two takes the nearer.
struct TapCase {
    const char* name;
    // World x of the touch; its height and z are the same for every case.
    float tapX;
    // Index into the test's array of toys: 0 is the one at the middle of the belt, 1 the one ahead
    // of it.
    std::size_t picked;
};

// Each case runs as a test of its own with a fresh scene and an empty claw.
class ClawTap : public Claw, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ClawTap, PicksTheToyNearestTheFinger) {
    engine::SplinePath& belt = Belt({-4.f, 0.f, 6.f}, {4.f, 0.f, 6.f});
    // The belt runs 8 units from x -4 to 4, so fraction 0.5 is x 0 and 0.625 is x 1, and the
    // halfway point between the toys is x 0.5.
    const ToyBehaviour* toys[] = {&ToyOn(belt, 0.5), &ToyOn(belt, 0.625)};
    // Goes through the camera and the touch input, so the choice of toy from a screen point is
    // tested along with the claw.
    TouchAt({GetParam().tapX, 1.f, 6.f});
    SecondsUntil([&] { return !claw->IsMoving(); });
    ASSERT_EQ(chain.grabbed.size(), 1u);
    EXPECT_EQ(chain.grabbed[0].Get(), toys[GetParam().picked]);
}

// The two outer taps lie 0.49 from a toy's centre, past its body at 0.47 and within its collider
// at 0.5. The last argument turns each case's name into a test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(BesideAndBetweenToys, ClawTap,
                         ::testing::Values(TapCase{"JustBehindTheFirstToysTail", -0.49f, 0},
                                           TapCase{"BetweenTheTwoNearerTheFirst", 0.4f, 0},
                                           TapCase{"BetweenTheTwoNearerTheSecond", 0.6f, 1},
                                           TapCase{"JustAheadOfTheSecondToysBeak", 1.49f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Claw, HeldToysSitInOneToThreeSlotsAroundTheTipAndTurnWithTheClaw) {
    // Slot positions are in the head's own space, with the tip 0.8 ahead of it and the toys
    // hanging 0.4 lower.
    const glm::vec3 tip{0.f, 0.f, 0.8f};
    const glm::vec3 below{0.f, -0.4f, 0.f};
    const float r = ClawBehaviour::SlotRadius;
    // Sine and cosine of 120 degrees give 0.866 r sideways and 0.5 r backward, so three toys form
    // an even triangle around the tip. A fourth goes in its middle.
    const float side = r * std::sin(glm::radians(120.f));
    const float back = r * std::cos(glm::radians(120.f));
    struct Case {
        int count;
        // In the order of the run: the first toy of the run is expected in the first slot.
        std::vector<glm::vec3> slots;
    };
    const Case cases[] = {
        {1, {tip}},
        {2, {tip + glm::vec3(r, 0.f, 0.f), tip + glm::vec3(-r, 0.f, 0.f)}},
        {3,
         {tip + glm::vec3(0.f, 0.f, r), tip + glm::vec3(side, 0.f, back), tip + glm::vec3(-side, 0.f, back)}},
        {4,
         {tip + glm::vec3(0.f, 0.f, r), tip + glm::vec3(side, 0.f, back), tip + glm::vec3(-side, 0.f, back),
          tip}},
    };
    // Between the cases the claw lets its toys go onto a toy on the other side.
    ToyBehaviour& dropTarget = ToyOn(Belt({-4.f, 0.f, -9.f}, {-4.f, 0.f, 9.f}), 0.7);
    float beltX = 3.f;
    for (const Case& c : cases) {
        // Each run lies on its own belt off to the side, so the claw is turned when it grabs.
        engine::SplinePath& belt = Belt({beltX, 0.f, -9.f}, {beltX, 0.f, 9.f});
        beltX += 2.f;
        // The recorder hands this list to the claw on a grab, so it must be filled before the claw
        // is sent, and last round's toys must be gone from it.
        chain.run.clear();
        for (int i = 0; i < c.count; ++i) {
            // On a belt 18 units long, 0.06 is 1.08 units, a little more than a toy's length, so
            // neighbours don't overlap. The first toy is at z 3.6, the others behind it.
            chain.run.emplace_back(ToyOn(belt, 0.7 - 0.06 * i));
        }
        SendAndWait(chain.run[0]->transform().Position());
        ASSERT_EQ(claw->BallsAtHand().size(), static_cast<std::size_t>(c.count));
        for (int i = 0; i < c.count; ++i) {
            const engine::Transform& held = chain.run[static_cast<std::size_t>(i)]->transform();
            // Being children of the head is what makes the toys turn with the claw. It also lets
            // the slots be compared in local space whatever way the claw faces.
            EXPECT_EQ(held.Parent(), &Head()) << c.count << " toys, toy " << i;
            const glm::vec3 expected = c.slots[static_cast<std::size_t>(i)] + below;
            EXPECT_NEAR(glm::distance(held.LocalPosition(), expected), 0.f, 1e-4f)
                << c.count << " toys, toy " << i;
        }
        // The claw has to be empty before the next round, or the next tap would be a drop rather
        // than a grab.
        SendAndWait(dropTarget.transform().Position());
        ASSERT_FALSE(claw->HasBallAtHand());
    }
}

TEST_F(Claw, ALoadedClawDropsInFrontOfTheToyWhenItsTipArrivesOnTheToysFrontSide) {
    struct Case {
        const char* name;
        glm::vec3 from, to; // the belt runs this way
        float toyZ;
        // Whether the held toys are expected to go ahead of the target in the belt's direction of
        // travel.
        bool inFront;
    };
    // The claw comes from the origin, so its tip arrives on the toy's side nearer the origin.
    const Case cases[] = {
        {"belt running toward the claw", {-3.f, 0.f, 9.f}, {-3.f, 0.f, -9.f}, 6.f, true},
        {"belt running away from the claw", {-3.f, 0.f, -9.f}, {-3.f, 0.f, 9.f}, 6.f, false},
    };
    for (const Case& c : cases) {
        LoadClaw();
        // A copy taken before the drop, since the claw's own list is empty afterwards.
        const ToyList held = claw->BallsAtHand();
        engine::SplinePath& belt = Belt(c.from, c.to);
        // Both belts put the toy on the same spot of the floor: from z 9 down to 6 is 3 / 18, from
        // z -9 up to 6 is 15 / 18. The cases differ in the direction of travel alone.
        const double fraction = glm::distance(c.from, glm::vec3(c.from.x, 0.f, c.toyZ)) / 18.0;
        ToyBehaviour& target = ToyOn(belt, fraction);
        SendAndWait(target.transform().Position());
        ASSERT_EQ(chain.releases.size(), 1u) << c.name;
        EXPECT_EQ(chain.releases[0].target.Get(), &target) << c.name;
        EXPECT_EQ(chain.releases[0].inFront, c.inFront) << c.name;
        EXPECT_EQ(chain.releases[0].toys, held) << c.name;
        EXPECT_TRUE(claw->BallsAtHand().empty()) << c.name;
        EXPECT_TRUE(chain.grabbed.empty()) << c.name << ": a loaded claw only drops";
        // The next case expects exactly one release and puts its toy on the same spot, so the
        // record, the belt and the target all have to go first.
        chain.releases.clear();
        engine::GameObject::Destroy(belt.gameObject());
        engine::GameObject::Destroy(target.gameObject());
        Tick();
    }
}

TEST_F(Claw, ABlockerNearerThanAToyStopsTheClawWithTheHitFeedback) {
    engine::SplinePath& belt = Belt({-9.f, 0.f, 7.5f}, {9.f, 0.f, 7.5f});
    ToyOn(belt, 0.5);
    // One unit thick around z 4, so its near face is at 3.5, well before the toy's near side at
    // 7.0. With the tip 0.8 ahead, the head should get to about 2.7.
    Blocker({0.f, HeadY, 4.f});
    float farthest = 0.f;
    claw->OnAInputReceived({0.f, 1.f, 6.f});
    SecondsUntil([&] {
        // Sampled before every tick, because by the end of the wait the head is back and its
        // turning point can't be read from it.
        farthest = std::max(farthest, Head().Position().z);
        return !claw->IsMoving();
    });
    EXPECT_TRUE(chain.grabbed.empty());
    EXPECT_LT(farthest, 3.5f) << "the tip, not the head, meets the blocker's face";
    ASSERT_EQ(Haptics().Calls().size(), 1u);
    // A blocker gives the medium impact, where a grab gives the light one.
    EXPECT_EQ(Haptics().Calls()[0].preset, engine::HapticPreset::MediumImpact);
    EXPECT_EQ(Played(Clips().ClawHitSound()), 1);
    std::vector<PoolableParticleBehaviour*> sparks;
    engine.GetWorld().FindComponents<PoolableParticleBehaviour>(sparks, false);
    ASSERT_EQ(sparks.size(), 1u) << "one hit effect plays";
    EXPECT_EQ(sparks[0]->ParticleId(), ParticleId::ClawHit);
    EXPECT_NEAR(sparks[0]->transform().Position().z, farthest, 1e-3f) << "where the head stopped";
}

TEST_F(Claw, AToyTheClawMayNotUseOnlySendsItBackAsItWas) {
    struct Case {
        const char* name;
        // What the claw and the toy are like in this case; the last flag takes the toy away after
        // the claw has left.
        bool loaded, hidden, blocked, fallsIntoTheGrinderOnTheWay;
    };
    const Case cases[] = {
        {"empty claw, hidden toy", false, true, false, false},
        {"empty claw, toy kept for the tutorial", false, false, true, false},
        {"empty claw, toy gone into the grinder", false, false, false, true},
        {"loaded claw, hidden toy", true, true, false, false},
        {"loaded claw, toy gone into the grinder", true, false, false, true},
    };
    for (const Case& c : cases) {
        // A refused toy leaves the claw loaded, so it is filled once and kept for the next case.
        // The empty cases must come first in the table, as nothing here empties the claw again.
        if (c.loaded && !claw->HasBallAtHand()) {
            LoadClaw();
        }
        const ToyList before = claw->BallsAtHand();
        engine::SplinePath& belt = Belt({-9.f, 0.f, 5.f}, {9.f, 0.f, 5.f});
        ToyBehaviour& toy = ToyOn(belt, 0.5, c.hidden);
        toy.BlockedForGrabbing = c.blocked;
        claw->OnAInputReceived(toy.transform().Position());
        // At the empty claw's speed of 25, two frames cover about 0.83 units, so it is still short
        // of the toy at z 5 when the toy is lost.
        Tick(2);
        if (c.fallsIntoTheGrinderOnTheWay) {
            toy.DoOnFellIntoGrinder();
        }
        SecondsUntil([&] { return !claw->IsMoving(); });
        EXPECT_TRUE(chain.grabbed.empty()) << c.name;
        EXPECT_TRUE(chain.releases.empty()) << c.name;
        EXPECT_EQ(claw->BallsAtHand(), before) << c.name;
        // Loading the claw clears the haptic calls, so the grab that filled it doesn't count here.
        EXPECT_TRUE(Haptics().Calls().empty()) << c.name << ": no hit feedback for a toy";
        EXPECT_FALSE(claw->IsMoving()) << c.name;
        engine::GameObject::Destroy(belt.gameObject());
        engine::GameObject::Destroy(toy.gameObject());
        Tick();
    }
}

TEST_F(Claw, ATapWhileTheClawIsOutOrWhileAReleasePlaysOutIsDroppedNotQueued) {
    claw->OnAInputReceived({0.f, 1.f, 5.f});
    Tick(3);
    const glm::quat facing = Body().Rotation();
    // A quarter turn away from the first tap, so a claw that obeyed it would clearly change its
    // rotation.
    claw->OnAInputReceived({5.f, 1.f, 0.f});
    EXPECT_EQ(Body().Rotation(), facing) << "the claw does not turn toward the second tap";
    SecondsUntil([&] { return !claw->IsMoving(); });
    // Half a second at rest gives a stored tap time to show itself.
    Tick(30);
    EXPECT_FALSE(claw->IsMoving()) << "the dropped tap is not played afterwards";
    EXPECT_EQ(Played(Clips().ClawMoveSound()), 1);

    // From here the recorder reports a chain action in progress, which must hold back a claw that
    // is itself standing still.
    chain.actionInPlace = true;
    EXPECT_FALSE(claw->CanBeSent());
    claw->OnAInputReceived({0.f, 1.f, 5.f});
    EXPECT_FALSE(claw->IsMoving());
    chain.actionInPlace = false;
    // The block is lifted and the refused tap must still not come through; the sound count below
    // stays at the first trip's 1.
    Tick(30);
    EXPECT_FALSE(claw->IsMoving());
    EXPECT_EQ(Played(Clips().ClawMoveSound()), 1);
}

TEST_F(Claw, TheRopeFollowsTheHead) {
    claw->OnAInputReceived({0.f, 1.f, 5.f});
    // Six frames are 0.1 s, about 2.5 units of travel, so the head is well away from its rest and
    // still going out.
    Tick(6);
    // Called by hand after the last tick so that the rope is brought up to the head's present
    // position before it is compared.
    claw->DoLateUpdate();
    const auto* rope = claw->gameObject()
                           .GetTransform()
                           .Find("ClawBody/Rope")
                           ->gameObject()
                           .GetComponent<engine::LineRenderer>();
    ASSERT_NE(rope, nullptr);
    // Rope and head are both children of ClawBody, so the rope's far end can be compared with the
    // head's local position directly. The check below rules out a match of two ends that never
    // moved.
    EXPECT_EQ(rope->GetPosition(1), Head().LocalPosition());
    EXPECT_GT(rope->GetPosition(1).z, claw->ClawInitialLocalZPosition());
}

TEST_F(Claw, OnlyTouchesOnThePlayAreaWhileInputIsOnReachTheClaw) {
    engine::RectTransform& canvas = engine::RectTransform::Create("ui");
    canvas.gameObject().AddComponent<engine::Canvas>();
    engine::RectTransform& panel = engine::RectTransform::Create("panel", &canvas);
    // As large as the screen, so the touch lands on the panel wherever the world point shows.
    panel.SetSizeDelta(glm::vec2(engine.GetInput().ScreenSize()));
    panel.gameObject().AddComponent<engine::Image>();
    struct Case {
        const char* name;
        // The two cases that must not reach the claw each differ in one setting from the last one,
        // which does.
        bool panelShown, inputOn, reaches;
    };
    const Case cases[] = {
        {"touch on a panel", true, true, false},
        {"input off", false, false, false},
        {"touch on the play area", false, true, true},
    };
    for (const Case& c : cases) {
        panel.gameObject().SetActive(c.panelShown);
        GameSpecificInputManager::Instance()->ToggleInput(c.inputOn);
        TouchAt({2.f, 1.f, 5.f});
        EXPECT_EQ(claw->IsMoving(), c.reaches) << c.name;
        // The claw must be back before the next case, since a tap during its trip is dropped. For
        // a touch that didn't reach it this returns at once.
        SecondsUntil([&] { return !claw->IsMoving(); });
    }
}

} // namespace
} // namespace clawline::game
