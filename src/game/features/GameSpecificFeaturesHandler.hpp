#pragma once
// The game's rule for feature popups: a feature's popup opens the first time a level with it starts, ever,
// on this device, with the game paused until the popup has closed.
#include "game/economy/FeatureId.hpp"

#include <string>

namespace clawline::game {

class GameSpecificFeaturesHandler {
public:
    // A level has started that names this feature (None: nothing to show).
    void LevelStartedWithFeatureId(FeatureId featureId);
    // Pauses the game and opens the feature's popup unless it has been shown on this device before.
    void TryShowFeature(FeatureId featureId);
    // The preference key that marks the feature as shown ("Feature_<name>_Shown").
    static std::string GetPreferenceKeyForFeature(FeatureId featureId);
};

} // namespace clawline::game
