#pragma once
// What an editor would author for the conveyor: the templates "Conveyor" (the belt with its spline),
// "ConveyorArrow", "Producer", "Grinder" and "HideBox".
#include "engine/resources/Resources.hpp"
#include "engine/scene/Transform.hpp"

namespace clawline::game {
class HideBox;
}

namespace clawline::game::content {

// The conveyor object's template path.
inline constexpr const char* ConveyorTemplatePath = "Conveyor";
// The hide box's template path (toys carry one as a child).
inline constexpr const char* HideBoxTemplatePath = "HideBox";

// Registers the five templates.
void RegisterConveyorContent(engine::ResourceStore& resources);
// Builds a hide box under a toy's root, sized to cover one toy; returns its behaviour.
HideBox& BuildHideBox(engine::Transform& toy);

} // namespace clawline::game::content
