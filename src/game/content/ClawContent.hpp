#pragma once
// What an editor would author for the claw and the touch input: the claw's template "Claw" and the touch
// input controller every scene with touches carries.
#include "engine/render/Camera.hpp"
#include "engine/resources/Resources.hpp"

namespace clawline::game::content {

// The claw's template path, as the toy chain's configuration names it.
inline constexpr const char* ClawTemplatePath = "Claw";

// Registers the template "Claw": a toy-crane claw on a post, its head on a rope, two arms and a tip.
void RegisterClawContent(engine::ResourceStore& resources);
// Builds the claw under `parent` (the template's body).
engine::GameObject& BuildClaw(engine::Transform* parent);
// Puts the touch input controller into the scene being built, reading the screen through `camera`.
engine::GameObject& AddTouchInput(engine::Camera& camera);

} // namespace clawline::game::content
