#include "game/content/ConveyorContent.hpp"

#include "engine/canvas/Text.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/spline/PathFollower.hpp"
#include "engine/spline/SplinePath.hpp"
#include "game/toychain/ConveyorArrow.hpp"
#include "game/toychain/GrinderBehaviour.hpp"
#include "game/toychain/HideBox.hpp"
#include "game/toychain/ToyProducerBehaviour.hpp"
#include "game/toychain/ZumaPathBehaviour.hpp"

#include <string>

namespace clawline::game::content {
namespace {

using engine::GameObject;
using engine::Mesh;
using engine::MeshShape;
using engine::Transform;

constexpr glm::vec4 MachineYellow{1.f, 0.80f, 0.22f, 1.f};
constexpr glm::vec4 MachineRed{0.91f, 0.30f, 0.27f, 1.f};
constexpr glm::vec4 SteelGrey{0.62f, 0.66f, 0.71f, 1.f};
constexpr glm::vec4 DarkSteel{0.29f, 0.31f, 0.36f, 1.f};
constexpr glm::vec4 ScreenGreen{0.36f, 0.93f, 0.62f, 1.f};
constexpr glm::vec4 Cardboard{0.80f, 0.60f, 0.38f, 1.f};
constexpr glm::vec4 Tape{0.93f, 0.84f, 0.62f, 1.f};
constexpr glm::vec4 White{1.f};

// A part: a named child with a mesh, placed and turned (Euler degrees) in its parent.
GameObject& Part(const std::string& name, Transform& parent, Mesh mesh, const glm::vec4& colour,
                 const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.f),
                 bool outlined = false) {
    GameObject& part = GameObject::Create(name, &parent);
    part.GetTransform().SetLocalPosition(position);
    part.GetTransform().SetLocalEulerAngles(eulerDegrees);
    auto& renderer = part.AddComponent<engine::MeshRenderer>(mesh, engine::Material(name, colour));
    renderer.SetOutlined(outlined);
    return part;
}

// An empty child used as a pivot or a marker.
GameObject& Pivot(const std::string& name, Transform& parent, const glm::vec3& position) {
    GameObject& pivot = GameObject::Create(name, &parent);
    pivot.GetTransform().SetLocalPosition(position);
    return pivot;
}

// The belt: the mesh's x is the belt's width; the conveyor lays plates of it along the spline, just under the
// toys riding 0.9 above it, with a rail on each edge.
GameObject& BuildConveyor(Transform* parent) {
    GameObject& conveyor = GameObject::Create("Conveyor", parent);
    auto& path = conveyor.AddComponent<engine::SplinePath>();
    auto& belt = conveyor.AddComponent<engine::MeshRenderer>(Mesh{MeshShape::Box, {BeltWidth, 0.8f, 1.f}},
                                                             engine::Material("ConveyorBelt", White));
    belt.SetCastsShadow(false);
    conveyor.AddComponent<ZumaPathBehaviour>(ZumaPathBehaviour::Parts{path, belt});
    return conveyor;
}

// A flat arrowhead lying on the belt, pointing the way the chain goes: broad (two thirds of the belt) and
// raised clear of the belt's top so it neither flickers against it nor thins to a line, and lit a little so
// it reads on any belt.
GameObject& BuildArrow(Transform* parent) {
    GameObject& arrow = GameObject::Create("ConveyorArrow", parent);
    auto& follower = arrow.AddComponent<engine::PathFollower>();
    const Mesh chevron{MeshShape::Cone, {BeltWidth * 0.66f, 0.45f, 0.07f}, 0.f, 4};
    GameObject& mark =
        Part("Chevron", arrow.GetTransform(), chevron, White, {0.f, -0.43f, 0.f}, {90.f, 0.f, 0.f});
    engine::Material& look = mark.GetComponent<engine::MeshRenderer>()->GetMaterial();
    look.SetEmissionColor({0.22f, 0.22f, 0.24f, 1.f});
    look.SetEmissionEnabled(true);
    arrow.AddComponent<ConveyorArrow>(
        ConveyorArrow::Parts{follower, *mark.GetComponent<engine::MeshRenderer>()});
    return arrow;
}

engine::ParticleEmitter& Smoke(Transform& parent, const glm::vec3& position, std::uint32_t seed) {
    GameObject& puff = Pivot("Smoke", parent, position);
    engine::ParticleEmitterSettings smoke;
    smoke.duration = 600.f;
    smoke.emitTime = 600.f; // a steady trickle for as long as the machine rushes
    smoke.emitCount = 3000;
    smoke.lifetime = 1.2f;
    smoke.speed = 1.4f;
    smoke.spreadAngle = 20.f;
    smoke.startSize = 0.35f;
    smoke.endSize = 0.9f;
    smoke.startColour = {0.92f, 0.92f, 0.94f, 0.85f};
    smoke.endColour = {0.8f, 0.8f, 0.84f, 0.f};
    smoke.seed = seed;
    return puff.AddComponent<engine::ParticleEmitter>(smoke);
}

// A side computer: a cabinet with a glowing screen facing outward.
GameObject& Computer(const std::string& name, Transform& parent, float side) {
    GameObject& cabinet = Part(name, parent, Mesh{MeshShape::RoundedBox, {0.4f, 0.9f, 0.8f}, 0.1f, 8},
                               SteelGrey, {side * 1.1f, 0.45f, -0.3f}, glm::vec3(0.f), true);
    GameObject& screen = Part("Screen", cabinet.GetTransform(), Mesh{MeshShape::Quad, {0.6f, 0.4f, 1.f}},
                              ScreenGreen, {side * 0.21f, 0.15f, 0.f}, {0.f, side * 90.f, 0.f});
    screen.GetComponent<engine::MeshRenderer>()->GetMaterial().SetEmissionColor(ScreenGreen);
    screen.GetComponent<engine::MeshRenderer>()->GetMaterial().SetEmissionEnabled(true);
    return cabinet;
}

// The toys waiting in the producer's dome: candy-coloured balls heaped under the glass.
void DomeFilling(Transform& root) {
    static constexpr glm::vec4 colours[] = {{0.98f, 0.55f, 0.75f, 1.f}, {0.45f, 0.78f, 1.f, 1.f},
                                            {1.f, 0.86f, 0.35f, 1.f},   {0.55f, 0.9f, 0.55f, 1.f},
                                            {0.75f, 0.6f, 1.f, 1.f},    {1.f, 0.62f, 0.35f, 1.f}};
    static constexpr glm::vec3 spots[] = {{-0.27f, 1.25f, -0.18f}, {0.27f, 1.25f, -0.22f},
                                          {0.f, 1.25f, 0.27f},     {-0.22f, 1.5f, 0.13f},
                                          {0.22f, 1.5f, 0.09f},    {0.f, 1.66f, -0.13f}};
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        Part("Candy" + std::to_string(i), root, Mesh{MeshShape::Sphere, glm::vec3(0.36f), 0.f, 12},
             colours[i], spots[i], glm::vec3(0.f), true);
    }
}

