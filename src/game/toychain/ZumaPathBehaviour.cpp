/*
 * Sets up the conveyor in two stages and then keeps its arrows moving. Initialize shapes the
 * spline, lays the belt and creates the producer and grinder; OnUpdate then waits for a usable
 * spline length before it lays out the arrows and moves both machines onto the end points. The
 * arrow vector runs from back-most to front-most, and only its last arrow is given the speed,
 * while the others are linked to the arrow ahead. After the layout, OnUpdate recycles the front
 * arrow, and DoLateUpdate moves the followers.
 */
#include "game/toychain/ZumaPathBehaviour.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/GameObject.hpp"

#include <cmath>

#include "game/runtime/GameConfiguration.hpp"
#include "game/services/EnvironmentSystemManager.hpp"
#include "game/toychain/BeltMesh.hpp"
#include "game/toychain/ConveyorArrow.hpp"
#include "game/toychain/GrinderBehaviour.hpp"
#include "game/toychain/ToyProducerBehaviour.hpp"
#include <glm/gtc/quaternion.hpp>

namespace clawline::game {
namespace {

constexpr glm::vec3 WorldUp{0.f, 1.f, 0.f};
constexpr glm::vec4 RailGrey{0.62f, 0.66f, 0.72f, 1.f};

const ZumaSystemConfiguration& Configuration() {
    return GameConfiguration::Instance()->ZumaSystemConfiguration();
}

// Creates the template's object under `parent` and returns its T. A template without that
// component throws, so callers can use the reference without a check.
template <typename T>
T& InstantiateWith(const std::string& templatePath, engine::Transform& parent) {
    engine::GameObject& object =
        engine::Instantiate(engine::Resources::Load<engine::Template>(templatePath), &parent);
    T* behaviour = object.GetComponent<T>();
    if (!behaviour) {
        throw engine::InvalidOperationException("The template \"" + templatePath + "\" lacks its behaviour");
    }
    return *behaviour;
}

// Stands a machine on a control point, facing along the belt's way out of it.
void PlaceOn(engine::Transform& machine, const engine::SplinePoint& point) {
    machine.SetPosition(point.position);
    machine.LookAt(point.handleOut, WorldUp);
}

} // namespace

GrinderBehaviour* ZumaPathBehaviour::Grinder() const noexcept {
    return _grinder.Get();
}

ToyProducerBehaviour* ZumaPathBehaviour::Producer() const noexcept {
    return _producer.Get();
}

void ZumaPathBehaviour::Initialize(const std::vector<ZumaPathPointData>& pathPoints) {
    std::vector<engine::SplinePoint> points;
    points.reserve(pathPoints.size());
    for (const ZumaPathPointData& data : pathPoints) {
        points.push_back({data.Position, data.Normal, data.Tangent1, data.Tangent2, 1.f, glm::vec4(0.f),
                          engine::TangentMode::SmoothMirrored});
    }
    _path->SetPoints(points);
    _path->Rebuild();

    // BuildBelt hands this material on to the surface it creates, so the colour is set first.
    _meshRenderer->GetMaterial().SetBaseColor(EnvironmentSystemManager::CurrentEnvironment().ConveyorColor);
    BuildBelt();

    _producer = InstantiateWith<ToyProducerBehaviour>(Configuration().Producer(), transform());
    _grinder = InstantiateWith<GrinderBehaviour>(Configuration().Grinder(), transform());
}

void ZumaPathBehaviour::BuildBelt() {
    constexpr double ShortestBelt = 0.5;
    // For a spline this short no meshes are laid, and the template's own renderer stays enabled.
    if (_path->Length() < ShortestBelt) {
        return;
    }
    // The template's belt renderer only carries the belt's look; the laid meshes are what is drawn.
    _meshRenderer->SetEnabled(false);
    // The belt's width comes from the template mesh, which is still read after its renderer has
    // been switched off.
    BeltMeshes meshes = LayBelt(BeltFrames(*_path), _meshRenderer->GetMesh().size.x);
    engine::GameObject& belt = engine::GameObject::Create("BeltSurface", &transform());
    belt.GetTransform().SetPosition(meshes.centre);
    // The quaternion's first argument is w, so this is the identity rotation.
    belt.GetTransform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    belt.AddComponent<engine::MeshRenderer>(engine::RegisterMesh(std::move(meshes.belt)),
                                            _meshRenderer->GetMaterial())
        .SetCastsShadow(false);
    // The rails hang under the belt surface and so share its placement.
    engine::GameObject& rails = engine::GameObject::Create("BeltRails", &belt.GetTransform());
    rails
        .AddComponent<engine::MeshRenderer>(engine::RegisterMesh(std::move(meshes.rails)),
                                            engine::Material("ConveyorRail", RailGrey))
        .SetCastsShadow(false);
}

void ZumaPathBehaviour::OnUpdate() {
    if (_pathBuildCompleted) {
        RecycleFrontArrow();
        return;
    }
    const double length = _path->LengthBetween(0.0, 1.0);
    // Until the spline is longer than 1 unit, each update measures it again and `_pathLength`
    // stays 0. The length has to be stored before BuildArrows, which divides by it.
    if (length > 1.0) {
        _pathLength = static_cast<float>(length);
        BuildArrows();
        RelocateProps();
    }
}

void ZumaPathBehaviour::DoLateUpdate() {
    // Front-most (the back of the list) first, so that every arrow follows where its leader is this frame.
    for (auto arrow = _conveyorArrows.rbegin(); arrow != _conveyorArrows.rend(); ++arrow) {
        (*arrow)->DoLateUpdate();
    }
}

void ZumaPathBehaviour::OnSpeedModeUpdated(ChainSpeedMode speedMode, float speed) {
    // The speed is kept even when there are no arrows yet; UpdateArrowSpeed hands it out again
    // whenever the front arrow changes.
    _speed = speed;
    UpdateArrowSpeed();
    ToyProducerBehaviour* producer = _producer.Get();
    if (!producer) {
        return;
    }
    switch (speedMode) {
    case ChainSpeedMode::Fast:
    case ChainSpeedMode::Initial:
        producer->WorkFast();
        break;
    case ChainSpeedMode::Normal:
        producer->WorkNormal();
        break;
    case ChainSpeedMode::Stopped:
        producer->StopWorking();
        break;
    }
}

void ZumaPathBehaviour::UpdateRemainingToys(int remainingToys) {
    if (ToyProducerBehaviour* producer = _producer.Get()) {
        producer->UpdateRemainingToys(remainingToys);
    }
}

void ZumaPathBehaviour::BuildArrows() {
    // Set before any arrow exists, so that OnUpdate goes over to recycling and the layout runs
    // once only.
    _pathBuildCompleted = true;
    CreateArrow(nullptr, 1.0);
    const double step = ArrowCreationSpacing / static_cast<double>(_pathLength);
    for (;;) {
        // Multiplying by the number of arrows so far avoids the rounding drift of repeated
        // subtraction. On a path of 25 units the step is 0.08: the arrows stand at 1.0, 0.92 and
        // so on down to 0.04, 13 in all, and the next value, -0.04, ends the loop.
        const double fraction = 1.0 - step * static_cast<double>(_conveyorArrows.size());
        if (fraction < 0.0) {
            break;
        }
        // The front of the vector is the arrow made last, the back-most so far, which makes it the
        // leader of the new one.
        CreateArrow(_conveyorArrows.front().Get(), fraction);
    }
}

ConveyorArrow& ZumaPathBehaviour::CreateArrow(ConveyorArrow* leader, double fraction) {
    auto& arrow = InstantiateWith<ConveyorArrow>(Configuration().ConveyorArrow(), transform());
    if (leader) {
        arrow.LinkTo(*leader);
    }
    arrow.Initialize(*_path);
    // Inserting at the beginning keeps the vector in back-most to front-most order, on which
    // recycling and DoLateUpdate rely.
    _conveyorArrows.insert(_conveyorArrows.begin(), arrow);
    arrow.SetPercentWisePathPosition(fraction);
    return arrow;
}

// Puts the producer on the first control point and the grinder on the last. Either one is skipped
// when its reference is empty.
void ZumaPathBehaviour::RelocateProps() {
    const std::size_t count = _path->PointCount();
    if (ToyProducerBehaviour* producer = _producer.Get()) {
        PlaceOn(producer->transform(), _path->Point(0));
        producer->ToggleComputers();
        producer->SetBaseLocalRotation();
    }
    if (GrinderBehaviour* grinder = _grinder.Get()) {
        PlaceOn(grinder->transform(), _path->Point(count - 1));
    }
}

// Moves the front arrow to the start of the path once it reaches ArrowRecycleFraction, and makes
// the arrow behind it the new front. At most one arrow moves per update.
void ZumaPathBehaviour::RecycleFrontArrow() {
    if (_conveyorArrows.empty() ||
        _conveyorArrows.back()->PathPositionInPercentage() < ArrowRecycleFraction) {
        return;
    }
    engine::Ref<ConveyorArrow> front = _conveyorArrows.back();
    _conveyorArrows.pop_back();
    // The arrow becomes a follower, so it gives up the speed it had as the front one.
    front->UpdateSpeed(0.f);
    front->SetPercentWisePathPosition(0.0);
    // An arrow that was alone has nothing to follow. Otherwise it links to the current back-most
    // arrow, and this has to happen before the insertion below, after which the vector's front
    // would be the arrow itself.
    if (_conveyorArrows.empty()) {
        front->UnlinkFromArrowToFollow();
    } else {
        front->LinkTo(*_conveyorArrows.front());
    }
    _conveyorArrows.insert(_conveyorArrows.begin(), front);
    // The new front was still linked to the recycled arrow, now at the far end of the train;
    // keeping that link would close the train into a loop of followers.
    _conveyorArrows.back()->UnlinkFromArrowToFollow();
    // Passes the stored speed to the new front arrow, or gives it back to a lone arrow that was
    // stopped above.
    UpdateArrowSpeed();
}

void ZumaPathBehaviour::UpdateArrowSpeed() {
    if (!_conveyorArrows.empty()) {
        _conveyorArrows.back()->UpdateSpeed(_speed);
    }
}

} // namespace clawline::game
