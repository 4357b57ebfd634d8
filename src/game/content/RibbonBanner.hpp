#pragma once
// A ribbon banner for the screens' headlines: a band with a label, its two tails folded behind the band's
// ends and cut into a swallowtail. Scaling the returned rect scales the whole ribbon.
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/Text.hpp"

#include <glm/glm.hpp>

#include <string>

namespace clawline::game::content {

struct RibbonBanner {
    engine::RectTransform& rect; // the band's rect; the tails reach beyond it
    engine::Text& label;
};

// A ribbon whose band has `bandSize`, centred `position` away from the `at` point of its parent.
RibbonBanner MakeRibbonBanner(std::string name, engine::RectTransform& parent, glm::vec2 at,
                              glm::vec2 position, glm::vec2 bandSize, glm::vec4 colour, std::string text,
                              float fontSize);

} // namespace clawline::game::content