// A toy machine: a yellow cabinet with a red band, a glass dome heaped with toys on top, a chute down to the
// belt, a pull string with a knob, a computer on each side and the count of toys to come on a plate at its
// front. Low, so that it hides no belt behind it.
GameObject& BuildProducer(Transform* parent) {
    GameObject& producer = GameObject::Create("Producer", parent);
    Transform& root = producer.GetTransform();
    Part("Body", root, Mesh{MeshShape::RoundedBox, {1.9f, 1.f, 1.7f}, 0.18f, 8}, MachineYellow,
         {0.f, 0.5f, 0.f}, glm::vec3(0.f), true);
    Part("Band", root, Mesh{MeshShape::RoundedBox, {1.96f, 0.2f, 1.76f}, 0.1f, 8}, MachineRed,
         {0.f, 0.85f, 0.f});
    Part("DomeBase", root, Mesh{MeshShape::Cylinder, {1.3f, 0.16f, 1.3f}, 0.f, 24}, MachineRed,
         {0.f, 1.06f, 0.f}, glm::vec3(0.f), true);
    DomeFilling(root);
    Part("Dome", root, Mesh{MeshShape::Sphere, glm::vec3(1.2f), 0.f, 24}, {0.75f, 0.9f, 1.f, 0.35f},
         {0.f, 1.4f, 0.f});
    Part("DomeCap", root, Mesh{MeshShape::Cylinder, {0.36f, 0.14f, 0.36f}, 0.f, 16}, MachineRed,
         {0.f, 2.02f, 0.f}, glm::vec3(0.f), true);
    Part("Chute", root, Mesh{MeshShape::RoundedBox, {0.95f, 0.6f, 0.6f}, 0.12f, 8}, DarkSteel,
         {0.f, 0.45f, 0.95f});

    // The string hangs from the knob down to its base, so shortening it pulls the knob down with it.
    GameObject& string = Pivot("String", root, {0.75f, 1.f, -0.65f});
    Part("Cord", string.GetTransform(), Mesh{MeshShape::Cylinder, {0.07f, 0.87f, 0.07f}, 0.f, 8}, DarkSteel,
         {0.f, 0.435f, 0.f});
    GameObject& stringTop = Part("StringTop", root, Mesh{MeshShape::Sphere, {0.34f, 0.34f, 0.34f}, 0.f, 12},
                                 MachineRed, {0.75f, 1.87f, -0.65f}, glm::vec3(0.f), true);

    GameObject& left = Computer("LeftComputer", root, -1.f);
    GameObject& right = Computer("RightComputer", root, 1.f);

    GameObject& plate = Part("CounterPlate", root, Mesh{MeshShape::RoundedBox, {0.9f, 0.1f, 0.55f}, 0.3f, 8},
                             DarkSteel, {0.f, 0.8f, 1.f});
    GameObject& label = Pivot("RemainingToysText", plate.GetTransform(), {0.f, 0.07f, 0.f});
    auto& text = label.AddComponent<engine::Text>();
    text.SetFontSize(0.45f);
    text.SetColor(ScreenGreen);
    text.SetRaycastTarget(false);
    text.SetText("0");

    std::vector<engine::ParticleEmitter*> smoke{&Smoke(root, {-0.55f, 1.1f, -0.7f}, 11),
                                                &Smoke(root, {0.55f, 1.1f, -0.7f}, 23)};
    producer.AddComponent<ToyProducerBehaviour>(ToyProducerBehaviour::Parts{
        stringTop.GetTransform(), string.GetTransform(), left, right, text, std::move(smoke)});
    return producer;
}

