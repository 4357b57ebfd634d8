/*
 * Checks what a toy shows and allows as its chain, the claw or the grinder acts on it: leaning,
 * flashing red, hiding under a box, leaving the belt and bursting. Tests about links or shared
 * speed build a chain that the fixture's driver moves each frame, and the others place single toys
 * on the belt. Changes made within a call are checked at once, while animated ones are checked
 * after ticking the number of frames their duration needs.
 */
#include "game/toychain/ToyChainFixture.hpp"

#include "engine/physics/Layers.hpp"
#include "game/toychain/HideBox.hpp"

namespace clawline::game {
namespace {

using Toy = ToyChainFixture;

// Gives the signed turn about x in degrees, which holds only while the body turns about no other
// axis. A lean of -10 may be stored as x = 0.087, w = -0.996, which would read as 350. Flipping
// the sign keeps the result between -180 and 180.
float BodyLean(const ToyBehaviour& toy) {
    glm::quat rotation = toy.Body()->transform().LocalRotation();
    if (rotation.w < 0.f) {
        rotation = -rotation; // the same turn
    }
    return glm::degrees(2.f * std::atan2(rotation.x, rotation.w));
}

TEST_F(Toy, OnlyAClearSpeedChangeTiltsTheWholeChain) {
    // The steps from speed 3 are 0.05, 0.2 and -2. The first is too small to tilt, and the other
    // two lean by the same 10 degrees, so the change decides the direction of the lean and not its
    // size.
    const struct {
        float to;
        bool tilts;
        float lean; // at the end of the first half of the tilt
    } cases[] = {{3.05f, false, 0.f}, {3.2f, true, -10.f}, {1.f, true, 10.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        ZumaChainBehaviour& chain = MakeChain({ToyId::Duck, ToyId::Rocket, ToyId::Piggy}, 0.5);
        // Starting from rest is a clear speed change itself, so it has to play out before the
        // counting begins.
        chain.ChangeSpeedTo(3.f);
        Tick(40); // the tilt of the start is over
        int tilts = 0;
        // Listening on the last toy shows that the tilt has passed down the whole chain inside the
        // call, since no tick comes before the count is checked.
        engine::Subscription heard = chain.BehindMostToy()->DoneInertia.Subscribe([&](bool) { ++tilts; });
        chain.ChangeSpeedTo(c.to);
        EXPECT_EQ(tilts, c.tilts ? 1 : 0) << "the last toy tilts in the same frame as the front";
        Tick(FramesFor(ToyBehaviour::InertiaLeanSeconds));
        for (const auto& toy : chain.Toys()) {
            EXPECT_NEAR(BodyLean(*toy), c.lean, 0.01f);
        }
        Tick(FramesFor(ToyBehaviour::InertiaSettleSeconds) + 1);
        EXPECT_NEAR(BodyLean(*chain.BehindMostToy()), 0.f, 0.01f) << "and comes upright";
    }
}

TEST_F(Toy, AToyBornInTheRushLeansUntilItsChainFirstTilts) {
    // The driver does not move this chain, so nothing but the lean changes while the frames pass.
    ZumaChainBehaviour& chain = NewChain();
    // Initial and Fast give a toy its lean of -40 degrees at birth, and Normal leaves it upright.
    ToyBehaviour& front = MakeToy(ToyId::Duck, 0.2, false, ChainSpeedMode::Initial);
    ToyBehaviour& behind = MakeToy(ToyId::Duck, 0.18, false, ChainSpeedMode::Fast);
    ToyBehaviour& calm = MakeToy(ToyId::Duck, 0.16, false, ChainSpeedMode::Normal);
    chain.AddBall(front);
    chain.AddBall(behind);
    chain.AddBall(calm);
    EXPECT_NEAR(BodyLean(front), -40.f, 0.01f);
    EXPECT_NEAR(BodyLean(behind), -40.f, 0.01f);
    EXPECT_NEAR(BodyLean(calm), 0.f, 0.01f);
    chain.ChangeSpeedTo(0.05f);
    Tick(30);
    EXPECT_NEAR(BodyLean(behind), -40.f, 0.01f) << "a speed change of 0.05 does not tilt";
    // A jump of almost 5 starts a real tilt, which ends upright and so clears the lean from birth
    // as well.
    chain.ChangeSpeedTo(5.f);
    Tick(40);
    EXPECT_NEAR(BodyLean(front), 0.f, 0.01f);
    EXPECT_NEAR(BodyLean(behind), 0.f, 0.01f);
}

TEST_F(Toy, TheWarningPulsesRedAndStoppingItKeepsTheTint) {
    ToyBehaviour& toy = MakeToy(ToyId::Duck, 0.95);
    // Held by reference, so the later checks read the changing flash of the same material.
    const engine::Material& material = toy.Body()->BodyRenderers().front()->GetMaterial();
    EXPECT_EQ(material.FlashAmount(), 0.f);
    EXPECT_EQ(material.FlashColor(), ToyBody::WarningColor);
    toy.ToggleWarning(true);
    Tick(FramesFor(0.5f));
    EXPECT_NEAR(material.FlashAmount(), 0.8f, 1e-3f) << "red at its peak after half a second";
    Tick(FramesFor(0.25f));
    EXPECT_NEAR(material.FlashAmount(), 0.4f, 1e-3f) << "and fading back";
    // Stopping freezes the flash where it is, at 0.4 on its way down from 0.8, and does not clear
    // it.
    toy.ToggleWarning(false);
    Tick(30);
    EXPECT_NEAR(material.FlashAmount(), 0.4f, 1e-3f);
}

TEST_F(Toy, AHiddenToyIsCoveredUntilItIsRevealed) {
    ToyBehaviour& toy = MakeToy(ToyId::Duck, 0.5, true);
    HideBox* box = toy.GetHideBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(toy.IsHidden());
    EXPECT_FALSE(toy.CanBeGrabbedOrDroppedOn());
    EXPECT_TRUE(box->gameObject().ActiveSelf());
    EXPECT_FALSE(toy.Body()->IsShown());

    toy.Reveal(0.1f);
    EXPECT_TRUE(toy.Body()->IsShown()) << "the body shows at once";
    EXPECT_TRUE(toy.CanBeGrabbedOrDroppedOn());
    // The delay of 0.1 s and the box's 0.4 s make 30 frames, with two to spare. After this the
    // pointer `box` must no longer be used.
    Tick(FramesFor(0.5f) + 2);
    EXPECT_EQ(toy.GetHideBox(), nullptr) << "the box is gone after its delay and its 0.4 s";
}

TEST_F(Toy, AVisibleToyStartsWithItsBoxPutAway) {
    ToyBehaviour& toy = MakeToy(ToyId::Rocket, 0.5);
    EXPECT_FALSE(toy.GetHideBox()->gameObject().ActiveSelf());
    EXPECT_TRUE(toy.Body()->IsShown());
    EXPECT_TRUE(toy.OnConveyor());
    EXPECT_TRUE(toy.CanBeGrabbedOrDroppedOn());
    // This flag alone forbids grabbing, even for a toy that is visible and on the belt.
    toy.BlockedForGrabbing = true;
    EXPECT_FALSE(toy.CanBeGrabbedOrDroppedOn());
}

TEST_F(Toy, AToyLeavesTheBeltForABoxOrTheGrinder) {
    for (bool packed : {true, false}) {
        SCOPED_TRACE(packed ? "packed" : "ground");
        ZumaChainBehaviour& chain = MakeChain({ToyId::Duck, ToyId::Duck}, 0.5);
        // The last of two toys is taken because it has a toy to follow, so the empty link below is
        // a real change.
        ToyBehaviour& toy = *chain.BehindMostToy();
        if (packed) {
            toy.DoOnTakenForPackaging();
        } else {
            toy.DoOnFellIntoGrinder();
        }
        Tick();
        // The two ways off the belt differ in this flag alone among the things checked here. Both
        // cut the link, the path follower, the collider and the outline.
        EXPECT_EQ(toy.Matched(), packed);
        EXPECT_FALSE(toy.OnConveyor());
        EXPECT_EQ(toy.ToyToFollow(), nullptr);
        EXPECT_EQ(toy.PathFollower(), nullptr);
        EXPECT_FALSE(toy.Collider()->Enabled());
        EXPECT_FALSE(toy.Body()->BodyRenderers().front()->Outlined());
    }
}

TEST_F(Toy, AnUnlinkedToyStandsStill) {
    ZumaChainBehaviour& chain = MakeChain({ToyId::Duck, ToyId::Duck, ToyId::Duck}, 0.5);
    chain.ChangeSpeedTo(4.f);
    ToyBehaviour& middle = *chain.Toys()[1];
    // Followers have no speed of their own, so without a toy to follow nothing moves this one,
    // although its chain still runs at 4.
    middle.SetToyToFollow(nullptr);
    const double before = middle.PathPositionInPercentage();
    Tick(30);
    EXPECT_DOUBLE_EQ(middle.PathPositionInPercentage(), before);
}

TEST_F(Toy, ABurstToyThrowsItsPiecesUpAndOut) {
    ToyBehaviour& toy = MakeToy(ToyId::Piggy, 0.5);
    // An empty list would let both loops below pass without checking a piece.
    ASSERT_FALSE(toy.Body()->Pieces().empty());
    for (const auto& piece : toy.Body()->Pieces()) {
        EXPECT_TRUE(piece->Rigidbody()->IsKinematic());
        EXPECT_FALSE(piece->MeshRenderer()->Enabled());
    }
    toy.Explode();
    EXPECT_FALSE(toy.Body()->IsShown());
    EXPECT_TRUE(toy.Body()->ExplodeParticle()->IsPlaying());
    for (const auto& piece : toy.Body()->Pieces()) {
        const glm::vec3 velocity = piece->Rigidbody()->Velocity();
        EXPECT_FALSE(piece->Rigidbody()->IsKinematic());
        EXPECT_TRUE(piece->MeshRenderer()->Enabled());
        // Each piece rises at 6 and flies outward at 2. The sideways check measures the length in
        // the xz plane, so the direction may differ from piece to piece.
        EXPECT_NEAR(velocity.y, 2.f * 3.f, 1e-4f);
        EXPECT_NEAR(glm::length(glm::vec2(velocity.x, velocity.z)), 2.f, 1e-4f);
    }
}

TEST_F(Toy, EveryKindHasAnOutlinedBodyOfAFewParts) {
    // Driven by the name table, so a kind added there is tested too and needs a body template.
    for (const auto& [id, name] : EnumNames<ToyId>::table) {
        SCOPED_TRACE(name);
        ToyBehaviour& toy = MakeToy(id, 0.3);
        EXPECT_EQ(toy.Id(), id);
        EXPECT_EQ(toy.gameObject().Layer(), engine::Layers::Ball);
        EXPECT_FLOAT_EQ(toy.Collider()->Radius(), 0.5f);
        const auto& parts = toy.Body()->BodyRenderers();
        EXPECT_GE(parts.size(), 4u);
        // The burst needs one flying piece for each visible part.
        EXPECT_EQ(toy.Body()->Pieces().size(), parts.size());
        for (const auto& part : parts) {
            EXPECT_TRUE(part->Outlined());
        }
        EXPECT_NEAR(glm::distance(toy.transform().Position(), path->PositionAt(0.3)), 0.f, 1e-4f);
    }
}

} // namespace
} // namespace clawline::game
