#pragma once
// What an editor would author for the toys: the toy template "Toy" (its follower, its collider on the layer
// the claw probes and its hide box) and the eight toy bodies "Toys/DuckBody" ... "Toys/
// StrawberryBody", each a few shaped parts in bright colours with the fragments it bursts into.
#include "engine/resources/Resources.hpp"
#include "game/economy/ToyId.hpp"

#include <string>

namespace clawline::game::content {

// The path of the toy template.
inline constexpr const char* ToyTemplatePath = "Toy";
// The path of a toy kind's body template ("Toys/<Kind>Body").
std::string ToyBodyTemplatePath(ToyId id);
// Registers the toy template and the eight body templates.
void RegisterToysContent(engine::ResourceStore& resources);

} // namespace clawline::game::content
