#pragma once
// The content of one feature's popup: the header word, the feature, its explanation, its picture (one sprite,
// or the frames of a little animation) and how the frames are cycled.
#include "game/economy/FeatureId.hpp"
#include "game/features/FeatureType.hpp"
#include "game/features/NewFeaturePopupDisplayType.hpp"

#include <string>
#include <vector>

namespace clawline::game {

struct FeatureSpecification {
    game::FeatureType FeatureType = game::FeatureType::Feature;
    game::FeatureId FeatureId = game::FeatureId::None;
    std::string ExplanationText;
    // Sprite names, in the order they are shown.
    std::vector<std::string> FeatureImages;
    game::NewFeaturePopupDisplayType NewFeaturePopupDisplayType = game::NewFeaturePopupDisplayType::Default;
};

} // namespace clawline::game
