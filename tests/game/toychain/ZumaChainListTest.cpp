// Chains are named by generation-checked ids: an id names its chain until the chain is dropped or merged
// away, then nothing, even once another chain has taken its slot; toys flying onto a chain find it by its id.
#include "game/toychain/ToyChainFixture.hpp"

#include "engine/tween/Tween.hpp"

namespace clawline::game {
namespace {

using enum ToyId;

class ChainIds : public ToyChainFixture {
protected:
    // Releases the claw's toys behind the target (or in front of it), as the chain manager does.
    void Release(ZumaChainBehaviour& chain, ToyBehaviour& target, const ToyList& held, bool inFront) {
        heard = ZumaChainBehaviour::BallsInserted().Subscribe(
            [this](const ToyList&, ZumaChainBehaviour& into) { landedOn = &into; });
        sequence = engine::Tweens::Sequence();
        chain.AddToysOnToys(target, held, inFront, sequence, *path);
    }

    engine::Sequence sequence;
    engine::Subscription heard;
    ZumaChainBehaviour* landedOn = nullptr;
};

TEST_F(ChainIds, AnIdNamesNothingOnceItsChainIsDroppedNorTheChainThatTakesItsSlot) {
    ZumaChainBehaviour& first = NewChain();
    const ChainId id = first.Id();
    EXPECT_EQ(chains.Find(id), &first);
    EXPECT_EQ(chains.Find(ChainId{}), nullptr) << "the empty id names nothing";
    chains.Drop(first);
    EXPECT_EQ(chains.Find(id), nullptr) << "at once, though the chain itself lasts until released";
    EXPECT_TRUE(chains.InOrder().empty());
    chains.ReleaseDropped();
    ZumaChainBehaviour& second = NewChain();
    ASSERT_EQ(second.Id().slot, id.slot) << "the freed slot is taken again";
    EXPECT_EQ(chains.Find(id), nullptr);
    EXPECT_EQ(chains.Find(second.Id()), &second);
}

TEST_F(ChainIds, AMergeKeepsTheChainToysAreFlyingOntoAndTheOtherIdNamesNothing) {
    const struct {
        const char* name;
        int releaseOnto; // -1: no release, 0: onto the back chain, 1: onto the front chain
        bool atTheFront; // in front of the chain's front toy, else behind its second toy
        bool keepsFront;
    } cases[] = {
        {"nothing flying keeps the chain behind", -1, false, false},
        {"toys flying onto the chain behind keep it", 0, false, false},
        {"toys flying onto the chain in front keep it", 1, false, true},
        {"toys flying to the very front keep that chain and the merged chain waits for them", 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZumaChainBehaviour& front = MakeChain({Duck, Rocket}, 0.6);
        ZumaChainBehaviour& back = MakeChain({Piggy, Radio}, 0.6 - 2 * Spacing());
        const ToyList frontToys = front.Toys();
        const ToyList backToys = back.Toys();
        landedOn = nullptr;
        const ToyList held = TakeIntoClaw({Octopus});
        if (c.releaseOnto >= 0) {
            ZumaChainBehaviour& onto = c.releaseOnto == 0 ? back : front;
            Release(onto, *onto.Toys()[c.atTheFront ? 0 : 1], held, c.atTheFront);
        }
        back.ChangeSpeedTo(2.f); // after the push a release onto it starts
        const ChainId frontId = front.Id();
        const ChainId backId = back.Id();
        ZumaChainBehaviour& kept = chains.Merge(back, front);
        EXPECT_EQ(&kept, c.keepsFront ? &front : &back);
        EXPECT_EQ(chains.Find(c.keepsFront ? frontId : backId), &kept);
        EXPECT_EQ(chains.Find(c.keepsFront ? backId : frontId), nullptr) << "the merged-away chain is gone";
        EXPECT_EQ(kept.Toys(), (ToyList{frontToys[0], frontToys[1], backToys[0], backToys[1]}));
        EXPECT_EQ(backToys[0]->ToyToFollow(), frontToys[1].Get());
        EXPECT_EQ(frontToys[0]->FollowSpeed(), 2.f) << "the merged chain moves at the back chain's speed";
        EXPECT_EQ(kept.ReceivesToysAtItsFront(), c.atTheFront);
        if (c.releaseOnto >= 0) {
            Tick(FramesFor(0.1f) + 1);
            EXPECT_EQ(landedOn, &kept);
            EXPECT_EQ(kept.ChainLength(), 5) << "the toy landed on the merged chain";
        }
        chains.Drop(kept);
    }
}

TEST_F(ChainIds, ToysFlyingOntoAChainThatIsDroppedNeverTouchTheChainThatTakesItsSlot) {
    ZumaChainBehaviour& chain = MakeChain({Rocket, Piggy}, 0.5);
    const ChainId dropped = chain.Id();
    const ToyList held = TakeIntoClaw({Duck, Duck});
    Release(chain, *chain.Toys()[1], held, true);
    Tick(FramesFor(0.05f));
    chains.Drop(chain);
    chains.ReleaseDropped();
    ZumaChainBehaviour& successor = MakeChain({Radio, Radio}, 0.3);
    ASSERT_EQ(successor.Id().slot, dropped.slot);
    successor.ChangeSpeedTo(1.f);
    Tick(FramesFor(0.3f));
    EXPECT_EQ(landedOn, nullptr) << "no landing is reported";
    EXPECT_EQ(successor.ChainLength(), 2) << "no toy joined the new chain";
    EXPECT_EQ(successor.CurrentSpeed(), 1.f) << "the end of the push did not stop the new chain";
}

} // namespace
} // namespace clawline::game
