#include "game/content/ClawContent.hpp"

#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/input/TarqInputController.hpp"
#include "game/toychain/ClawBehaviour.hpp"

namespace clawline::game::content {
namespace {

// The head travels at the height toys ride over the belt, so its probe meets them square on.
constexpr float HeadHeight = 0.9f;
constexpr float HeadRestZ = 0.9f;
constexpr float TipZ = 0.8f;

constexpr glm::vec4 CraneRed{0.89f, 0.22f, 0.2f, 1.f};
constexpr glm::vec4 BrassYellow{0.98f, 0.78f, 0.2f, 1.f};
constexpr glm::vec4 Steel{0.74f, 0.77f, 0.8f, 1.f};
constexpr glm::vec4 RopeGrey{0.36f, 0.33f, 0.3f, 1.f};
constexpr glm::vec4 DarkSteel{0.3f, 0.32f, 0.37f, 1.f};

engine::GameObject& Part(const char* name, engine::Transform& parent, glm::vec3 localPosition) {
    engine::GameObject& part = engine::GameObject::Create(name, &parent);
    part.GetTransform().SetLocalPosition(localPosition);
    return part;
}

engine::MeshRenderer& Look(engine::GameObject& object, engine::Mesh mesh, const char* material,
                           glm::vec4 colour) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>(mesh, engine::Material(material, colour));
    renderer.SetOutlined(true);
    return renderer;
}

// An arm turns about its hinge at the head; its finger hangs forward from the hinge and hooks inward.
engine::Transform& BuildArm(const char* name, engine::Transform& head, float side) {
    engine::GameObject& arm = Part(name, head, {0.22f * side, 0.f, 0.2f});
    engine::GameObject& finger = Part("Finger", arm.GetTransform(), {0.f, 0.f, 0.3f});
    Look(finger, {engine::MeshShape::RoundedBox, {0.1f, 0.22f, 0.6f}, 0.3f, 8}, "ClawSteel", Steel);
    engine::GameObject& hook = Part("Hook", arm.GetTransform(), {-0.08f * side, 0.f, 0.6f});
    Look(hook, {engine::MeshShape::RoundedBox, {0.22f, 0.2f, 0.1f}, 0.3f, 8}, "ClawSteel", Steel);
    return arm.GetTransform();
}

} // namespace

engine::GameObject& BuildClaw(engine::Transform* parent) {
    engine::GameObject& root = engine::GameObject::Create("Claw", parent);
    engine::Transform& rootTransform = root.GetTransform();

    // The crane's mount: a broad foot plate bolted to the floor with a yellow slewing ring, and the post.
    engine::GameObject& foot = Part("Foot", rootTransform, {0.f, 0.02f, 0.f});
    Look(foot, {engine::MeshShape::Cylinder, {1.9f, 0.24f, 1.9f}, 0.f, 24}, "ClawDarkSteel", DarkSteel);
    engine::GameObject& ring = Part("SlewingRing", rootTransform, {0.f, 0.2f, 0.f});
    Look(ring, {engine::MeshShape::Torus, {1.25f, 0.16f, 1.25f}, 0.25f, 20}, "ClawYellow", BrassYellow);
    engine::GameObject& post = Part("Post", rootTransform, {0.f, HeadHeight / 2.f, 0.f});
    Look(post, {engine::MeshShape::Cylinder, {0.55f, HeadHeight, 0.55f}, 0.f, 20}, "ClawSteel", Steel);

    engine::GameObject& body = Part("ClawBody", rootTransform, {0.f, HeadHeight, 0.f});
    engine::GameObject& housing = Part("Housing", body.GetTransform(), {0.f, 0.1f, 0.f});
    Look(housing, {engine::MeshShape::RoundedBox, {1.1f, 0.7f, 1.1f}, 0.25f, 10}, "ClawRed", CraneRed);
    engine::GameObject& spool = Part("Spool", body.GetTransform(), {0.f, 0.55f, 0.f});
    Look(spool, {engine::MeshShape::Torus, {0.5f, 0.2f, 0.5f}, 0.3f, 16}, "ClawYellow", BrassYellow);
    // The counterweight behind the cab and the jib over the rope's way out, turning with the body.
    engine::GameObject& weight = Part("Counterweight", body.GetTransform(), {0.f, 0.05f, -0.7f});
    Look(weight, {engine::MeshShape::RoundedBox, {0.9f, 0.5f, 0.4f}, 0.2f, 8}, "ClawDarkSteel", DarkSteel);
    engine::GameObject& jib = Part("Jib", body.GetTransform(), {0.f, 0.42f, 0.45f});
    Look(jib, {engine::MeshShape::RoundedBox, {0.3f, 0.16f, 0.5f}, 0.3f, 8}, "ClawYellow", BrassYellow);

    engine::GameObject& head = Part("ClawHead", body.GetTransform(), {0.f, 0.f, HeadRestZ});
    Look(head, {engine::MeshShape::RoundedBox, {0.55f, 0.45f, 0.5f}, 0.35f, 10}, "ClawYellow", BrassYellow);
    engine::Transform& leftArm = BuildArm("LeftClawArm", head.GetTransform(), -1.f);
    engine::Transform& rightArm = BuildArm("RightClawArm", head.GetTransform(), 1.f);
    engine::GameObject& tip = Part("Tip", head.GetTransform(), {0.f, 0.f, TipZ});

    // The rope, a braided cord thick enough to see, runs from the housing's front to the head, in the
    // body's space.
    engine::GameObject& rope = Part("Rope", body.GetTransform(), glm::vec3(0.f));
    auto& line = rope.AddComponent<engine::LineRenderer>(
        std::vector<glm::vec3>{{0.f, 0.f, 0.45f}, {0.f, 0.f, HeadRestZ}}, 0.17f, RopeGrey);

    auto& claw = root.AddComponent<ClawBehaviour>();
    claw.SetParts(
        {&body.GetTransform(), &head.GetTransform(), &leftArm, &rightArm, &tip.GetTransform(), &line});
    return root;
}

void RegisterClawContent(engine::ResourceStore& resources) {
    resources.RegisterTemplate(ClawTemplatePath, BuildClaw);
}

engine::GameObject& AddTouchInput(engine::Camera& camera) {
    engine::GameObject& object = engine::GameObject::Create("TarqInputController");
    object.AddComponent<TarqInputController>(engine::Ref<engine::Camera>(camera), false);
    return object;
}

} // namespace clawline::game::content
