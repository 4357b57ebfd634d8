/*
 * Turns tables of simple shapes into the templates from which toys are made. A body starts as a
 * part list, is measured and scaled to a common footprint once for the whole run, and is then
 * built as outlined renderers plus a matching set of loose pieces and a particle burst. The toy
 * itself is a separate template without any kind: it carries the path follower, the collider and
 * the hide box. Registration ties one body template to each entry of the kind table, so the table,
 * the part lists and the template paths have to agree.
 */
#include "game/content/ToysContent.hpp"

#include "engine/physics/Layers.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/content/ConveyorContent.hpp"
#include "game/content/ToyColours.hpp"
#include "game/toychain/HideBox.hpp"
#include "game/toychain/ToyBehaviour.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace clawline::game::content {
namespace {

using engine::MeshShape;

// One visible part of a toy body, in the body's space (+z is the direction of travel, +y up).
struct PartSpec {
    // Names the part's object and, behind the kind's name, its material; the burst copy adds
    // "Piece" to it.
    const char* name;
    MeshShape shape;
    // Measured along the part's own axes before it is turned. The rocket's hull is 0.6 along y,
    // and its 90 degree turn about x lays that length along the direction of travel.
    glm::vec3 size;
    glm::vec3 position;
    glm::vec3 euler{0.f};
    glm::vec4 color{1.f};
    // Handed to the mesh builder as it stands: fitting scales size and position but leaves this
    // alone.
    float roundness = 0.f;
    int segments = 16; // the pieces of a burst use fewer
};

using namespace toycolour;

// Returns the parts as authored, before fitting, so their sizes matter only relative to each other
// within one kind. The first part of a list also gives the burst its colour, so a list must not be
// empty and should open with the part whose colour stands for the toy. Each part costs a renderer
// and a burst piece with its own rigidbody and collider.
const std::vector<PartSpec>& PartsOf(ToyId id) {
    // Each kind has an outline of its own from the camera above: the duck long and narrow with a beak ahead,
    // the dinosaur longer still with legs and a tail, the rocket a cross of fins, the octopus a star of arms,
    // the piggy wide with ears out to the sides, the beach ball the one plain circle, the radio a box and the
    // strawberry a point ahead of a leafy star.
    static const std::vector<PartSpec> duck{
        {"Body", MeshShape::Sphere, {0.72f, 0.5f, 0.8f}, {0.f, -0.18f, -0.08f}, {}, DuckYellow},
        {"Head", MeshShape::Sphere, {0.42f, 0.42f, 0.42f}, {0.f, 0.2f, 0.2f}, {}, DuckYellow},
        {"Beak", MeshShape::RoundedBox, {0.24f, 0.08f, 0.3f}, {0.f, 0.14f, 0.5f}, {}, BeakOrange, 0.3f},
        {"Tail", MeshShape::Cone, {0.2f, 0.3f, 0.16f}, {0.f, 0.f, -0.48f}, {-55.f, 0.f, 0.f}, DuckTail},
        {"WingLeft", MeshShape::Sphere, {0.12f, 0.26f, 0.44f}, {-0.4f, -0.1f, -0.12f}, {}, DuckTail},
        {"WingRight", MeshShape::Sphere, {0.12f, 0.26f, 0.44f}, {0.4f, -0.1f, -0.12f}, {}, DuckTail},
        {"EyeLeft", MeshShape::Sphere, {0.08f, 0.08f, 0.08f}, {-0.12f, 0.3f, 0.36f}, {}, Black},
        {"EyeRight", MeshShape::Sphere, {0.08f, 0.08f, 0.08f}, {0.12f, 0.3f, 0.36f}, {}, Black},
    };
    // "Eye" is a single sphere stretched to 0.34, slightly wider than the 0.32 head, so its ends
    // show on both sides as two eyes.
    static const std::vector<PartSpec> dinosaur{
        {"Body", MeshShape::Capsule, {0.64f, 0.42f, 0.7f}, {0.f, -0.15f, 0.f}, {90.f, 0.f, 0.f}, DinoGreen},
        {"Head", MeshShape::RoundedBox, {0.32f, 0.28f, 0.38f}, {0.f, 0.12f, 0.42f}, {}, DinoGreen, 0.35f},
        {"Tail", MeshShape::Cone, {0.26f, 0.46f, 0.26f}, {0.f, -0.2f, -0.56f}, {-100.f, 0.f, 0.f}, DinoTail},
        {"SpikeFront", MeshShape::Cone, {0.18f, 0.24f, 0.12f}, {0.f, 0.12f, 0.14f}, {}, SpikeOrange},
        {"SpikeMiddle", MeshShape::Cone, {0.18f, 0.24f, 0.12f}, {0.f, 0.12f, -0.1f}, {}, SpikeOrange},
        {"SpikeBack",
         MeshShape::Cone,
         {0.14f, 0.2f, 0.1f},
         {0.f, 0.f, -0.34f},
         {-20.f, 0.f, 0.f},
         SpikeOrange},
        {"LegFrontLeft",
         MeshShape::Capsule,
         {0.14f, 0.3f, 0.14f},
         {-0.38f, -0.34f, 0.18f},
         {0.f, 0.f, -35.f},
         DinoTail},
        {"LegFrontRight",
         MeshShape::Capsule,
         {0.14f, 0.3f, 0.14f},
         {0.38f, -0.34f, 0.18f},
         {0.f, 0.f, 35.f},
         DinoTail},
        {"LegBackLeft",
         MeshShape::Capsule,
         {0.14f, 0.3f, 0.14f},
         {-0.38f, -0.34f, -0.2f},
         {0.f, 0.f, -35.f},
         DinoTail},
        {"LegBackRight",
         MeshShape::Capsule,
         {0.14f, 0.3f, 0.14f},
         {0.38f, -0.34f, -0.2f},
         {0.f, 0.f, 35.f},
         DinoTail},
        {"Eye", MeshShape::Sphere, {0.34f, 0.08f, 0.08f}, {0.f, 0.2f, 0.5f}, {}, Black},
    };
    // The lengths along z meet end to end: the hull runs from -0.35 to 0.25, the nose starts at
    // 0.25, and the flame reaches 0.01 into the hull's tail. Moving one of them means moving its
    // neighbours.
    static const std::vector<PartSpec> rocket{
        {"Hull", MeshShape::Cylinder, {0.38f, 0.6f, 0.38f}, {0.f, 0.f, -0.05f}, {90.f, 0.f, 0.f}, White},
        {"Nose", MeshShape::Cone, {0.38f, 0.32f, 0.38f}, {0.f, 0.f, 0.41f}, {90.f, 0.f, 0.f}, RocketRed},
        {"Band",
         MeshShape::Torus,
         {0.42f, 0.42f, 0.42f},
         {0.f, 0.f, 0.18f},
         {90.f, 0.f, 0.f},
         RocketRed,
         0.12f},
        {"Window", MeshShape::Sphere, {0.18f, 0.18f, 0.1f}, {0.f, 0.18f, 0.02f}, {-90.f, 0.f, 0.f}, Window},
        {"FinLeft", MeshShape::RoundedBox, {0.32f, 0.06f, 0.26f}, {-0.3f, 0.f, -0.28f}, {}, RocketBlue, 0.2f},
        {"FinRight", MeshShape::RoundedBox, {0.32f, 0.06f, 0.26f}, {0.3f, 0.f, -0.28f}, {}, RocketBlue, 0.2f},
        {"FinTop", MeshShape::RoundedBox, {0.06f, 0.28f, 0.26f}, {0.f, 0.26f, -0.28f}, {}, RocketBlue, 0.2f},
        {"Flame", MeshShape::Cone, {0.26f, 0.22f, 0.26f}, {0.f, 0.f, -0.45f}, {-90.f, 0.f, 0.f}, Flame},
    };
    // Six arms stand 60 degrees apart, each centred 0.3 from the axis and turned to point
    // outwards. For a yaw of -60 the centre is 0.3 * (sin, cos) = (-0.26, 0.15), so a changed
    // angle needs a new position as well.
    static const std::vector<PartSpec> octopus{
        {"Head", MeshShape::Sphere, {0.56f, 0.56f, 0.56f}, {0.f, 0.02f, 0.f}, {}, OctopusPurple},
        {"ArmFront",
         MeshShape::Capsule,
         {0.15f, 0.15f, 0.44f},
         {0.f, -0.26f, 0.3f},
         {0.f, 0.f, 0.f},
         TentaclePurple},
        {"ArmFrontLeft",
         MeshShape::Capsule,
         {0.15f, 0.15f, 0.44f},
         {-0.26f, -0.26f, 0.15f},
         {0.f, -60.f, 0.f},
         TentaclePurple},
        {"ArmBackLeft",
         MeshShape::Capsule,
         {0.15f, 0.15f, 0.44f},
         {-0.26f, -0.26f, -0.15f},
         {0.f, -120.f, 0.f},
         TentaclePurple},
        {"ArmBack",
         MeshShape::Capsule,
         {0.15f, 0.15f, 0.44f},
         {0.f, -0.26f, -0.3f},
         {0.f, 180.f, 0.f},
         TentaclePurple},
        {"ArmBackRight",
         MeshShape::Capsule,
         {0.15f, 0.15f, 0.44f},
         {0.26f, -0.26f, -0.15f},
         {0.f, 120.f, 0.f},
         TentaclePurple},
        {"ArmFrontRight",
         MeshShape::Capsule,
         {0.15f, 0.15f, 0.44f},
         {0.26f, -0.26f, 0.15f},
         {0.f, 60.f, 0.f},
         TentaclePurple},
        {"EyeLeft", MeshShape::Sphere, {0.16f, 0.18f, 0.1f}, {-0.11f, 0.1f, 0.25f}, {}, White},
        {"EyeRight", MeshShape::Sphere, {0.16f, 0.18f, 0.1f}, {0.11f, 0.1f, 0.25f}, {}, White},
    };
    // One wide bar serves for both eyes and another for both nostrils, which keeps the number of
    // parts down.
    static const std::vector<PartSpec> piggy{
        {"Body", MeshShape::Sphere, {0.62f, 0.56f, 0.8f}, {0.f, -0.1f, 0.f}, {}, PiggyPink},
        {"Snout",
         MeshShape::Cylinder,
         {0.26f, 0.12f, 0.22f},
         {0.f, -0.04f, 0.43f},
         {90.f, 0.f, 0.f},
         SnoutPink},
        {"Nostrils", MeshShape::RoundedBox, {0.14f, 0.05f, 0.04f}, {0.f, -0.04f, 0.5f}, {}, Black, 0.5f},
        {"EarLeft",
         MeshShape::Cone,
         {0.22f, 0.26f, 0.1f},
         {-0.26f, 0.18f, 0.16f},
         {0.f, 0.f, 40.f},
         SnoutPink},
        {"EarRight",
         MeshShape::Cone,
         {0.22f, 0.26f, 0.1f},
         {0.26f, 0.18f, 0.16f},
         {0.f, 0.f, -40.f},
         SnoutPink},
        {"Tail",
         MeshShape::Torus,
         {0.14f, 0.05f, 0.14f},
         {0.f, 0.f, -0.42f},
         {0.f, 90.f, 0.f},
         SnoutPink,
         0.2f},
        {"Eyes", MeshShape::RoundedBox, {0.28f, 0.07f, 0.05f}, {0.f, 0.1f, 0.36f}, {}, Black, 0.5f},
    };
    // Each stripe is a ring stood upright and then yawed by 0, 60 or 120 degrees. A ring crosses
    // the ball on both sides, so three of them divide it into six even sectors. At 0.87 against
    // the ball's 0.85 they rise 0.01 above its surface and stay visible.
    static const std::vector<PartSpec> beachBall{
        {"Ball", MeshShape::Sphere, {0.85f, 0.85f, 0.85f}, {0.f, 0.f, 0.f}, {}, White},
        {"StripeRed",
         MeshShape::Torus,
         {0.87f, 0.22f, 0.87f},
         {0.f, 0.f, 0.f},
         {0.f, 0.f, 90.f},
         StripeRed,
         0.08f},
        {"StripeBlue",
         MeshShape::Torus,
         {0.87f, 0.22f, 0.87f},
         {0.f, 0.f, 0.f},
         {0.f, 60.f, 90.f},
         StripeBlue,
         0.08f},
        {"StripeYellow",
         MeshShape::Torus,
         {0.87f, 0.22f, 0.87f},
         {0.f, 0.f, 0.f},
         {0.f, 120.f, 90.f},
         StripeYellow,
         0.08f},
        {"Cap", MeshShape::Sphere, {0.16f, 0.16f, 0.16f}, {0.f, 0.42f, 0.f}, {}, StripeBlue},
    };
    // The case's front face lies at z = 0.29. Speaker, dial and knob are centred just beyond it,
    // so each is partly sunk into the case and leaves no gap.
    static const std::vector<PartSpec> radio{
        {"Case", MeshShape::RoundedBox, {0.95f, 0.44f, 0.58f}, {0.f, -0.18f, 0.f}, {}, RadioBlue, 0.2f},
        {"Speaker",
         MeshShape::Cylinder,
         {0.3f, 0.05f, 0.3f},
         {-0.22f, -0.15f, 0.3f},
         {90.f, 0.f, 0.f},
         Grille},
        {"Dial", MeshShape::RoundedBox, {0.26f, 0.14f, 0.04f}, {0.2f, -0.06f, 0.3f}, {}, Dial, 0.3f},
        {"Knob", MeshShape::Cylinder, {0.1f, 0.05f, 0.1f}, {0.2f, -0.26f, 0.31f}, {90.f, 0.f, 0.f}, Knob},
        {"Handle", MeshShape::Torus, {0.55f, 0.07f, 0.5f}, {0.f, 0.06f, 0.f}, {90.f, 0.f, 0.f}, Silver, 0.1f},
        {"Antenna",
         MeshShape::Cylinder,
         {0.05f, 0.4f, 0.05f},
         {0.36f, 0.2f, -0.1f},
         {0.f, 0.f, -30.f},
         Silver},
    };
    // The leaves are a flat cone of 5 segments, which gives them a cornered outline, and they are
    // wider than the berry so that they show around it.
    static const std::vector<PartSpec> strawberry{
        {"Berry", MeshShape::Sphere, {0.68f, 0.62f, 0.62f}, {0.f, -0.08f, -0.08f}, {}, BerryRed},
        {"Tip", MeshShape::Cone, {0.56f, 0.46f, 0.5f}, {0.f, -0.08f, 0.32f}, {90.f, 0.f, 0.f}, BerryRed},
        {"Leaves",
         MeshShape::Cone,
         {0.8f, 0.1f, 0.8f},
         {0.f, -0.04f, -0.38f},
         {-90.f, 0.f, 0.f},
         Leaf,
         0.f,
         5},
        {"Stem", MeshShape::Cylinder, {0.07f, 0.2f, 0.07f}, {0.f, -0.04f, -0.48f}, {90.f, 0.f, 0.f}, Stem},
        {"SeedsTop", MeshShape::RoundedBox, {0.36f, 0.04f, 0.04f}, {0.f, 0.22f, 0.f}, {}, Seed, 0.5f},
        {"SeedsSide", MeshShape::RoundedBox, {0.04f, 0.04f, 0.36f}, {0.f, 0.2f, 0.1f}, {}, Seed, 0.5f},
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
    // Reached only by a value without a case above: a kind added to the enum but not to this
    // switch would appear as a duck.
    return duck;
}

// Every kind fills the same footprint on the belt whatever its parts: the longer side of its outline seen
// from above spans this much of a toy length (neighbours stay apart by the rest, a hair's breadth with their
// outlines), and it sits on the belt.
constexpr float Footprint = 0.97f;
constexpr float Bottom = -0.48f;

// Works on its own copy, so the authored tables stay untouched. It measures the real mesh vertices
// after their turn, since a tilted or rounded part fills a different box than its size suggests.
// The list must yield at least one vertex, or the bounds keep their starting extremes.
std::vector<PartSpec> Fitted(std::vector<PartSpec> parts) {
    // The bounds start inside out, so the first vertex replaces both.
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const PartSpec& part : parts) {
        // This has to be the same rotation that PlacePart sets from the angles, or the measured
        // outline would not be the one shown.
        const glm::quat turn = engine::Transform::EulerToRotation(part.euler);
        for (const engine::MeshVertex& vertex :
             engine::BuildMesh({part.shape, part.size, part.roundness, part.segments}).vertices) {
            const glm::vec3 point = part.position + turn * vertex.position;
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
    }
    // Only width and length count; height follows in proportion. An outline 0.87 long and 0.8 wide
    // is scaled by 0.97 / 0.87, about 1.115.
    const float scale = Footprint / std::max(high.x - low.x, high.z - low.z);
    // Bottom is a height after scaling, hence the division here. With a scale of 0.8 and a lowest
    // point of -0.5 the centre's y is -0.5 + 0.6 = 0.1, and the lowest point lands on (-0.5 - 0.1)
    // * 0.8 = -0.48.
    const glm::vec3 centre{(low.x + high.x) / 2.f, low.y - Bottom / scale, (low.z + high.z) / 2.f};
    for (PartSpec& part : parts) {
        // Size and position take the same factor, so parts that touched before still touch.
        part.size *= scale;
        part.position = (part.position - centre) * scale;
    }
    return parts;
}

// Fits all kinds on the first call and keeps the result, because measuring builds every mesh and
// bodies are built again and again. The returned reference stays valid for the rest of the run.
const std::vector<PartSpec>& FittedPartsOf(ToyId id) {
    static const auto fitted = [] {
        std::array<std::vector<PartSpec>, EnumNames<ToyId>::table.size()> kinds;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            // Slot k belongs to row k of the enum table, not to the enum's numeric value, which is
            // why the lookup below searches the table.
            kinds[k] = Fitted(PartsOf(EnumNames<ToyId>::table[k].first));
        }
        return kinds;
    }();
    for (std::size_t k = 0; k < fitted.size(); ++k) {
        if (EnumNames<ToyId>::table[k].first == id) {
            return fitted[k];
        }
    }
    // An id that is missing from the table gets the first kind's parts.
    return fitted.front();
}

// Parts and pieces both get their material here, so all of them carry the same warning colour to
// flash in. Nothing is flashing yet.
engine::Material ToyMaterial(const std::string& name, glm::vec4 color) {
    engine::Material material(name, color);
    material.SetFlashColor(ToyBody::WarningColor);
    return material;
}

// Sets position and turn but no scale: the size is already in the mesh, so part.size can be used
// directly for the collider.
engine::GameObject& PlacePart(const PartSpec& part, const std::string& name, engine::Transform& parent) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(part.position);
    object.GetTransform().SetLocalEulerAngles(part.euler);
    return object;
}

