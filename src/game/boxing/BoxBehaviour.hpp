#pragma once
// One box on the dispenser. Packed toys jump into its slots one after the other, the one furthest along the
// conveyor first; once every batch handed to it has landed and the chain is at rest, the box closes its four
// lids and pays the player. A box packs (and pays) once: a batch that lands after that leaves with it.
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"
#include "engine/tween/Tween.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace clawline::game {

class ToyBehaviour;

class BoxBehaviour final : public engine::Component {
public:
    static constexpr float LidOpenAngle = 240.f;
    static constexpr float SpawnScaleSeconds = 0.1f;
    static constexpr float OpenLidsSeconds = 0.4f;
    static constexpr float ToyJumpIntervalSeconds = 0.05f;
    static constexpr float ToyJumpSeconds = 0.6f;
    static constexpr float ToyJumpHeight = 5.f;
    static constexpr float ToyGrowScale = 1.5f;
    static constexpr float ToyScaleSeconds = 0.25f;
    static constexpr glm::vec3 ToyPackedScale{0.6f, 0.75f, 0.6f};
    static constexpr float PuffHeight = 0.5f;
    static constexpr float CloseLidSeconds = 0.1f;
    static constexpr float CloseLidIntervalSeconds = 0.05f;

    // The slots and lids, authored in the box's template.
    struct Parts {
        std::vector<engine::Ref<engine::Transform>> boxSlots; // filled in this order
        engine::Ref<engine::Transform> centerSlot;            // every toy beyond the last slot
        engine::Ref<engine::Transform> boxLidL;
        engine::Ref<engine::Transform> boxLidR;
        engine::Ref<engine::Transform> boxLidT;
        engine::Ref<engine::Transform> boxLidB;
    };

    explicit BoxBehaviour(Parts parts) : _parts(std::move(parts)) {}

    // Raised with the box's world position whenever any box starts packing.
    static engine::Event<glm::vec3>& PackingStarted();
    // Raised when this box's lids have closed.
    engine::Event<> PackingCompleted;

    // Makes the box ready to spawn: its scale becomes 0.
    void Initialize();
    // Makes the toys jump into the box, the one furthest along the path first; destroyed toys are skipped.
    void TakeToysInside(const std::vector<engine::Ref<ToyBehaviour>>& toys);
    // Packs when toys are inside, no batch is still jumping and the chain is at rest; a box that has packed
    // already ignores it.
    void TryToPack();
    // Announces the packing, pays 5 to 14 money and closes the lids (restarting a closing in progress).
    void StartPackingAnimation();
    // The next free slot, or the centre slot once all are used.
    engine::Transform& GetSlot();
    // The box growing from nothing to full size.
    engine::Tween GetSpawnTween();
    // The four lids turning open together.
    engine::Sequence GetOpenLidsAnimation();

    // True once a slot has been given out.
    bool HasAtLeastOneToyInside() const noexcept { return _usedSlotCount > 0; }
    // True once the box has started packing.
    bool HasPacked() const noexcept { return _hasPacked; }
    // Batches still jumping in.
    std::size_t PlacingBatchCount() const noexcept { return _toyPlacingSequences.size(); }
    // Slots given out so far.
    int UsedSlotCount() const noexcept { return _usedSlotCount; }
    // The authored slots and lids.
    const Parts& GetParts() const noexcept { return _parts; }

private:
    void AddToyToPlacing(engine::Sequence& placing, ToyBehaviour& toy, float at);
    void OnPlacingCompleted(engine::TweenHandle placing);
    static void PlayLandingFeedback(const engine::Ref<ToyBehaviour>& toy);
    static bool ChainHasActionInPlace();

    Parts _parts;
    engine::Sequence _packingSequence;
    std::vector<engine::Sequence> _toyPlacingSequences;
    int _usedSlotCount = 0;
    bool _hasPacked = false;
};

} // namespace clawline::game
