#pragma once
// The feature popup's pictures, drawn from canvas shapes: each new toy, the hidden toy in its box (a little
// reveal in frames) and two connected toys. The feature configuration names them by these sprite names.
#include "engine/canvas/RectTransform.hpp"
#include "game/screens/FeaturePicture.hpp"

#include <string>
#include <vector>

namespace clawline::game::content {

// Every sprite name the pictures answer to.
std::vector<std::string> FeatureSpriteNames();
// Draws every picture into `area` (a square rect) and hands them to `picture` under their sprite names.
void DrawFeaturePictures(FeaturePicture& picture, engine::RectTransform& area);

} // namespace clawline::game::content
