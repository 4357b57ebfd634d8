/*
 * Checks how a box takes batches of toys, packs, pays and makes way for the next one, by running
 * the booted game in ticks and reading its state in between. The fixture's subscription adds a
 * record to packings when a box announces its packing, and the tests compare that list and the
 * player's money before and after a hand-over. A batch handed over with no box ready is held, so
 * tests that need an open box call WaitForReadyBox first. Expected times build on jumps that start
 * 0.05 s apart and last 0.6 s, and on a box closing for 0.25 s.
 */
#include "BoxingRun.hpp"

#include "engine/platform/RecordingHapticsDevice.hpp"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <map>

namespace clawline::game {
namespace {

// The tick length in seconds that the time checks count on. An event shows up only on a tick, so
// margins are given in frames.
constexpr double Frame = 1.0 / 60.0;

// A quaternion and its negative are the same rotation, hence the absolute value. Turn(240) has w =
// cos 120 = -0.5 while the equal turn of -120 has w = 0.5, so their dot product is -1. The limit
// of 0.9999 lets through a difference of about 1.6 degrees.
bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

glm::quat Turn(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

class BoxPacking : public BoxingRun {
protected:
    // Hands a batch over and ticks until the box starts packing; returns the money it paid.
    std::int32_t PackOneBox() {
        // Without an open box the dispenser would hold the batch, and the jumps would start later
        // than the hand-over.
        WaitForReadyBox();
        const std::size_t before = packings.size();
        const std::int32_t money = Money();
        Boxing().PutToysInBox(MakeBatch({0.3, 0.2, 0.1}));
        // Compares with the earlier count because packings keeps growing during a test. If nothing
        // packs within 3 s, the check below reports it.
        TickUntil([&] { return packings.size() > before; }, 3.0);
        EXPECT_EQ(packings.size(), before + 1);
        // The pay follows the announcement in the same tick, so the difference is complete once
        // the new packing has been seen.
        return Money() - money;
    }
};

TEST_F(BoxPacking, TheDispenserStandsAtTwelveAndItsFirstBoxComesInWithItsLidsOpen) {
    EXPECT_EQ(Dispenser().transform().Position(),
              glm::vec3(0.f, 0.f, BoxingSystemManager::ZPositionOfDispenser));
    BoxBehaviour* box = CurrentBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform().Parent(), &Dispenser().transform());
    EXPECT_EQ(box->transform().LocalScale(), glm::vec3(0.f)) << "a new box starts from nothing";
    WaitForReadyBox();
    EXPECT_EQ(box->transform().LocalScale(), glm::vec3(1.f));
    EXPECT_LT(glm::distance(box->transform().Position(), Dispenser().GetParts().boxStayPosition->Position()),
              1e-4f);
    const BoxBehaviour::Parts& lids = box->GetParts();
    const glm::vec3 z{0.f, 0.f, 1.f};
    const glm::vec3 x{1.f, 0.f, 0.f};
    // Opposite lids open by mirrored angles, left and right about z, top and bottom about x. A
    // turn of 240 degrees ends where -120 would.
    EXPECT_TRUE(SameRotation(lids.boxLidL->LocalRotation(), Turn(240.f, z)));
    EXPECT_TRUE(SameRotation(lids.boxLidR->LocalRotation(), Turn(-240.f, z)));
    EXPECT_TRUE(SameRotation(lids.boxLidT->LocalRotation(), Turn(240.f, x)));
    EXPECT_TRUE(SameRotation(lids.boxLidB->LocalRotation(), Turn(-240.f, x)));
    EXPECT_FALSE(box->HasAtLeastOneToyInside());
}

TEST_F(BoxPacking, ToysJumpFurthestAlongFirstIntoTheSlotsInOrderAndTheRestIntoTheCentre) {
    WaitForReadyBox();
    BoxBehaviour& box = *CurrentBox();
    auto& haptics = dynamic_cast<engine::RecordingHapticsDevice&>(engine.Haptics());
    haptics.ClearCalls();
    // Eight toys in mixed order for six slots: batch order cannot pass for fraction order, and two
    // toys are left over for the centre.
    const std::vector<double> fractions{0.31, 0.62, 0.12, 0.55, 0.47, 0.08, 0.9, 0.2};
    const auto batch = MakeBatch(fractions);
    std::vector<glm::vec3> startedAt;
    for (const auto& toy : batch) {
        // World positions, taken before the hand-over: the toys get a new parent there, so their
        // local positions cannot be compared.
        startedAt.push_back(toy->transform().Position());
    }
    const double handedAt = Now();
    Boxing().PutToysInBox(batch);

    // By path fraction, largest first: 0.9, 0.62, 0.55, 0.47, 0.31, 0.2 fill the six slots, 0.12 and 0.08 the
    // centre.
    const std::map<double, int> expectedSlot{{0.9, 0},  {0.62, 1}, {0.55, 2},  {0.47, 3},
                                             {0.31, 4}, {0.2, 5},  {0.12, -1}, {0.08, -1}};
    const BoxBehaviour::Parts& parts = box.GetParts();
    for (std::size_t i = 0; i < batch.size(); ++i) {
        // -1 stands for the centre, which more than one toy can share and which UsedSlotCount
        // leaves out.
        const int slot = expectedSlot.at(fractions[i]);
        const engine::Transform* expected = slot < 0 ? parts.centerSlot.Get() : parts.boxSlots[slot].Get();
        EXPECT_EQ(batch[i]->transform().Parent(), expected) << "toy at " << fractions[i];
        EXPECT_TRUE(batch[i]->Matched());
        EXPECT_LT(glm::distance(batch[i]->transform().Position(), startedAt[i]), 1e-4f)
            << "the toy keeps its place when it goes into the box";
    }
    EXPECT_EQ(box.UsedSlotCount(), 6);

    // A light tick as the jumps start, 0.05 s apart, the furthest toy at once: ticks that close are paced out
    // to 60 ms, so the run is felt as a steady patter that lasts as long as the jumps.
    TickSeconds(0.7);
    // The eight jumps start between 0 and 0.35 s, well inside the 0.7 s just run. Pacing can
    // swallow a tick or two, so six to eight are accepted.
    ASSERT_GE(haptics.Calls().size(), batch.size() - 2);
    ASSERT_LE(haptics.Calls().size(), batch.size());
    const double firstJump = haptics.Calls()[0].time;
    EXPECT_NEAR(firstJump - handedAt, Frame, Frame * 0.5) << "the first jump starts with the next frame";
    for (std::size_t i = 1; i < haptics.Calls().size(); ++i) {
        const double gap = haptics.Calls()[i].time - haptics.Calls()[i - 1].time;
        // A paced tick goes out on the first frame at or after 60 ms, which puts a gap between 60
        // and about 76.7 ms. The 1e-9 absorbs rounding in the clock.
        EXPECT_GE(gap, 0.06 - 1e-9) << "tick " << i;
        EXPECT_LE(gap, 0.06 + Frame + 1e-9) << "tick " << i;
    }
    EXPECT_GE(haptics.Calls().back().time - firstJump, 0.05 * static_cast<double>(batch.size() - 1))
        << "the last jump is felt";

    // Brings the run to 1.2 s after the hand-over. The last toy starts at 0.35 s and lands at 0.95
    // s, so the jumps are over.
    TickSeconds(0.5);
    ASSERT_EQ(packings.size(), 1u);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const engine::Transform& toy = batch[i]->transform();
        EXPECT_LT(glm::length(toy.LocalPosition()), 1e-4f) << "toy at " << fractions[i] << " has landed";
        EXPECT_LT(glm::distance(toy.LocalScale(), BoxBehaviour::ToyPackedScale), 1e-4f);
    }
}

TEST_F(BoxPacking, ABoxPacksWhenTheLastJumpOfItsLastBatchEnds) {
    struct Case {
        const char* name;
        std::vector<double> secondBatchAt; // seconds after the first batch; empty for one batch
    };
    for (const Case& c : {Case{"one batch of three", {}}, Case{"a second batch 0.2 s later", {0.2}}}) {
        SCOPED_TRACE(c.name);
        WaitForReadyBox();
        const std::size_t before = packings.size();
        const double handedAt = Now();
        Boxing().PutToysInBox(MakeBatch({0.5, 0.4, 0.3}));
        double lastHandedAt = handedAt;
        for (const double at : c.secondBatchAt) {
            TickSeconds(at);
            // Read from the clock after ticking, since time moves in whole frames and may not have
            // advanced by exactly the requested amount.
            lastHandedAt = Now();
            Boxing().PutToysInBox(MakeBatch({0.2, 0.1, 0.05}));
        }
        // The last of three toys starts 0.1 s in and jumps for 0.6 s.
        const double landsAt = lastHandedAt + 0.7;
        // Stops two frames short of the last landing. With a second batch that is about 0.87 s
        // after the first hand-over, past the 0.7 s at which the first batch landed, so an early
        // packing would show here.
        TickUntil([&] { return Now() >= landsAt - 2 * Frame; });
        EXPECT_EQ(packings.size(), before) << "still jumping in";
        TickUntil([&] { return packings.size() > before; }, 1.0);
        ASSERT_EQ(packings.size(), before + 1);
        EXPECT_NEAR(packings.back().time, landsAt, 2 * Frame);
        TickSeconds(1.5); // the box drops away and the next one comes in
    }
}

TEST_F(BoxPacking, ABatchThatLandsWhileAnActionIsInPlaceLeavesTheBoxOpenUntilALaterBatchLandsAtRest) {
    WaitForReadyBox();
    BoxBehaviour* box = CurrentBox();
    SetActionInPlace(true);
    Boxing().PutToysInBox(MakeBatch({0.5, 0.4, 0.3}));
    // The three toys land after 0.7 s, so a full second puts the landing inside the action.
    TickSeconds(1.0);
    EXPECT_EQ(box->PlacingBatchCount(), 0u) << "the batch has landed";
    SetActionInPlace(false);
    TickSeconds(2.0);
    EXPECT_TRUE(packings.empty()) << "the box tries again only when a later batch lands";
    EXPECT_EQ(CurrentBox(), box);

    SetActionInPlace(true);
    Boxing().PutToysInBox(MakeBatch({0.6}));
    TickSeconds(0.3);
    SetActionInPlace(false); // the chain comes to rest before this batch lands
    // The single toy lands 0.6 s after its hand-over and this tick run ends at 0.8 s. The box is
    // then still closing, so its position can be compared with the announced one.
    TickSeconds(0.5);
    ASSERT_EQ(packings.size(), 1u);
    EXPECT_LT(glm::distance(packings[0].position, box->transform().Position()), 1e-4f);
}

TEST_F(BoxPacking, EveryBoxPaysFiveToFourteenFromTheSeededDrawsAfterAnnouncingThePacking) {
    constexpr int boxes = 12;
    Boxing().SeedMoneyRandom(Seed);
    std::vector<std::int32_t> expected;
    for (int i = 0; i < boxes; ++i) {
        expected.push_back(Boxing().DrawMoneyForBox());
    }
    // Starts the sequence over, so that the boxes repeat the draws just listed. This matches only
    // while a box takes exactly one draw.
    Boxing().SeedMoneyRandom(Seed);
    for (int i = 0; i < boxes; ++i) {
        const std::int32_t moneyBefore = Money();
        const std::int32_t paid = PackOneBox();
        EXPECT_EQ(paid, expected[static_cast<std::size_t>(i)]) << "box " << i;
        EXPECT_EQ(packings.back().moneyWhenRaised, moneyBefore) << "the packing is announced before the pay";
        // The packed box stays current while it closes. Without this pause WaitForReadyBox could
        // settle for it instead of the next one.
        TickSeconds(1.0);
    }
    EXPECT_EQ(packings.size(), static_cast<std::size_t>(boxes));
}

TEST_F(BoxPacking, MoneyDrawsCoverFiveToFourteenEvenlyAndNeverFifteen) {
    std::map<std::int32_t, int> counts;
    constexpr int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        ++counts[Boxing().DrawMoneyForBox()];
    }
    // Ten different whole numbers with 5 as the smallest and 14 as the largest leave no gap
    // between them.
    ASSERT_EQ(counts.size(), 10u);
    EXPECT_EQ(counts.begin()->first, 5);
    EXPECT_EQ(counts.rbegin()->first, 14);
    for (const auto& [amount, count] : counts) {
        // Expects 2000 draws per amount, give or take 400. Chance alone strays by about 42, so
        // only a skewed draw fails.
        EXPECT_NEAR(count, draws / 10, draws / 50) << amount;
    }
    Boxing().SeedMoneyRandom(1);
    const std::int32_t a = Boxing().DrawMoneyForBox(), b = Boxing().DrawMoneyForBox();
    Boxing().SeedMoneyRandom(1);
    EXPECT_EQ(Boxing().DrawMoneyForBox(), a);
    EXPECT_EQ(Boxing().DrawMoneyForBox(), b);
}

