#pragma once
// What an editor would author for the conveyor: the templates "Conveyor" (the belt with its spline),
// "ConveyorArrow", "Producer", "Grinder" and "HideBox".
#include "engine/resources/Resources.hpp"
#include "engine/scene/Transform.hpp"

namespace clawline::game {
class HideBox;
}

namespace clawline::game::content {

// The belt's width across its surface between the rails: the widest kind (the radio) just fits, and with its
// rails the belt is under one and a half toys wide, so the toys fill it.
inline constexpr float BeltWidth = 1.f;

// The conveyor object's template path.
inline constexpr const char* ConveyorTemplatePath = "Conveyor";
// The hide box's template path (toys carry one as a child).
inline constexpr const char* HideBoxTemplatePath = "HideBox";

// Registers the five templates.
void RegisterConveyorContent(engine::ResourceStore& resources);
// Builds a hide box under a toy's root, sized to cover one toy; returns its behaviour.
HideBox& BuildHideBox(engine::Transform& toy);

} // namespace clawline::game::content
