#pragma once
// What an editor would author for the box packing: the system template "Systems/BoxingSystemManager", the
// asset "BoxingSystemConfiguration" read from assets/, and the templates it names: the cardboard box
// ("Boxes/Box") and the dispenser it stands on ("Boxes/BoxDispenser").
#include "engine/resources/Resources.hpp"

namespace clawline::game::content {

// Registers the system template, the configuration asset and the box and dispenser templates.
void RegisterBoxingContent(engine::ResourceStore& resources);

} // namespace clawline::game::content
