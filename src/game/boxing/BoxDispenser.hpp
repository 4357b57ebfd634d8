#pragma once
// The dispenser the boxes stand on. It owns the current box, brings a new one in from its spawn marker to its
// stay marker, and when the current box has packed drops it through its two trap doors while the next box
// comes in.
//
// Toys handed over while no box can take them (between a box's disposal and the next box, and while the new
// box is still growing from nothing) are held and handed to the next box as soon as it has grown, in the
// order they came.
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"
#include "engine/tween/Tween.hpp"

#include <vector>

namespace clawline::game {

class BoxBehaviour;
class ToyBehaviour;

class BoxDispenser final : public engine::Component {
public:
    static constexpr float BoxArrivalSeconds = 0.5f;
    static constexpr float TrapDoorAngle = 90.f;
    static constexpr float TrapDoorOpenSeconds = 0.2f;
    static constexpr float BoxDropDistance = 5.f;
    static constexpr float BoxDropSeconds = 0.4f;
    static constexpr float TrapDoorCloseSeconds = 0.3f;

    // The trap doors and markers, authored in the dispenser's template.
    struct Parts {
        engine::Ref<engine::Transform> boxLidL;
        engine::Ref<engine::Transform> boxLidR;
        engine::Ref<engine::Transform> boxSpawnPosition;
        engine::Ref<engine::Transform> boxStayPosition;
    };

    explicit BoxDispenser(Parts parts) : _parts(std::move(parts)) {}

    // Brings in the first box.
    void Initialize();
    // Hands a batch of toys to the current box, or holds it until the next box can take it.
    void TakeToysInside(const std::vector<engine::Ref<ToyBehaviour>>& toys);

    // The box receiving toys; null only between a box's disposal and the next box.
    BoxBehaviour* CurrentBox() const noexcept { return _currentBox.Get(); }
    // Batches waiting for the next box.
    std::size_t HeldBatchCount() const noexcept { return _heldBatches.size(); }
    const Parts& GetParts() const noexcept { return _parts; }

private:
    void GetANewBox();
    void OnCurrentBoxPackingCompleted();
    void OnCurrentBoxGrown();
    void HandOverHeldBatches();

    Parts _parts;
    engine::Ref<BoxBehaviour> _currentBox;
    engine::Subscription _onPackingCompleted;
    engine::Sequence _boxDisposingSequence;
    engine::Sequence _boxSpawnSequence;
    // Zero scale cannot parent toys: a box takes toys only once it has started to grow.
    bool _currentBoxHasGrown = false;
    std::vector<std::vector<engine::Ref<ToyBehaviour>>> _heldBatches;
};

} // namespace clawline::game
