/*
 * Runs the cycle of one box after another: a box is created, grows while sliding to its stay
 * marker, receives toy batches, and on its PackingCompleted event falls through the trap doors.
 * The start of that fall requests the next box, so leaving and arriving overlap. _currentBox and
 * _currentBoxHasGrown together decide whether a batch goes straight in or waits in _heldBatches.
 * Initialize starts the cycle; after that, events and tween callbacks drive it.
 */
#include "game/boxing/BoxDispenser.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/boxing/BoxBehaviour.hpp"
#include "game/boxing/BoxingSystemManager.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/services/SoundManager.hpp"

namespace clawline::game {

namespace {

constexpr glm::vec3 ZAxis{0.f, 0.f, 1.f};

// The angle is added to the door's present rotation, so the turns of one door must cancel out: the
// left one goes -90 to open and +90 to close.
engine::Tween TurnDoor(const engine::Ref<engine::Transform>& door, float degrees, float seconds) {
    return engine::Tween::LocalRotate(door, ZAxis * degrees, seconds, engine::RotateMode::LocalAxisAdd);
}

} // namespace

void BoxDispenser::Initialize() {
    GetANewBox();
}

void BoxDispenser::TakeToysInside(const std::vector<engine::Ref<ToyBehaviour>>& toys) {
    BoxBehaviour* box = _currentBox.Get();
    if (!box || !_currentBoxHasGrown) {
        _heldBatches.push_back(toys);
        return;
    }
    box->TakeToysInside(toys);
}

void BoxDispenser::GetANewBox() {
    _onPackingCompleted.Reset();
    BoxBehaviour& box = BoxingSystemManager::Instance()->GenerateNewBox();
    _currentBox = box;
    _currentBoxHasGrown = false;
    _onPackingCompleted = box.PackingCompleted.Subscribe([this] { OnCurrentBoxPackingCompleted(); });

    box.transform().SetParent(&transform(), true);
    box.transform().SetPosition(_parts.boxSpawnPosition->Position());
    box.Initialize();

    // Ended without completing, so that a leftover spawn of the previous box cannot report the new
    // one as grown.
    _boxSpawnSequence.Kill(false);
    auto spawn = engine::Tweens::Sequence().Link(gameObject());
    // Growth takes 0.1 s and the slide 0.5 s, so toys may start jumping in while the box is still
    // moving.
    spawn.Insert(0.f, box.GetSpawnTween())
        .Insert(0.f,
                engine::Tween::Move(box.transform(), _parts.boxStayPosition->Position(), BoxArrivalSeconds)
                    .SetEase(engine::Ease::OutBack))
        .Insert(0.f, box.GetOpenLidsAnimation())
        .InsertCallback(BoxBehaviour::SpawnScaleSeconds, [this] { OnCurrentBoxGrown(); });
    _boxSpawnSequence = spawn;
}

void BoxDispenser::OnCurrentBoxGrown() {
    _currentBoxHasGrown = true;
    HandOverHeldBatches();
}

void BoxDispenser::HandOverHeldBatches() {
    // Taken out first: a box could pack and be replaced while a batch is handed over.
    std::vector<std::vector<engine::Ref<ToyBehaviour>>> held = std::move(_heldBatches);
    // A moved-from vector has unspecified contents, and TakeToysInside may add to it again below.
    _heldBatches.clear();
    for (const auto& batch : held) {
        TakeToysInside(batch);
    }
}

void BoxDispenser::OnCurrentBoxPackingCompleted() {
    // Copied before the member is cleared, because the drop and the final destruction still need
    // this box once _currentBox refers to the next one.
    const engine::Ref<BoxBehaviour> finished = _currentBox;
    _onPackingCompleted.Reset();
    _currentBox.Reset();
    _currentBoxHasGrown = false;
    // A drop still running is brought to its end, so that its box goes away and the doors end closed.
    _boxDisposingSequence.Kill(true);

    // The doors open within 0.2 s while the box falls until 0.4 s, then close until 0.7 s.
    auto dispose = engine::Tweens::Sequence().Link(gameObject());
    dispose
        .Insert(0.f,
                TurnDoor(_parts.boxLidL, -TrapDoorAngle, TrapDoorOpenSeconds).SetEase(engine::Ease::OutBack))
        .Join(TurnDoor(_parts.boxLidR, TrapDoorAngle, TrapDoorOpenSeconds).SetEase(engine::Ease::OutBack))
        .Insert(0.f, engine::Tween::MoveY(finished, -BoxDropDistance, BoxDropSeconds)
                         .SetRelative()
                         .SetEase(engine::Ease::InSine)
                         .OnStart([this] {
                             SoundManager::Instance()->PlaySoundEffectOnce(
                                 GameConfiguration::Instance()->SoundConfiguration().BoxDisposedSound(),
                                 SoundEffectPitchMode::Default, {},
                                 SoundManager::PanOf(transform().Position()));
                             GetANewBox();
                         }))
        .Insert(BoxDropSeconds, TurnDoor(_parts.boxLidL, TrapDoorAngle, TrapDoorCloseSeconds))
        .Join(TurnDoor(_parts.boxLidR, -TrapDoorAngle, TrapDoorCloseSeconds))
        .OnComplete([finished] {
            if (BoxBehaviour* box = finished.Get()) {
                engine::GameObject::Destroy(box->gameObject());
            }
        });
    _boxDisposingSequence = dispose;
}

} // namespace clawline::game