// Builds the visible parts, their burst copies and the emitter under one root, and hands them to
// ToyBody only when all exist. Until that last call the body component holds none of them.
engine::GameObject& BuildBody(ToyId id, engine::Transform* parent) {
    const std::string kind(EnumName(id));
    engine::GameObject& root = engine::GameObject::Create(kind + "Body", parent);
    auto& body = root.AddComponent<ToyBody>();
    const std::vector<PartSpec>& parts = FittedPartsOf(id);

    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    for (const PartSpec& part : parts) {
        engine::GameObject& object = PlacePart(part, part.name, root.GetTransform());
        auto& renderer = object.AddComponent<engine::MeshRenderer>(
            engine::Mesh{part.shape, part.size, part.roundness, part.segments},
            ToyMaterial(kind + part.name, part.color));
        // The outline comes on top of the measured shape, which is why Footprint stays short of a
        // full toy length. The pieces below are not given one.
        renderer.SetOutlined(true);
        renderers.emplace_back(renderer);
    }

    // The fragments are copies of the parts that stay hidden until the toy bursts.
    engine::GameObject& pieces = engine::GameObject::Create("Pieces", &root.GetTransform());
    std::vector<engine::Ref<ToyPiece>> fragments;
    for (const PartSpec& part : parts) {
        // The group sits at the root's origin, so the same local position puts each piece exactly
        // over its part.
        engine::GameObject& object = PlacePart(part, std::string(part.name) + "Piece", pieces.GetTransform());
        // The cap lowers the usual 16 segments to 12 but leaves the strawberry's 5-sided leaves as
        // they are.
        auto& renderer = object.AddComponent<engine::MeshRenderer>(
            engine::Mesh{part.shape, part.size, part.roundness, std::min(part.segments, 12)},
            ToyMaterial(kind + part.name, part.color));
        auto& rigidbody = object.AddComponent<engine::Rigidbody>();
        rigidbody.SetFloorHeight(-0.5f);
        auto& collider = object.AddComponent<engine::SphereCollider>();
        // Half the longest side, so a flat or thin piece gets a sphere larger than itself: a
        // fitted size of 0.3 by 0.1 by 0.4 gives a radius of 0.2.
        collider.SetRadius(0.5f * std::max({part.size.x, part.size.y, part.size.z}));
        auto& piece = object.AddComponent<ToyPiece>();
        // The piece must hold its renderer, rigidbody and collider before it is initialised.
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
    // The particles keep the first part's colour and lose only their alpha, so they fade without
    // changing hue. Rocket and beach ball both burst in white, as their lists open with a white
    // part.
    settings.startColour = parts.front().color;
    settings.endColour = glm::vec4(glm::vec3(parts.front().color), 0.f);
    auto& particle = burst.AddComponent<engine::ParticleEmitter>(settings);

    body.SetParts(std::move(renderers), std::move(fragments), particle);
    return root;
}

// Builds what all kinds share. The body is not added here, as it comes from the kind's own
// template.
engine::GameObject& BuildToy(engine::Transform* parent) {
    engine::GameObject& root = engine::GameObject::Create("Toy", parent);
    root.SetLayer(engine::Layers::Ball);
    auto& follower = root.AddComponent<engine::PathFollower>();
    follower.SetOffset({0.f, ToyBehaviour::RideHeight});
    auto& collider = root.AddComponent<engine::SphereCollider>();
    // One radius can serve every kind because fitting gives all bodies the same footprint.
    collider.SetRadius(0.5f * ToyBehaviour::Diameter);
    HideBox& hideBox = BuildHideBox(root.GetTransform());
    auto& toy = root.AddComponent<ToyBehaviour>();
    // Comes last, since it needs the follower, the collider and the finished hide box.
    toy.SetParts(follower, collider, hideBox);
    return root;
}

} // namespace

// The last section equals the name BuildBody gives its root object. Registration and lookup should
// both come through here, so that the paths cannot drift apart.
std::string ToyBodyTemplatePath(ToyId id) {
    return "Toys/" + std::string(EnumName(id)) + "Body";
}

void RegisterToysContent(engine::ResourceStore& resources) {
    resources.RegisterTemplate(ToyTemplatePath, BuildToy);
    // Walks the same table that FittedPartsOf searches, so each registered kind finds its own
    // fitted parts.
    for (const auto& entry : EnumNames<ToyId>::table) {
        const ToyId id = entry.first;
        // The lambda keeps its own copy of the id, because it outlives this loop.
        resources.RegisterTemplate(
            ToyBodyTemplatePath(id),
            [toy = id](engine::Transform* parent) -> engine::GameObject& { return BuildBody(toy, parent); });
    }
}

} // namespace clawline::game::content
