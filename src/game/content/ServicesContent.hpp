#pragma once
// What an editor would author for the feedback services: the templates "Systems/SoundManager",
// "Systems/HapticController" and "Systems/PoolManager", and the assets "SoundConfiguration" and
// "ParticleConfiguration" read from assets/.
#include "engine/resources/Resources.hpp"

namespace clawline::game::content {

// Registers the three service system templates and the two configuration assets.
void RegisterServicesContent(engine::ResourceStore& resources);

} // namespace clawline::game::content
