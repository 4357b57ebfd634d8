/*
 * Takes a box from its spawn through filling to packing. It starts at scale zero, grows, opens its
 * lids and receives toys, each batch as a sequence kept in _toyPlacingSequences until it
 * completes. When the last running batch finishes, TryToPack checks whether the box may close.
 * Packing then announces itself, pays the player and shuts the lids one by one before raising
 * PackingCompleted. The _hasPacked flag keeps a box from paying twice.
 */
#include "game/boxing/BoxBehaviour.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "game/boxing/BoxingSystemManager.hpp"
#include "game/economy/Resource.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/services/HapticController.hpp"
#include "game/services/PoolManager.hpp"
#include "game/services/SoundManager.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#include <algorithm>

namespace clawline::game {

// The events of the running world's boxes; each world has its own.
namespace {
struct BoxBehaviourEvents {
    engine::Event<glm::vec3> PackingStarted;
};
} // namespace

// The event lives in the context of the current world and not in a box, so one subscription covers
// the boxes of that world.
engine::Event<glm::vec3>& BoxBehaviour::PackingStarted() {
    return engine::World::Current().Context<BoxBehaviourEvents>().PackingStarted;
}

namespace {

constexpr glm::vec3 ZAxis{0.f, 0.f, 1.f};
constexpr glm::vec3 XAxis{1.f, 0.f, 0.f};

// A lid turning by `degrees` about one of its own axes, from wherever it is.
engine::Tween TurnLid(const engine::Ref<engine::Transform>& lid, const glm::vec3& axis, float degrees,
                      float seconds) {
    return engine::Tween::LocalRotate(lid, axis * degrees, seconds, engine::RotateMode::LocalAxisAdd);
}

} // namespace

// The box stays at zero size until the tween from GetSpawnTween grows it to full scale.
void BoxBehaviour::Initialize() {
    transform().SetLocalScale(glm::vec3(0.f));
}

engine::Tween BoxBehaviour::GetSpawnTween() {
    // OutBack overshoots the full size a little before settling on it.
    return engine::Tween::Scale(transform(), 1.f, SpawnScaleSeconds).SetEase(engine::Ease::OutBack);
}

// Facing lids turn by opposite angles about the same axis. The turns add to the current pose, so
// StartPackingAnimation must use the same axes with the signs reversed to bring the lids back.
engine::Sequence BoxBehaviour::GetOpenLidsAnimation() {
    auto lids = engine::Tweens::Sequence().Link(gameObject());
    lids.Insert(0.f,
                TurnLid(_parts.boxLidL, ZAxis, LidOpenAngle, OpenLidsSeconds).SetEase(engine::Ease::OutBack))
        .Join(TurnLid(_parts.boxLidR, ZAxis, -LidOpenAngle, OpenLidsSeconds).SetEase(engine::Ease::OutBack))
        .Join(TurnLid(_parts.boxLidT, XAxis, LidOpenAngle, OpenLidsSeconds).SetEase(engine::Ease::OutBack))
        .Join(TurnLid(_parts.boxLidB, XAxis, -LidOpenAngle, OpenLidsSeconds).SetEase(engine::Ease::OutBack));
    return lids;
}

// Each call uses up a slot, so call it once per toy. Slots go out in list order, and when they run
// out every further toy shares the centre slot: with two slots, the third and later toys land
// there.
engine::Transform& BoxBehaviour::GetSlot() {
    if (static_cast<std::size_t>(_usedSlotCount) < _parts.boxSlots.size()) {
        return *_parts.boxSlots[static_cast<std::size_t>(_usedSlotCount++)];
    }
    return *_parts.centerSlot;
}

// Toys that no longer exist are dropped before the slots are handed out, so they use up none. The
// rest are sorted, and toy i jumps i intervals after the first.
void BoxBehaviour::TakeToysInside(const std::vector<engine::Ref<ToyBehaviour>>& toys) {
    std::vector<ToyBehaviour*> ordered;
    ordered.reserve(toys.size());
    for (const engine::Ref<ToyBehaviour>& toy : toys) {
        if (ToyBehaviour* alive = toy.Get()) {
            ordered.push_back(alive);
        }
    }
    if (ordered.empty()) {
        return; // an empty placing would never finish, and the box would never try to pack
    }
    // The toy furthest along the conveyor jumps first.
    std::stable_sort(ordered.begin(), ordered.end(), [](const ToyBehaviour* a, const ToyBehaviour* b) {
        // Larger positions come first, and the stable sort keeps toys at equal positions in the
        // order given.
        return a->PathPositionInPercentage() > b->PathPositionInPercentage();
    });
    auto placing = engine::Tweens::Sequence().Link(gameObject());
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        AddToyToPlacing(placing, *ordered[i], static_cast<float>(i) * ToyJumpIntervalSeconds);
    }
    // The callback carries the id, by which OnPlacingCompleted finds this batch in the list.
    placing.OnComplete([this, id = placing.Id()] { OnPlacingCompleted(engine::TweenHandle(id)); });
    // The batch must be listed while it runs, since TryToPack holds back as long as the list has
    // entries. Otherwise the box could close with toys still in the air.
    _toyPlacingSequences.push_back(placing);
}

