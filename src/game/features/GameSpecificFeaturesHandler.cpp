/*
 * Turns the feature id of a started level into a popup the first time that feature comes up. The
 * id passes a range check, then a stored key decides whether the popup has been opened before. If
 * not, game time stops, the popup opens with a callback that starts time again, and the key is
 * written.
 */
#include "game/features/GameSpecificFeaturesHandler.hpp"

#include "engine/prefs/PreferenceStore.hpp"
#include "engine/time/Time.hpp"
#include "game/features/FeaturesConfiguration.hpp"
#include "game/features/NewFeaturePopupParameters.hpp"
#include "game/playerdata/TarqPlayerDataManager.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/sdk/TarqLogger.hpp"
#include "game/services/TimeManager.hpp"
#include "game/ui/TarqUIManager.hpp"

#include <memory>

namespace clawline::game {

void GameSpecificFeaturesHandler::LevelStartedWithFeatureId(FeatureId featureId) {
    const auto value = static_cast<std::int32_t>(featureId);
    if (featureId == FeatureId::None) {
        return;
    }
    // The check takes in the whole numeric span between these two enumerators, both included, so a
    // feature numbered outside it ends in the error line below until the bounds are moved.
    if (value >= static_cast<std::int32_t>(FeatureId::HiddenToy) &&
        value <= static_cast<std::int32_t>(FeatureId::StrawberryUnlocked)) {
        TryShowFeature(featureId);
        return;
    }
    TarqLogger::LogError("Feature Id " + std::to_string(value) + " not defined!");
}

std::string GameSpecificFeaturesHandler::GetPreferenceKeyForFeature(FeatureId featureId) {
    return TarqPlayerDataManager::FeatureShownKey(EnumName(featureId));
}

void GameSpecificFeaturesHandler::TryShowFeature(FeatureId featureId) {
    const std::string key = GetPreferenceKeyForFeature(featureId);
    // The presence of the key is what counts; its value is not read.
    if (engine::PreferenceStore::Current().HasKey(key)) {
        return;
    }
    engine::Time::SetTimeScale(0.f);
    const FeatureSpecification& feature =
        GameConfiguration::Instance()->FeaturesConfiguration().GetSpecificationOfFeature(featureId);
    // The time manager of the scene that is running when the popup closes restores the game's time scale.
    TarqUIManager::Instance()->OpenPopupWithParameters(
        std::make_shared<NewFeaturePopupParameters>(feature, [] {
            if (TimeManager* time = TimeManager::Instance()) {
                time->StartTime();
            }
        }));
    // The feature counts as shown once its popup has been requested, not when the player closes
    // it.
    TarqPlayerDataManager::SetIntPlayerPref(key, 1);
}

} // namespace clawline::game
