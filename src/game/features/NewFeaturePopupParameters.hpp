#pragma once
// What the feature handler hands the new-feature popup: the feature to present and what to do once the popup
// has closed (unpause the game).
#include "game/features/FeatureSpecification.hpp"
#include "game/ui/TarqFrameParameterBase.hpp"

#include <functional>
#include <string>

namespace clawline::game {

struct NewFeaturePopupParameters final : TarqFrameParameterBase {
    NewFeaturePopupParameters(game::FeatureSpecification featureSpecification,
                              std::function<void()> doAfterClose)
        : FeatureSpecification(std::move(featureSpecification)), DoAfterClose(std::move(doAfterClose)) {}
    std::string FrameKey() const override { return "NewFeaturePopup"; }
    game::FeatureSpecification FeatureSpecification;
    std::function<void()> DoAfterClose; // may be empty
};

} // namespace clawline::game