void BoxBehaviour::AddToyToPlacing(engine::Sequence& placing, ToyBehaviour& toy, float at) {
    toy.DoOnTakenForPackaging();
    engine::Transform& slot = GetSlot();
    // The slot becomes the parent before the jump is made, because the jump aims at local position
    // zero, which is the slot only once the toy hangs below it.
    toy.transform().SetParent(&slot, true);
    // The callbacks run later, when the toy may be gone, so they hold a Ref and look it up again.
    const engine::Ref<ToyBehaviour> toyRef(toy);
    placing.Insert(at,
                   engine::Tween::LocalJump(toy.transform(), glm::vec3(0.f), ToyJumpHeight, 1, ToyJumpSeconds)
                       .SetEase(engine::Ease::Linear)
                       .OnStart([toyRef] { PlayLandingFeedback(toyRef); }));
    // The toy grows during the jump, and the shrink to its packed size follows as a tween of its
    // own. That second tween is not part of the placing, so the placing does not wait for it and
    // it needs its own link to the toy.
    placing.Insert(at, engine::Tween::Scale(toy.transform(), ToyGrowScale, ToyScaleSeconds)
                           .SetEase(engine::Ease::Linear)
                           .OnComplete([toyRef] {
                               if (ToyBehaviour* alive = toyRef.Get()) {
                                   engine::Tween::Scale(alive->transform(), ToyPackedScale, ToyScaleSeconds)
                                       .SetEase(engine::Ease::Linear)
                                       .Link(alive->gameObject());
                               }
                           }));
}

// Runs as a toy's jump starts, not as it ends. If the toy is gone, the sound still plays with a
// pan of 0 and the haptic still fires, but there is no puff.
void BoxBehaviour::PlayLandingFeedback(const engine::Ref<ToyBehaviour>& toy) {
    ToyBehaviour* alive = toy.Get();
    SoundManager::Instance()->PlaySoundEffectOnce(
        GameConfiguration::Instance()->SoundConfiguration().ToyJumpToBoxSound(),
        SoundEffectPitchMode::GetHigherPitch, "toyJumpToBox",
        alive ? SoundManager::PanOf(alive->transform().Position()) : 0.f);
    if (alive) {
        PoolManager::Instance()
            ->TakeParticleOfType(ParticleId::Puff)
            .EnableAndPlayAt(alive->transform().Position() + glm::vec3(0.f, PuffHeight, 0.f));
    }
    HapticController::Instance()->PlayLightHaptic();
}

// The finished batch is removed first, as TryToPack refuses while any batch is listed. With two
// batches running, the first to finish only removes itself and the second one triggers the
// attempt.
void BoxBehaviour::OnPlacingCompleted(engine::TweenHandle placing) {
    std::erase_if(_toyPlacingSequences,
                  [&placing](const engine::Sequence& s) { return s.Id() == placing.Id(); });
    if (_toyPlacingSequences.empty()) {
        TryToPack();
    }
}

// Without a chain manager there is nothing to wait for, so the answer is false.
bool BoxBehaviour::ChainHasActionInPlace() {
    const ZumaSystemManager* chain = ZumaSystemManager::Instance();
    return chain && chain->ActionInPlace;
}

// Packing needs a toy inside, no batch still jumping and a chain at rest. A refused attempt is not
// repeated from here, so whoever ends the blocking condition has to call again.
void BoxBehaviour::TryToPack() {
    // A box that has packed already paid; toys landing in it later just leave with it.
    if (_hasPacked || !HasAtLeastOneToyInside() || !_toyPlacingSequences.empty() || ChainHasActionInPlace()) {
        return;
    }
    StartPackingAnimation();
}

void BoxBehaviour::StartPackingAnimation() {
    _packingSequence.Kill(false);
    // Set before the event is raised, so a listener that leads back to TryToPack cannot start a
    // second packing or payment.
    _hasPacked = true;
    PackingStarted().Raise(transform().Position());
    // The money is added as packing begins, so it does not depend on the closing animation
    // finishing.
    PlayerDataController::Instance()->Currencies().Add(
        Resource(ResourceType::Money, BoxingSystemManager::Instance()->DrawMoneyForBox()));
    auto closing = engine::Tweens::Sequence().Link(gameObject());
    // The lids start one interval apart in the order B, T, L, R. An interval of 0.1 would start
    // them at 0, 0.1, 0.2 and 0.3 seconds. Each angle is the negative of the one in
    // GetOpenLidsAnimation, and PackingCompleted is raised once the whole sequence is done.
    closing
        .Insert(0.f * CloseLidIntervalSeconds, TurnLid(_parts.boxLidB, XAxis, LidOpenAngle, CloseLidSeconds))
        .Insert(1.f * CloseLidIntervalSeconds, TurnLid(_parts.boxLidT, XAxis, -LidOpenAngle, CloseLidSeconds))
        .Insert(2.f * CloseLidIntervalSeconds, TurnLid(_parts.boxLidL, ZAxis, -LidOpenAngle, CloseLidSeconds))
        .Insert(3.f * CloseLidIntervalSeconds, TurnLid(_parts.boxLidR, ZAxis, LidOpenAngle, CloseLidSeconds))
        .OnComplete([this] { PackingCompleted.Raise(); });
    _packingSequence = closing;
}

} // namespace clawline::game
