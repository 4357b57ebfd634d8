#pragma once
// The game's own sprites, drawn as shapes: the renderer knows a few icons by name and draws any other sprite
// as the image's plain shape in its colour, so each of the game's sprite names carries a shape and a colour
// here. Screens set sprites through ApplySprite so that an image always takes its sprite's look.
#include "engine/canvas/Image.hpp"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace clawline::game {

struct SpriteLook {
    engine::ImageShape shape;
    glm::vec4 colour;
};

// The look of a sprite name, or null when the game gives it none.
const SpriteLook* FindSpriteLook(std::string_view sprite);
// Shows the sprite on the image and, when the game gives the sprite a look, its shape and colour.
void ApplySprite(engine::Image& image, const std::string& sprite);

} // namespace clawline::game
