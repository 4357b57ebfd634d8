#pragma once
// What an editor would author for the feature unlocks: the asset "FeaturesConfiguration", the system template
// "Systems/FeaturesManager" and the new-feature popup.
#include "engine/resources/Resources.hpp"

namespace clawline::game::content {

// Registers the feature configuration and the features manager's template.
void RegisterFeaturesContent(engine::ResourceStore& resources);

} // namespace clawline::game::content