TEST_F(BoxPacking, ABatchHandedOverBetweenTwoBoxesIsHeldAndPackedByTheNextBox) {
    WaitForReadyBox();
    BoxBehaviour* first = CurrentBox();
    std::vector<engine::Ref<ToyBehaviour>> held;
    // Hands over from inside the completion event, the moment at which the dispenser has no
    // current box.
    engine::Subscription handOver = first->PackingCompleted.Subscribe([&] {
        EXPECT_EQ(CurrentBox(), nullptr) << "the dispenser let the finished box go first";
        held = MakeBatch({0.4, 0.7});
        Boxing().PutToysInBox(held);
    });
    Boxing().PutToysInBox(MakeBatch({0.5, 0.4, 0.3}));
    TickUntil([&] { return !held.empty(); }, 2.0);
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(Dispenser().HeldBatchCount(), 1u);
    EXPECT_FALSE(held[0]->Matched()) << "held toys are left alone until a box takes them";

    TickUntil([&] { return CurrentBox() != nullptr; }, 1.0);
    BoxBehaviour* second = CurrentBox();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(Dispenser().HeldBatchCount(), 1u) << "a box that has not started to grow cannot take toys";
    TickSeconds(0.2);
    EXPECT_EQ(Dispenser().HeldBatchCount(), 0u);
    // The toy at 0.7 comes second in the batch but is furthest along, so it takes slot 0 and the
    // one at 0.4 takes slot 1.
    EXPECT_EQ(held[1]->transform().Parent(), second->GetParts().boxSlots[0].Get());
    EXPECT_EQ(held[0]->transform().Parent(), second->GetParts().boxSlots[1].Get());

    TickUntil([&] { return packings.size() == 2; }, 2.0);
    ASSERT_EQ(packings.size(), 2u) << "the next box packed the held toys";
    for (const auto& toy : held) {
        ASSERT_TRUE(toy);
        const glm::vec3 position = toy->transform().Position();
        // A new box has scale zero, and keeping a toy's world position under such a parent would
        // divide by zero. Finite values show that the toys waited until the box had grown a
        // little.
        EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z));
        EXPECT_TRUE(toy->transform().IsChildOf(second->transform()));
    }
}

