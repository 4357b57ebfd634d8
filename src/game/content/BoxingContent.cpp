#include "game/content/BoxingContent.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "engine/resources/AssetNode.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/boxing/BoxBehaviour.hpp"
#include "game/boxing/BoxDispenser.hpp"
#include "game/boxing/BoxingSystemConfiguration.hpp"
#include "game/boxing/BoxingSystemManager.hpp"
#include "game/content/SystemTemplate.hpp"

namespace clawline::game::content {

namespace {

// The box: an open cardboard box 2.6 wide and deep and 1.6 high, its origin at the middle of its floor so
// that it grows up from the dispenser. Its four flaps are authored closed; the spawn opens them.
constexpr float BoxWidth = 2.6f;
constexpr float BoxHeight = 1.6f;
constexpr float WallThickness = 0.08f;
constexpr float FlapThickness = 0.05f;
constexpr glm::vec4 Cardboard{0.78f, 0.58f, 0.36f, 1.f};
constexpr glm::vec4 CardboardInside{0.62f, 0.44f, 0.26f, 1.f};
constexpr glm::vec4 PackingTape{0.86f, 0.74f, 0.52f, 1.f};

// The dispenser: a machine top with a square hole closed by two trap doors, the box standing on the doors.
constexpr float HoleWidth = 3.f;
constexpr float DoorThickness = 0.15f;
constexpr float FrameWidth = 0.8f;
constexpr glm::vec4 MachineBody{0.23f, 0.55f, 0.78f, 1.f};
constexpr glm::vec4 MachineTrim{0.98f, 0.78f, 0.22f, 1.f};
constexpr glm::vec4 TrapDoor{0.86f, 0.88f, 0.9f, 1.f};
constexpr glm::vec4 ChuteDark{0.14f, 0.16f, 0.2f, 1.f};

engine::GameObject& Part(const std::string& name, engine::Transform& parent, const glm::vec3& localPosition) {
    engine::GameObject& part = engine::GameObject::Create(name, &parent);
    part.GetTransform().SetLocalPosition(localPosition);
    return part;
}

engine::GameObject& Slab(const std::string& name, engine::Transform& parent, const glm::vec3& localPosition,
                         const glm::vec3& size, const glm::vec4& colour, float roundness = 0.f) {
    engine::GameObject& slab = Part(name, parent, localPosition);
    const engine::MeshShape shape = roundness > 0.f ? engine::MeshShape::RoundedBox : engine::MeshShape::Box;
    slab.AddComponent<engine::MeshRenderer>(engine::Mesh{shape, size, roundness, 8},
                                            engine::Material(name, colour));
    return slab;
}

// A flap hinged at `hinge`; its board reaches from the hinge toward `towards` (half the box, across the top).
engine::Ref<engine::Transform> Flap(const std::string& name, engine::Transform& box, const glm::vec3& hinge,
                                    const glm::vec3& towards, const glm::vec3& size) {
    engine::GameObject& flap = Part(name, box, hinge);
    Slab(name + "Board", flap.GetTransform(), towards * 0.5f, size, Cardboard);
    return flap.GetTransform();
}

void BuildBoxShell(engine::Transform& box) {
    const float half = BoxWidth * 0.5f;
    const float wallY = BoxHeight * 0.5f;
    Slab("Floor", box, {0.f, WallThickness * 0.5f, 0.f}, {BoxWidth, WallThickness, BoxWidth},
         CardboardInside);
    Slab("WallLeft", box, {-half + WallThickness * 0.5f, wallY, 0.f}, {WallThickness, BoxHeight, BoxWidth},
         Cardboard);
    Slab("WallRight", box, {half - WallThickness * 0.5f, wallY, 0.f}, {WallThickness, BoxHeight, BoxWidth},
         Cardboard);
    Slab("WallFar", box, {0.f, wallY, half - WallThickness * 0.5f}, {BoxWidth, BoxHeight, WallThickness},
         Cardboard);
    Slab("WallNear", box, {0.f, wallY, -half + WallThickness * 0.5f}, {BoxWidth, BoxHeight, WallThickness},
         Cardboard);
    // A strip of tape down the front, the side the camera sees.
    Slab("Tape", box, {0.f, wallY, -half - 0.005f}, {0.5f, BoxHeight, 0.01f}, PackingTape);
}

engine::GameObject& BuildBox(engine::Transform* parent) {
    engine::GameObject& object = engine::GameObject::Create("Box", parent);
    engine::Transform& box = object.GetTransform();
    BuildBoxShell(box);

    BoxBehaviour::Parts parts;
    // Six places on the floor, two rows of three, filled from the front left; packed toys are 0.6 wide.
    const float slotY = WallThickness + 0.45f;
    int index = 0;
    for (const float z : {-0.55f, 0.55f}) {
        for (const float x : {-0.75f, 0.f, 0.75f}) {
            parts.boxSlots.emplace_back(
                Part("Slot" + std::to_string(index++), box, {x, slotY, z}).GetTransform());
        }
    }
    parts.centerSlot = Part("CenterSlot", box, {0.f, slotY + 0.5f, 0.f}).GetTransform();

    // The long flaps close over the short ones: the short pair sits a board lower.
    const float half = BoxWidth * 0.5f;
    const float longFlapY = BoxHeight + FlapThickness * 1.5f;
    const float shortFlapY = BoxHeight + FlapThickness * 0.5f;
    parts.boxLidL =
        Flap("LidL", box, {-half, longFlapY, 0.f}, {half, 0.f, 0.f}, {half, FlapThickness, BoxWidth});
    parts.boxLidR =
        Flap("LidR", box, {half, longFlapY, 0.f}, {-half, 0.f, 0.f}, {half, FlapThickness, BoxWidth});
    parts.boxLidT =
        Flap("LidT", box, {0.f, shortFlapY, half}, {0.f, 0.f, -half}, {BoxWidth, FlapThickness, half});
    parts.boxLidB =
        Flap("LidB", box, {0.f, shortFlapY, -half}, {0.f, 0.f, half}, {BoxWidth, FlapThickness, half});
    object.AddComponent<BoxBehaviour>(std::move(parts));
    return object;
}

// The roller table the next box slides in on from the right: steel rollers between two rails, the rails
// ending in the machine's yellow trim.
void BuildFeeder(engine::Transform& dispenser, float middleX) {
    constexpr float Length = 3.2f;
    constexpr float Width = 3.f;
    constexpr float Roller = 0.26f;
    for (const float side : {-1.f, 1.f}) {
        Slab("FeederRail", dispenser, {middleX, -0.12f, side * (Width * 0.5f - 0.12f)}, {Length, 0.3f, 0.24f},
             MachineBody, 0.1f);
        Slab("FeederRailCap", dispenser, {middleX + Length * 0.5f, -0.1f, side * (Width * 0.5f - 0.12f)},
             {0.16f, 0.34f, 0.3f}, MachineTrim, 0.1f);
    }
    Slab("FeederBed", dispenser, {middleX, -0.3f, 0.f}, {Length, 0.08f, Width - 0.4f}, ChuteDark);
    const engine::Mesh roller{engine::MeshShape::Cylinder, {Roller, Width - 0.5f, Roller}, 0.f, 10};
    for (float x = middleX - Length * 0.5f + 0.25f; x < middleX + Length * 0.5f; x += 0.42f) {
        engine::GameObject& part = Part("FeederRoller", dispenser, {x, -Roller * 0.5f, 0.f});
        part.GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
        part.AddComponent<engine::MeshRenderer>(roller, engine::Material("FeederRoller", TrapDoor));
    }
}

void BuildDispenserFrame(engine::Transform& dispenser) {
    const float outer = HoleWidth + 2.f * FrameWidth;
    const float sideX = (HoleWidth + FrameWidth) * 0.5f;
    const float frameY = -DoorThickness * 0.5f;
    Slab("FrameLeft", dispenser, {-sideX, frameY, 0.f}, {FrameWidth, DoorThickness, outer}, MachineBody,
         0.1f);
    Slab("FrameRight", dispenser, {sideX, frameY, 0.f}, {FrameWidth, DoorThickness, outer}, MachineBody,
         0.1f);
    Slab("FrameFar", dispenser, {0.f, frameY, sideX}, {HoleWidth, DoorThickness, FrameWidth}, MachineBody,
         0.1f);
    Slab("FrameNear", dispenser, {0.f, frameY, -sideX}, {HoleWidth, DoorThickness, FrameWidth}, MachineBody,
         0.1f);
    Slab("TrimNear", dispenser, {0.f, 0.02f, -sideX - FrameWidth * 0.5f}, {outer, 0.06f, 0.12f}, MachineTrim);
    // The shaft below the doors that finished boxes fall into.
    Slab("Chute", dispenser, {0.f, -2.7f, 0.f}, {HoleWidth, 5.f, HoleWidth}, ChuteDark);
    BuildFeeder(dispenser, sideX + 2.f);
}

// A trap door hinged at `hinge`, its plate reaching across half the hole toward `towards`.
engine::Ref<engine::Transform> Door(const std::string& name, engine::Transform& dispenser,
                                    const glm::vec3& hinge, const glm::vec3& towards) {
    engine::GameObject& door = Part(name, dispenser, hinge);
    Slab(name + "Plate", door.GetTransform(), towards * 0.5f + glm::vec3(0.f, -DoorThickness * 0.5f, 0.f),
         {HoleWidth * 0.5f, DoorThickness, HoleWidth}, TrapDoor, 0.05f);
    return door.GetTransform();
}

engine::GameObject& BuildDispenser(engine::Transform* parent) {
    engine::GameObject& object = engine::GameObject::Create("BoxDispenser", parent);
    engine::Transform& dispenser = object.GetTransform();
    BuildDispenserFrame(dispenser);

    const float half = HoleWidth * 0.5f;
    BoxDispenser::Parts parts;
    parts.boxLidL = Door("TrapDoorL", dispenser, {-half, 0.f, 0.f}, {half, 0.f, 0.f});
    parts.boxLidR = Door("TrapDoorR", dispenser, {half, 0.f, 0.f}, {-half, 0.f, 0.f});
    parts.boxSpawnPosition =
        Part("BoxSpawnPosition", dispenser, {half + FrameWidth + 2.f, 0.f, 0.f}).GetTransform();
    parts.boxStayPosition = Part("BoxStayPosition", dispenser, {0.f, 0.f, 0.f}).GetTransform();
    object.AddComponent<BoxDispenser>(std::move(parts));
    return object;
}

} // namespace

void RegisterBoxingContent(engine::ResourceStore& resources) {
    resources.Register<BoxingSystemConfiguration>("BoxingSystemConfiguration", [] {
        return std::make_unique<BoxingSystemConfiguration>(
            BoxingSystemConfiguration::Load(engine::AssetNode::ReadFile("BoxingSystemConfiguration.json")));
    });
    resources.RegisterTemplate("Boxes/Box", BuildBox);
    resources.RegisterTemplate("Boxes/BoxDispenser", BuildDispenser);
    RegisterSystem<BoxingSystemManager>(resources, "BoxingSystemManager");
}

} // namespace clawline::game::content
