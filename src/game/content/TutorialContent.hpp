#pragma once
// What an editor would author for the tutorial: the asset "TutorialConfiguration", the element template
// "Tutorials/GrabAndReleaseToys", and the tutorial overlay with its pointing hand.
#include "engine/canvas/RectTransform.hpp"
#include "engine/resources/Resources.hpp"

namespace clawline::game::content {

// The grab-and-release element's template path, as the tutorial configuration names it.
inline constexpr const char* GrabAndReleaseToysTemplatePath = "Tutorials/GrabAndReleaseToys";

// Registers the tutorial configuration and the element template.
void RegisterTutorialContent(engine::ResourceStore& resources);
// Draws the pointing hand from shapes under `parent`: a white glove with its fingertip at the rect's pivot.
engine::RectTransform& BuildTutorialHandImage(engine::RectTransform& parent);

} // namespace clawline::game::content