// A toothed roller turning about its local x axis: a steel drum with rows of teeth standing out of it, so
// its turn shows from above and from the side.
GameObject& Blade(const std::string& name, Transform& parent, const glm::vec3& position) {
    GameObject& blade = Pivot(name, parent, position);
    Part("Drum", blade.GetTransform(), Mesh{MeshShape::Cylinder, {0.56f, 1.5f, 0.56f}, 0.f, 20}, SteelGrey,
         glm::vec3(0.f), {0.f, 0.f, 90.f}, true);
    constexpr int teeth = 6;
    for (int i = 0; i < teeth; ++i) {
        const float angle = 360.f * static_cast<float>(i) / teeth;
        const float radians = glm::radians(angle);
        for (const float x : {-0.5f, 0.f, 0.5f}) {
            Part("Tooth" + std::to_string(i), blade.GetTransform(),
                 Mesh{MeshShape::Cone, {0.2f, 0.22f, 0.2f}}, DarkSteel,
                 {x, 0.34f * std::cos(radians), 0.34f * std::sin(radians)}, {angle, 0.f, 0.f});
        }
    }
    return blade;
}

// A grinder past the end of the belt: a red hopper with a striped lip, open at the top, where two toothed
// rollers turn against each other. A toy tips over the lip (first grinding point) and drops between the
// rollers (second).
GameObject& BuildGrinder(Transform* parent) {
    GameObject& grinder = GameObject::Create("Grinder", parent);
    Transform& root = grinder.GetTransform();
    constexpr float width = 2.1f;
    Part("Floor", root, Mesh{MeshShape::RoundedBox, {width, 0.3f, 1.7f}, 0.1f, 8}, DarkSteel,
         {0.f, -0.3f, 1.45f});
    for (const float side : {-1.f, 1.f}) {
        Part("Cheek", root, Mesh{MeshShape::RoundedBox, {0.25f, 1.1f, 1.8f}, 0.1f, 8}, MachineRed,
             {side * (width - 0.25f) * 0.5f, 0.25f, 1.45f}, glm::vec3(0.f), true);
        Part("Bolt", root, Mesh{MeshShape::Cylinder, {0.3f, 0.08f, 0.3f}, 0.f, 12}, MachineYellow,
             {side * width * 0.5f, 0.4f, 1.45f}, {0.f, 0.f, 90.f});
    }
    Part("Back", root, Mesh{MeshShape::RoundedBox, {width, 1.3f, 0.3f}, 0.1f, 8}, MachineRed,
         {0.f, 0.35f, 2.25f}, glm::vec3(0.f), true);
    Part("Lip", root, Mesh{MeshShape::RoundedBox, {width, 0.18f, 0.3f}, 0.4f, 8}, MachineYellow,
         {0.f, 0.45f, 0.65f}, glm::vec3(0.f), true);
    for (int stripe = 0; stripe < 4; ++stripe) {
        Part("Stripe", root, Mesh{MeshShape::Box, {0.22f, 0.02f, 0.31f}}, DarkSteel,
             {-0.75f + 0.5f * static_cast<float>(stripe), 0.545f, 0.65f}, {0.f, 30.f, 0.f});
    }
    GameObject& left = Blade("LeftBlade", root, {0.f, 0.3f, 1.15f});
    GameObject& right = Blade("RightBlade", root, {0.f, 0.3f, 1.8f});
    GameObject& first = Pivot("GrindingPosition1", root, {0.f, 0.9f, 1.1f});
    GameObject& second = Pivot("GrindingPosition2", root, {0.f, -0.1f, 1.48f});
    grinder.AddComponent<GrinderBehaviour>(GrinderBehaviour::Parts{
        left.GetTransform(), right.GetTransform(), first.GetTransform(), second.GetTransform()});
    return grinder;
}

