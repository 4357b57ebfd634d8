/*
 * Builds the scenery around the play area as four themed sets, each registered as a template. A
 * set is a list of builder functions; Furnish walks the fixed spots, makes an empty object at each
 * and lets the next builder in the list hang its meshes there. Builders work in the prop's own
 * space, with height zero at the floor, so they need not know where the prop stands or how it is
 * turned.
 */
#include "game/content/EnvironmentProps.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"

#include <string>
#include <vector>

namespace clawline::game::content {
namespace {

using engine::GameObject;
using engine::Mesh;
using engine::MeshShape;
using engine::Transform;

// Places around the play area, clear of the belt (10 units about the claw) and the box dispenser: the
// first two show beside the dispenser on every phone held upright, the next two below the belt on tall ones,
// the rest on tablets and landscape windows.
const std::vector<glm::vec3> Spots{{-6.6f, 0.f, 13.f},  {7.f, 0.f, 13.6f},   {-5.4f, 0.f, -11.5f},
                                   {5.6f, 0.f, -11.7f}, {-13.5f, 0.f, 17.f}, {13.5f, 0.f, 18.5f},
                                   {-16.f, 0.f, 4.f},   {16.5f, 0.f, -2.f},  {-19.f, 0.f, -7.f},
                                   {20.f, 0.f, 9.f},    {-22.f, 0.f, 13.f},  {24.f, 0.f, 0.f}};

// Hangs one outlined mesh on a prop. The position is that of the mesh's centre, so a piece
// standing on the floor sits at half its height: a trunk 1.4 tall goes at 0.7.
void Piece(Transform& parent, const Mesh& mesh, const glm::vec4& colour, const glm::vec3& position,
           const glm::vec3& eulerDegrees = glm::vec3(0.f)) {
    GameObject& piece = GameObject::Create("PropPiece", &parent);
    piece.GetTransform().SetLocalPosition(position);
    piece.GetTransform().SetLocalEulerAngles(eulerDegrees);
    piece.AddComponent<engine::MeshRenderer>(mesh, engine::Material("Prop", colour)).SetOutlined(true);
}

// The floor's top is 0.1 below the belt's spline.
constexpr float Ground = -0.1f;

void Tree(Transform& at) {
    Piece(at, {MeshShape::Cylinder, {0.5f, 1.4f, 0.5f}, 0.f, 10}, {0.55f, 0.36f, 0.22f, 1.f},
          {0.f, 0.7f, 0.f});
    // The crown is 2 tall about 2.3, so it starts at 1.3 and swallows the trunk's top at 1.4,
    // leaving no gap.
    Piece(at, {MeshShape::Sphere, {2.2f, 2.f, 2.2f}, 0.f, 16}, {0.30f, 0.66f, 0.30f, 1.f}, {0.f, 2.3f, 0.f});
    Piece(at, {MeshShape::Sphere, {1.3f, 1.2f, 1.3f}, 0.f, 12}, {0.36f, 0.74f, 0.34f, 1.f},
          {0.6f, 2.9f, -0.4f});
}

void Bush(Transform& at) {
    // Centred at 0.4 with a half height of 0.5, the bush sinks 0.1 into the floor and does not
    // balance on a point.
    Piece(at, {MeshShape::Sphere, {1.4f, 1.f, 1.4f}, 0.f, 12}, {0.34f, 0.68f, 0.32f, 1.f}, {0.f, 0.4f, 0.f});
    Piece(at, {MeshShape::Sphere, {0.3f, 0.3f, 0.3f}, 0.f, 8}, {0.98f, 0.45f, 0.55f, 1.f},
          {0.3f, 0.85f, -0.3f});
    Piece(at, {MeshShape::Sphere, {0.3f, 0.3f, 0.3f}, 0.f, 8}, {1.f, 0.92f, 0.4f, 1.f}, {-0.4f, 0.75f, 0.1f});
}

void Palm(Transform& at) {
    // The trunk leans 6 degrees about its middle, which carries its top 1.5 * sin 6, about 0.16,
    // towards negative x. The leaves' hub at -0.15 follows it; change the lean or the length and
    // the hub must move too.
    Piece(at, {MeshShape::Cylinder, {0.4f, 3.f, 0.4f}, 0.f, 10}, {0.72f, 0.52f, 0.3f, 1.f}, {0.f, 1.5f, 0.f},
          {0.f, 0.f, 6.f});
    for (int leaf = 0; leaf < 5; ++leaf) {
        const float yaw = 72.f * static_cast<float>(leaf);
        // Five leaves 72 degrees apart close the circle. The direction uses the same yaw as the
        // leaf's own turn, so its long z side points away from the trunk. Set 0.8 out with a half
        // length of about 0.9, the leaves still meet at the hub.
        const glm::vec3 out(std::sin(glm::radians(yaw)), 0.f, std::cos(glm::radians(yaw)));
        Piece(at, {MeshShape::Sphere, {0.5f, 0.16f, 1.8f}, 0.f, 10}, {0.25f, 0.62f, 0.3f, 1.f},
              glm::vec3(-0.15f, 3.05f, 0.f) + out * 0.8f, {-18.f, yaw, 0.f});
    }
}

void Parasol(Transform& at) {
    Piece(at, {MeshShape::Cylinder, {0.12f, 2.4f, 0.12f}, 0.f, 8}, {0.95f, 0.95f, 0.95f, 1.f},
          {0.f, 1.2f, 0.f});
    Piece(at, {MeshShape::Cone, {2.6f, 0.7f, 2.6f}, 0.f, 8}, {0.95f, 0.35f, 0.35f, 1.f}, {0.f, 2.5f, 0.f});
    Piece(at, {MeshShape::RoundedBox, {1.f, 0.1f, 2.f}, 0.3f, 8}, {0.3f, 0.7f, 0.9f, 1.f},
          {1.1f, 0.05f, 0.f});
}

void SandCastle(Transform& at) {
    const glm::vec4 sand{0.93f, 0.78f, 0.5f, 1.f};
    Piece(at, {MeshShape::RoundedBox, {1.6f, 0.8f, 1.6f}, 0.1f, 8}, sand, {0.f, 0.4f, 0.f});
    for (const float x : {-0.6f, 0.6f}) {
        Piece(at, {MeshShape::Cylinder, {0.5f, 1.3f, 0.5f}, 0.f, 10}, sand, {x, 0.65f, 0.6f});
        // The roof is 0.5 tall about 1.55, so its base rests at 1.3, exactly the tower's top.
        Piece(at, {MeshShape::Cone, {0.6f, 0.5f, 0.6f}, 0.f, 10}, {0.9f, 0.45f, 0.3f, 1.f}, {x, 1.55f, 0.6f});
    }
}

void Blocks(Transform& at) {
    const Mesh block{MeshShape::RoundedBox, {1.2f, 1.2f, 1.2f}, 0.12f, 8};
    Piece(at, block, {0.95f, 0.35f, 0.3f, 1.f}, {0.f, 0.6f, 0.f});
    Piece(at, block, {0.3f, 0.6f, 0.95f, 1.f}, {1.3f, 0.6f, 0.2f}, {0.f, 20.f, 0.f});
    // One block height above the lower pair, 0.6 + 1.2 = 1.8, and between them in x so that it
    // rests on both.
    Piece(at, block, {1.f, 0.82f, 0.25f, 1.f}, {0.6f, 1.8f, 0.1f}, {0.f, -12.f, 0.f});
}

void Crayon(Transform& at) {
    // The 90 degree turn lays the cylinder down, so its height above the floor is now its radius,
    // 0.45 / 2, rounded to 0.23.
    Piece(at, {MeshShape::Cylinder, {0.45f, 2.6f, 0.45f}, 0.f, 8}, {0.45f, 0.3f, 0.85f, 1.f},
          {0.f, 0.23f, 0.f}, {0.f, 30.f, 90.f});
    Piece(at, {MeshShape::RoundedBox, {2.2f, 0.05f, 1.6f}, 0.5f, 8}, {0.98f, 0.97f, 0.92f, 1.f},
          {0.4f, 0.02f, 0.9f}, {0.f, 10.f, 0.f});
}

void Pine(Transform& at) {
    const glm::vec4 needles{0.16f, 0.45f, 0.36f, 1.f};
    Piece(at, {MeshShape::Cylinder, {0.4f, 1.f, 0.4f}, 0.f, 8}, {0.45f, 0.3f, 0.2f, 1.f}, {0.f, 0.5f, 0.f});
    // The tiers overlap: this one spans 0.8 to 2.6 and the next starts at 1.85, so no trunk shows
    // between them. The white cap starts at 3.1, below the second tier's tip at 3.35, and covers
    // it.
    Piece(at, {MeshShape::Cone, {2.4f, 1.8f, 2.4f}, 0.f, 12}, needles, {0.f, 1.7f, 0.f});
    Piece(at, {MeshShape::Cone, {1.8f, 1.5f, 1.8f}, 0.f, 12}, needles, {0.f, 2.6f, 0.f});
    Piece(at, {MeshShape::Cone, {0.9f, 0.7f, 0.9f}, 0.f, 12}, {0.96f, 0.98f, 1.f, 1.f}, {0.f, 3.45f, 0.f});
}

void Snowman(Transform& at) {
    const glm::vec4 snow{0.97f, 0.98f, 1.f, 1.f};
    Piece(at, {MeshShape::Sphere, glm::vec3(1.5f), 0.f, 14}, snow, {0.f, 0.7f, 0.f});
    Piece(at, {MeshShape::Sphere, glm::vec3(1.05f), 0.f, 14}, snow, {0.f, 1.8f, 0.f});
    // Turned to point along negative z, the nose runs from 0.4 to 0.9 out from the middle. The
    // head's radius is about 0.53, so the nose's base stays buried in it.
    Piece(at, {MeshShape::Cone, {0.18f, 0.5f, 0.18f}, 0.f, 8}, {1.f, 0.55f, 0.15f, 1.f}, {0.f, 1.85f, -0.65f},
          {-90.f, 0.f, 0.f});
    Piece(at, {MeshShape::Cylinder, {0.75f, 0.5f, 0.75f}, 0.f, 12}, {0.2f, 0.2f, 0.26f, 1.f},
          {0.f, 2.5f, 0.f});
    // The scarf sits at 1.32, where the head, starting near 1.28, sinks into the body, whose top
    // is at 1.45, and so covers the joint.
    Piece(at, {MeshShape::Torus, {1.1f, 0.25f, 1.1f}, 0.3f, 12}, {0.9f, 0.25f, 0.3f, 1.f}, {0.f, 1.32f, 0.f});
}

void IceBlock(Transform& at) {
    Piece(at, {MeshShape::RoundedBox, {1.4f, 1.f, 1.4f}, 0.15f, 8}, {0.62f, 0.84f, 0.96f, 1.f},
          {0.f, 0.5f, 0.f}, {0.f, 15.f, 0.f});
    Piece(at, {MeshShape::RoundedBox, {0.9f, 0.7f, 0.9f}, 0.15f, 8}, {0.7f, 0.88f, 0.98f, 1.f},
          {1.1f, 0.35f, 0.4f}, {0.f, -20.f, 0.f});
}

using Builder = void (*)(Transform&);

// Sets the environment's props on the spots in turn, each a little turned so repeats do not line up.
template <std::size_t N>
GameObject& Furnish(const char* name, Transform* parent, const Builder (&kinds)[N]) {
    GameObject& props = GameObject::Create(name, parent);
    for (std::size_t i = 0; i < Spots.size(); ++i) {
        GameObject& prop = GameObject::Create("Prop", &props.GetTransform());
        prop.GetTransform().SetLocalPosition(Spots[i] + glm::vec3(0.f, Ground, 0.f));
        // With steps of 47 degrees no two of the twelve spots share a heading. In a list of six, a
        // kind's repeat six spots later is turned by 282 degrees.
        prop.GetTransform().SetLocalEulerAngles({0.f, static_cast<float>(i) * 47.f, 0.f});
        // The list starts over when it runs out, so its length is free: six kinds go round the
        // twelve spots twice, four go round three times.
        kinds[i % N](prop.GetTransform());
    }
    return props;
}

GameObject& BuildMeadow(Transform* parent) {
    // Order matters in these lists: the first two entries land on the spots every upright phone
    // shows, so they should be the kinds that best tell the set apart.
    static constexpr Builder kinds[] = {Tree, Bush, Tree, Bush, Bush, Tree};
    return Furnish("MeadowProps", parent, kinds);
}

GameObject& BuildBeach(Transform* parent) {
    static constexpr Builder kinds[] = {Palm, Parasol, SandCastle, Palm, Parasol, SandCastle};
    return Furnish("BeachProps", parent, kinds);
}

GameObject& BuildPlayroom(Transform* parent) {
    // Four entries wrap at the fifth spot, so blocks stand on both the fourth and the fifth.
    static constexpr Builder kinds[] = {Blocks, Crayon, Crayon, Blocks};
    return Furnish("PlayroomProps", parent, kinds);
}

GameObject& BuildSnow(Transform* parent) {
    // Over twelve spots this gives six pines, four snowmen and two ice blocks.
    static constexpr Builder kinds[] = {Pine, Snowman, Pine, IceBlock, Pine, Snowman};
    return Furnish("SnowProps", parent, kinds);
}

} // namespace

// Passes the builder functions themselves, each returning the root that holds its whole set.
void RegisterEnvironmentProps(engine::ResourceStore& resources) {
    resources.RegisterTemplate("Environment/Props/Meadow", BuildMeadow);
    resources.RegisterTemplate("Environment/Props/Beach", BuildBeach);
    resources.RegisterTemplate("Environment/Props/Playroom", BuildPlayroom);
    resources.RegisterTemplate("Environment/Props/Snow", BuildSnow);
}

} // namespace clawline::game::content
