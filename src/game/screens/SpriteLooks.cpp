/*
 * Keeps a fixed table from sprite names to shapes and colours, searches it by exact name, and
 * applies what it finds to an image.
 */
#include "game/screens/SpriteLooks.hpp"

#include <array>
#include <utility>

namespace clawline::game {
namespace {

using Shape = engine::ImageShape;

// The level route's buttons and the dots between them (named in the level configuration).
constexpr std::array<std::pair<std::string_view, SpriteLook>, 4> Looks{{
    {"LevelButtonDone", {Shape::Circle, {1.f, 0.56f, 0.20f, 1.f}}},
    {"LevelButtonLocked", {Shape::Circle, {0.71f, 0.79f, 0.91f, 1.f}}},
    {"RouteDone", {Shape::Circle, {1.f, 1.f, 1.f, 1.f}}},
    {"RouteLocked", {Shape::Circle, {1.f, 1.f, 1.f, 0.55f}}},
}};

} // namespace

const SpriteLook* FindSpriteLook(std::string_view sprite) {
    for (const auto& [name, look] : Looks) {
        if (name == sprite) {
            // The look lives in the constant table, so the pointer stays valid for the whole run.
            return &look;
        }
    }
    return nullptr;
}

void ApplySprite(engine::Image& image, const std::string& sprite) {
    image.SetSprite(sprite);
    // A name without an entry sets neither shape nor colour here, so the caller must set them if
    // they matter.
    if (const SpriteLook* look = FindSpriteLook(sprite)) {
        image.SetShape(look->shape);
        image.SetColor(look->colour);
    }
}

} // namespace clawline::game
