#include "game/content/ToysContent.hpp"

#include "engine/physics/Layers.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/content/ConveyorContent.hpp"
#include "game/content/ToyColours.hpp"
#include "game/toychain/HideBox.hpp"
#include "game/toychain/ToyBehaviour.hpp"

#include <vector>

namespace clawline::game::content {
namespace {

using engine::MeshShape;

// One visible part of a toy body, in the body's space (+z is the direction of travel, +y up).
struct PartSpec {
    const char* name;
    MeshShape shape;
    glm::vec3 size;
    glm::vec3 position;
    glm::vec3 euler{0.f};
    glm::vec4 color{1.f};
    float roundness = 0.f;
};

using namespace toycolour;

const std::vector<PartSpec>& PartsOf(ToyId id) {
    static const std::vector<PartSpec> duck{
        {"Body", MeshShape::Sphere, {0.75f, 0.55f, 0.85f}, {0.f, -0.15f, -0.05f}, {}, DuckYellow},
        {"Head", MeshShape::Sphere, {0.45f, 0.45f, 0.45f}, {0.f, 0.22f, 0.2f}, {}, DuckYellow},
        {"Beak", MeshShape::RoundedBox, {0.22f, 0.08f, 0.22f}, {0.f, 0.18f, 0.46f}, {}, BeakOrange, 0.3f},
        {"Tail", MeshShape::Cone, {0.2f, 0.25f, 0.2f}, {0.f, 0.f, -0.45f}, {-60.f, 0.f, 0.f}, DuckTail},
        {"EyeLeft", MeshShape::Sphere, {0.07f, 0.07f, 0.07f}, {-0.12f, 0.3f, 0.4f}, {}, Black},
        {"EyeRight", MeshShape::Sphere, {0.07f, 0.07f, 0.07f}, {0.12f, 0.3f, 0.4f}, {}, Black},
    };
    static const std::vector<PartSpec> dinosaur{
        {"Body", MeshShape::Capsule, {0.5f, 0.5f, 0.8f}, {0.f, -0.15f, -0.05f}, {90.f, 0.f, 0.f}, DinoGreen},
        {"Head", MeshShape::RoundedBox, {0.38f, 0.32f, 0.42f}, {0.f, 0.2f, 0.3f}, {}, DinoGreen, 0.35f},
        {"SpikeFront", MeshShape::Cone, {0.14f, 0.2f, 0.14f}, {0.f, 0.15f, 0.05f}, {}, SpikeOrange},
        {"SpikeBack", MeshShape::Cone, {0.14f, 0.2f, 0.14f}, {0.f, 0.12f, -0.2f}, {}, SpikeOrange},
        {"Tail", MeshShape::Cone, {0.22f, 0.35f, 0.22f}, {0.f, -0.15f, -0.5f}, {-90.f, 0.f, 0.f}, DinoTail},
        {"Eye", MeshShape::Sphere, {0.3f, 0.07f, 0.07f}, {0.f, 0.28f, 0.42f}, {}, Black},
    };
    static const std::vector<PartSpec> rocket{
        {"Hull", MeshShape::Cylinder, {0.45f, 0.6f, 0.45f}, {0.f, 0.f, -0.05f}, {90.f, 0.f, 0.f}, White},
        {"Nose", MeshShape::Cone, {0.45f, 0.3f, 0.45f}, {0.f, 0.f, 0.4f}, {90.f, 0.f, 0.f}, RocketRed},
        {"Window", MeshShape::Sphere, {0.18f, 0.18f, 0.1f}, {0.f, 0.2f, 0.1f}, {-90.f, 0.f, 0.f}, Window},
        {"FinLeft", MeshShape::RoundedBox, {0.3f, 0.05f, 0.22f}, {-0.3f, 0.f, -0.3f}, {}, RocketBlue, 0.2f},
        {"FinRight", MeshShape::RoundedBox, {0.3f, 0.05f, 0.22f}, {0.3f, 0.f, -0.3f}, {}, RocketBlue, 0.2f},
        {"Flame", MeshShape::Cone, {0.25f, 0.2f, 0.25f}, {0.f, 0.f, -0.45f}, {-90.f, 0.f, 0.f}, Flame},
    };
    static const std::vector<PartSpec> octopus{
        {"Head", MeshShape::Sphere, {0.7f, 0.65f, 0.7f}, {0.f, 0.08f, 0.f}, {}, OctopusPurple},
        {"ArmFront",
         MeshShape::Capsule,
         {0.16f, 0.4f, 0.16f},
         {0.f, -0.3f, 0.3f},
         {40.f, 0.f, 0.f},
         TentaclePurple},
        {"ArmBack",
         MeshShape::Capsule,
         {0.16f, 0.4f, 0.16f},
         {0.f, -0.3f, -0.3f},
         {-40.f, 0.f, 0.f},
         TentaclePurple},
        {"ArmLeft",
         MeshShape::Capsule,
         {0.16f, 0.4f, 0.16f},
         {-0.3f, -0.3f, 0.f},
         {0.f, 0.f, -40.f},
         TentaclePurple},
        {"ArmRight",
         MeshShape::Capsule,
         {0.16f, 0.4f, 0.16f},
         {0.3f, -0.3f, 0.f},
         {0.f, 0.f, 40.f},
         TentaclePurple},
        {"Eyes", MeshShape::RoundedBox, {0.34f, 0.1f, 0.05f}, {0.f, 0.12f, 0.34f}, {}, White, 0.5f},
    };
    static const std::vector<PartSpec> piggy{
        {"Body", MeshShape::Sphere, {0.75f, 0.65f, 0.85f}, {0.f, -0.05f, 0.f}, {}, PiggyPink},
        {"Snout", MeshShape::Cylinder, {0.26f, 0.1f, 0.26f}, {0.f, 0.f, 0.44f}, {90.f, 0.f, 0.f}, SnoutPink},
        {"EarLeft", MeshShape::Cone, {0.16f, 0.18f, 0.1f}, {-0.2f, 0.33f, 0.18f}, {}, SnoutPink},
        {"EarRight", MeshShape::Cone, {0.16f, 0.18f, 0.1f}, {0.2f, 0.33f, 0.18f}, {}, SnoutPink},
        {"Eyes", MeshShape::RoundedBox, {0.3f, 0.07f, 0.05f}, {0.f, 0.15f, 0.38f}, {}, Black, 0.5f},
    };
    static const std::vector<PartSpec> beachBall{
        {"Ball", MeshShape::Sphere, {0.85f, 0.85f, 0.85f}, {0.f, 0.f, 0.f}, {}, White},
        {"StripeRed",
         MeshShape::Torus,
         {0.86f, 0.86f, 0.86f},
         {0.f, 0.f, 0.f},
         {0.f, 0.f, 90.f},
         StripeRed,
         0.08f},
        {"StripeBlue",
         MeshShape::Torus,
         {0.86f, 0.86f, 0.86f},
         {0.f, 0.f, 0.f},
         {0.f, 60.f, 90.f},
         StripeBlue,
         0.08f},
        {"StripeYellow",
         MeshShape::Torus,
         {0.86f, 0.86f, 0.86f},
         {0.f, 0.f, 0.f},
         {0.f, 120.f, 90.f},
         StripeYellow,
         0.08f},
        {"Cap", MeshShape::Sphere, {0.16f, 0.16f, 0.16f}, {0.f, 0.42f, 0.f}, {}, StripeYellow},
    };
    static const std::vector<PartSpec> radio{
        {"Case", MeshShape::RoundedBox, {0.8f, 0.55f, 0.4f}, {0.f, -0.1f, 0.f}, {}, RadioTeal, 0.2f},
        {"Speaker",
         MeshShape::Cylinder,
         {0.3f, 0.05f, 0.3f},
         {-0.18f, -0.1f, 0.21f},
         {90.f, 0.f, 0.f},
         Speaker},
        {"Dial", MeshShape::RoundedBox, {0.22f, 0.12f, 0.04f}, {0.2f, 0.0f, 0.21f}, {}, Dial, 0.3f},
        {"Knob", MeshShape::Cylinder, {0.1f, 0.05f, 0.1f}, {0.2f, -0.2f, 0.22f}, {90.f, 0.f, 0.f}, Knob},
        {"Handle", MeshShape::Torus, {0.5f, 0.5f, 0.5f}, {0.f, 0.18f, 0.f}, {90.f, 0.f, 0.f}, Speaker, 0.06f},
        {"Antenna",
         MeshShape::Cylinder,
         {0.04f, 0.45f, 0.04f},
         {0.3f, 0.35f, -0.1f},
         {0.f, 0.f, -20.f},
         Silver},
    };
    static const std::vector<PartSpec> strawberry{
        {"Berry", MeshShape::Sphere, {0.7f, 0.8f, 0.7f}, {0.f, -0.08f, 0.f}, {}, BerryRed},
        {"Tip", MeshShape::Cone, {0.4f, 0.3f, 0.4f}, {0.f, -0.42f, 0.f}, {180.f, 0.f, 0.f}, BerryRed},
        {"Leaves", MeshShape::Torus, {0.45f, 0.1f, 0.45f}, {0.f, 0.3f, 0.f}, {}, Leaf, 0.2f},
        {"Stem", MeshShape::Cylinder, {0.06f, 0.18f, 0.06f}, {0.f, 0.4f, 0.f}, {}, Stem},
        {"Seeds", MeshShape::RoundedBox, {0.5f, 0.04f, 0.04f}, {0.f, -0.05f, 0.34f}, {}, Seed, 0.5f},
    };
    switch (id) {
    case ToyId::Duck:
        return duck;
    case ToyId::Dinosaur:
        return dinosaur;
    case ToyId::Rocket:
        return rocket;
    case ToyId::Octopus:
        return octopus;
    case ToyId::Piggy:
        return piggy;
    case ToyId::BeachBall:
        return beachBall;
    case ToyId::Radio:
        return radio;
    case ToyId::Strawberry:
        return strawberry;
    }
    return duck;
}

engine::Material ToyMaterial(const std::string& name, glm::vec4 color) {
    engine::Material material(name, color);
    material.SetFlashColor(ToyBody::WarningColor);
    return material;
}

engine::GameObject& PlacePart(const PartSpec& part, const std::string& name, engine::Transform& parent) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(part.position);
    object.GetTransform().SetLocalEulerAngles(part.euler);
    return object;
}

engine::GameObject& BuildBody(ToyId id, engine::Transform* parent) {
    const std::string kind(EnumName(id));
    engine::GameObject& root = engine::GameObject::Create(kind + "Body", parent);
    auto& body = root.AddComponent<ToyBody>();
    const std::vector<PartSpec>& parts = PartsOf(id);

    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    for (const PartSpec& part : parts) {
        engine::GameObject& object = PlacePart(part, part.name, root.GetTransform());
        auto& renderer =
            object.AddComponent<engine::MeshRenderer>(engine::Mesh{part.shape, part.size, part.roundness, 16},
                                                      ToyMaterial(kind + part.name, part.color));
        renderer.SetOutlined(true);
        renderers.emplace_back(renderer);
    }

    // The fragments are copies of the parts that stay hidden until the toy bursts.
    engine::GameObject& pieces = engine::GameObject::Create("Pieces", &root.GetTransform());
    std::vector<engine::Ref<ToyPiece>> fragments;
    for (const PartSpec& part : parts) {
        engine::GameObject& object = PlacePart(part, std::string(part.name) + "Piece", pieces.GetTransform());
        auto& renderer =
            object.AddComponent<engine::MeshRenderer>(engine::Mesh{part.shape, part.size, part.roundness, 12},
                                                      ToyMaterial(kind + part.name, part.color));
        auto& rigidbody = object.AddComponent<engine::Rigidbody>();
        rigidbody.SetFloorHeight(-0.5f);
        auto& collider = object.AddComponent<engine::SphereCollider>();
        collider.SetRadius(0.5f * std::max({part.size.x, part.size.y, part.size.z}));
        auto& piece = object.AddComponent<ToyPiece>();
        piece.SetParts(renderer, rigidbody, collider);
        piece.Initialize();
        fragments.emplace_back(piece);
    }

    engine::GameObject& burst = engine::GameObject::Create("ExplodeParticle", &root.GetTransform());
    engine::ParticleEmitterSettings settings;
    settings.duration = 0.8f;
    settings.emitCount = 16;
    settings.lifetime = 0.5f;
    settings.speed = 3.f;
    settings.gravity = 4.f;
    settings.startSize = 0.18f;
    settings.startColour = parts.front().color;
    settings.endColour = glm::vec4(glm::vec3(parts.front().color), 0.f);
    auto& particle = burst.AddComponent<engine::ParticleEmitter>(settings);

    body.SetParts(std::move(renderers), std::move(fragments), particle);
    return root;
}

engine::GameObject& BuildToy(engine::Transform* parent) {
    engine::GameObject& root = engine::GameObject::Create("Toy", parent);
    root.SetLayer(engine::Layers::Ball);
    auto& follower = root.AddComponent<engine::PathFollower>();
    follower.SetOffset({0.f, ToyBehaviour::RideHeight});
    auto& collider = root.AddComponent<engine::SphereCollider>();
    collider.SetRadius(0.5f * ToyBehaviour::Diameter);
    HideBox& hideBox = BuildHideBox(root.GetTransform());
    auto& toy = root.AddComponent<ToyBehaviour>();
    toy.SetParts(follower, collider, hideBox);
    return root;
}

} // namespace

std::string ToyBodyTemplatePath(ToyId id) {
    return "Toys/" + std::string(EnumName(id)) + "Body";
}

void RegisterToysContent(engine::ResourceStore& resources) {
    resources.RegisterTemplate(ToyTemplatePath, BuildToy);
    for (const auto& entry : EnumNames<ToyId>::table) {
        const ToyId id = entry.first;
        resources.RegisterTemplate(
            ToyBodyTemplatePath(id),
            [toy = id](engine::Transform* parent) -> engine::GameObject& { return BuildBody(toy, parent); });
    }
}

} // namespace clawline::game::content