TEST_F(BoxPacking, ABatchLandingInABoxThatHasPackedLeavesWithItWithoutPayingAgain) {
    WaitForReadyBox();
    // A Ref turns false once its object is destroyed, which lets the test watch the box go without
    // touching a dead pointer.
    engine::Ref<BoxBehaviour> box(CurrentBox());
    Boxing().PutToysInBox(MakeBatch({0.5, 0.4, 0.3}));
    TickUntil([&] { return !packings.empty(); }, 2.0);
    const std::int32_t afterFirstPay = Money();
    // The box closes for 0.25 s and stays current meanwhile, so this batch goes into it.
    TickSeconds(0.05);
    ASSERT_EQ(CurrentBox(), box.Get());
    const auto late = MakeBatch({0.2});
    Boxing().PutToysInBox(late);
    EXPECT_TRUE(late[0]->transform().IsChildOf(box->transform()));
    // Tests the box before reading it, since it may vanish during the wait. The late toy needs 0.6
    // s, longer than the closing, so it lands while the box is already leaving.
    TickUntil([&] { return !box || box->PlacingBatchCount() == 0; }, 1.0);
    ASSERT_TRUE(box) << "the late toy lands before the box is gone";
    const BoxBehaviour::Parts& lids = box->GetParts();
    for (const auto& lid : {lids.boxLidL, lids.boxLidR, lids.boxLidT, lids.boxLidB}) {
        EXPECT_TRUE(SameRotation(lid->LocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f)))
            << lid->gameObject().Name();
    }
    TickUntil([&] { return !box; }, 2.0);
    EXPECT_FALSE(box);
    EXPECT_FALSE(late[0]) << "the late toy left with its box";
    EXPECT_EQ(packings.size(), 1u);
    EXPECT_EQ(Money(), afterFirstPay);
    TickSeconds(0.1);
    for (const auto& door : {Dispenser().GetParts().boxLidL, Dispenser().GetParts().boxLidR}) {
        EXPECT_TRUE(SameRotation(door->LocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f)))
            << "the trap doors close again";
    }
}

} // namespace
} // namespace clawline::game
