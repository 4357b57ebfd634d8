/*
 * Builds a floor pattern out of flat polygons and hangs it under the floor as child objects.
 * LayFloorPattern picks a builder by the material's texture name, and the builder fills one or
 * more layers, each a mesh with a single colour derived from the floor's base colour. Each layer
 * becomes one object, stacked in list order, so a builder must return the layer to be seen on top
 * last.
 */
#include "game/services/FloorPattern.hpp"

#include "engine/core/SeededNoise.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <vector>

namespace clawline::game {
namespace {

// The patterned stretch around the play area, in the floor's space: wide enough for a landscape window.
constexpr float HalfWidth = 40.f;
constexpr float NearEdge = -30.f;
constexpr float FarEdge = 34.f;
constexpr float Lift = 0.02f; // above the floor's top, clear of its depth

// One colour of a pattern: its flat pieces, facing up.
struct Layer {
    engine::MeshData data;
    glm::vec4 colour;

    void Quad(glm::vec2 low, glm::vec2 high) {
        Polygon({{low.x, low.y}, {low.x, high.y}, {high.x, high.y}, {high.x, low.y}});
    }
    // Approximates the ellipse by a polygon with `sides` corners, the first at centre.x - radii.x.
    // More sides give a rounder edge and more triangles.
    void Ellipse(glm::vec2 centre, glm::vec2 radii, int sides = 14) {
        std::vector<glm::vec2> corners;
        for (int i = 0; i < sides; ++i) {
            const float angle = 2.f * glm::pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
            corners.push_back(centre - glm::vec2(std::cos(angle), -std::sin(angle)) * radii);
        }
        Polygon(corners);
    }
    // A convex polygon, wound to face up whichever way its corners go round.
    void Polygon(const std::vector<glm::vec2>& corners) {
        // Indices count through the whole layer, so each polygon starts after the vertices already
        // there: the second quad's first corner is 4.
        const auto first = static_cast<std::uint32_t>(data.vertices.size());
        for (const glm::vec2 corner : corners) {
            data.vertices.push_back({{corner.x, 0.f, corner.y}, {0.f, 1.f, 0.f}});
        }
        // The first three corners decide the winding, so there must be at least three and they
        // must not lie on one line. For the quad (0,0), (0,1), (1,1), (1,0) the cross product's y
        // is 1, so the order is kept.
        const glm::vec3 a = data.vertices[first].position;
        const glm::vec3 cross =
            glm::cross(data.vertices[first + 1].position - a, data.vertices[first + 2].position - a);
        const bool flip = cross.y < 0.f;
        // A fan from the first corner, which is why the polygon must be convex: n corners give n -
        // 2 triangles, two for a quad and twelve for a 14-sided ellipse.
        for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
            if (flip) {
                data.indices.insert(data.indices.end(), {first, first + i + 1, first + i});
            } else {
                data.indices.insert(data.indices.end(), {first, first + i, first + i + 1});
            }
        }
    }
};

// Scales red, green and blue only; alpha stays as it is. A factor below 1 darkens.
glm::vec4 Shade(glm::vec4 base, float factor) {
    return {glm::vec3(base) * factor, base.a};
}

// An amount of 0 keeps the base colour and 1 gives the target; alpha stays the base's.
glm::vec4 Toward(glm::vec4 base, glm::vec3 target, float amount) {
    return {glm::mix(glm::vec3(base), target, amount), base.a};
}

// Mown stripes both ways: the darker squares of a lawn's checks.
std::vector<Layer> Checker(glm::vec4 base) {
    constexpr float Square = 2.5f;
    Layer dark{{}, Shade(base, 0.88f)};
    for (float x = -HalfWidth; x < HalfWidth; x += Square) {
        for (float z = NearEdge; z < FarEdge; z += Square) {
            // The first square, at x = -40 and z = -30, has column -16 and row -12; the sum of -28
            // is even, so it is dark. The next one along z has row -11 and shows the bare floor.
            const auto column = static_cast<int>(std::floor(x / Square));
            const auto row = static_cast<int>(std::floor(z / Square));
            // An odd negative sum leaves -1, not 1, so the test is against 0, which holds on both
            // sides of the origin.
            if ((column + row) % 2 == 0) {
                dark.Quad({x, z}, {x + Square, z + Square});
            }
        }
    }
    return {std::move(dark)};
}

// Round dots in staggered rows, a warmer shade of the floor.
std::vector<Layer> Dots(glm::vec4 base) {
    constexpr float Spacing = 2.2f;
    Layer dots{{}, Toward(Shade(base, 0.86f), {0.95f, 0.62f, 0.42f}, 0.18f)};
    int row = 0;
    // Rows lie 0.87 of the spacing apart, close to the height of an equilateral triangle. With
    // every other row shifted by half a spacing, a dot's neighbours in its own row and the next
    // are all about 2.2 away.
    for (float z = NearEdge; z < FarEdge; z += Spacing * 0.87f, ++row) {
        const float shift = (row % 2) * Spacing * 0.5f;
        for (float x = -HalfWidth + shift; x < HalfWidth; x += Spacing) {
            dots.Ellipse({x, z}, glm::vec2(0.38f));
        }
    }
    return {std::move(dots)};
}

// Boards running away from the camera, every other one a little darker, with dark seams along and across.
std::vector<Layer> Planks(glm::vec4 base) {
    constexpr float Board = 1.6f;
    constexpr float Seam = 0.07f;
    constexpr float BoardLength = 7.f;
    Layer alternate{{}, Shade(base, 0.93f)};
    Layer seams{{}, Toward(Shade(base, 0.7f), {0.45f, 0.3f, 0.25f}, 0.25f)};
    int column = 0;
    for (float x = -HalfWidth; x < HalfWidth; x += Board, ++column) {
        if (column % 2 == 1) {
            alternate.Quad({x, NearEdge}, {x + Board, FarEdge});
        }
        // The seam is centred on the boundary between two boards and covers 0.035 of each.
        seams.Quad({x - Seam * 0.5f, NearEdge}, {x + Seam * 0.5f, FarEdge});
        // Cross seams start 0, 2.33 or 4.67 further along, repeating every three boards, so the
        // ends of neighbouring boards do not line up.
        const float offset = static_cast<float>(column % 3) * BoardLength / 3.f;
        for (float z = NearEdge + offset; z < FarEdge; z += BoardLength) {
            seams.Quad({x, z - Seam * 0.5f}, {x + Board, z + Seam * 0.5f});
        }
    }
    // The seams come last so that they lie over the darker boards.
    return {std::move(alternate), std::move(seams)};
}

// Soft drifts of fresh snow scattered over a bluer, trodden ground.
std::vector<Layer> Drifts(glm::vec4 base) {
    constexpr float Spacing = 3.6f;
    Layer drifts{{}, Toward(base, glm::vec3(1.f), 0.5f)};
    Layer shadows{{}, Toward(Shade(base, 0.9f), {0.55f, 0.68f, 0.9f}, 0.2f)};
    std::uint32_t drift = 0;
    for (float z = NearEdge; z < FarEdge; z += Spacing) {
        for (float x = -HalfWidth; x < HalfWidth; x += Spacing, ++drift) {
            // The running drift number tells the drifts apart, and the channel gives each drift
            // separate values for its x and z shift and its two radii.
            const auto noise = [&](std::uint32_t channel) {
                return engine::SeededNoise01(19, drift, channel);
            };
            // With noise from 0 to 1 the centre moves at most 1.26 along each axis (0.5 * 3.6 *
            // 0.7), which breaks up the grid while keeping the drifts spread out.
            const glm::vec2 jitter(noise(0) - 0.5f, noise(1) - 0.5f);
            const glm::vec2 centre = glm::vec2(x, z) + jitter * Spacing * 0.7f;
            const glm::vec2 radii(0.5f + 0.8f * noise(2), 0.35f + 0.4f * noise(3));
            // The shadow has the drift's own radii and is only shifted, so a thin rim shows on one
            // side and the drift covers the rest.
            shadows.Ellipse(centre + glm::vec2(0.12f, -0.16f), radii);
            drifts.Ellipse(centre, radii);
        }
    }
    return {std::move(shadows), std::move(drifts)};
}

// Names are matched exactly, case included.
std::vector<Layer> PatternNamed(const std::string& name, glm::vec4 base) {
    if (name == "checker") {
        return Checker(base);
    }
    if (name == "dots") {
        return Dots(base);
    }
    if (name == "planks") {
        return Planks(base);
    }
    if (name == "drifts") {
        return Drifts(base);
    }
    return {};
}

} // namespace

void LayFloorPattern(engine::Transform& floor, float top, const engine::Material& floorMaterial) {
    std::vector<Layer> layers = PatternNamed(floorMaterial.TextureName(), floorMaterial.BaseColor());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // Later layers lie a hair higher, so a drift's highlight stays over its shadow.
        engine::GameObject& piece = engine::GameObject::Create("FloorPattern", &floor);
        // Counting from 1 keeps the first layer off the floor itself: two layers lie 0.02 and 0.04
        // above its top.
        piece.GetTransform().SetLocalPosition({0.f, top + Lift * static_cast<float>(i + 1), 0.f});
        // Only the mesh data is moved out of the layer; its colour is still read for the material.
        auto& renderer = piece.AddComponent<engine::MeshRenderer>(
            engine::RegisterMesh(std::move(layers[i].data)),
            engine::Material(floorMaterial.Name() + "Pattern", layers[i].colour));
        renderer.SetCastsShadow(false);
    }
}

} // namespace clawline::game