// A taped cardboard box with a question mark, a little larger than a toy.
GameObject& BuildHideBoxObject(Transform* toy) {
    GameObject& box = GameObject::Create("HideBox", toy);
    box.AddComponent<engine::MeshRenderer>(Mesh{MeshShape::RoundedBox, {1.02f, 1.02f, 1.02f}, 0.06f, 8},
                                           engine::Material("HideBox", Cardboard))
        .SetOutlined(true);
    Part("Tape", box.GetTransform(), Mesh{MeshShape::Box, {1.05f, 1.05f, 0.3f}}, Tape, glm::vec3(0.f));
    GameObject& mark = Pivot("QuestionMark", box.GetTransform(), {0.f, 0.6f, 0.f});
    mark.GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    auto& text = mark.AddComponent<engine::Text>();
    text.SetFontSize(0.7f);
    text.SetColor({0.45f, 0.3f, 0.16f, 1.f});
    text.SetRaycastTarget(false);
    text.SetText("?");
    box.AddComponent<HideBox>();
    return box;
}

} // namespace

HideBox& BuildHideBox(Transform& toy) {
    return *BuildHideBoxObject(&toy).GetComponent<HideBox>();
}

void RegisterConveyorContent(engine::ResourceStore& resources) {
    resources.RegisterTemplate(ConveyorTemplatePath, BuildConveyor);
    resources.RegisterTemplate("ConveyorArrow", BuildArrow);
    resources.RegisterTemplate("Producer", BuildProducer);
    resources.RegisterTemplate("Grinder", BuildGrinder);
    resources.RegisterTemplate(HideBoxTemplatePath, BuildHideBoxObject);
}

} // namespace clawline::game::content
