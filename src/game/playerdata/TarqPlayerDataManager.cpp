/*
 * Builds the per-name "shown" keys and offers typed preference calls for bool, string, float and
 * int. Each typed call forwards to the GetPlayerPref or SetPlayerPref template with its type
 * spelled out, and the template runs the first callback, touches the store, then runs the second.
 * No state is kept here; the values live in the current PreferenceStore.
 */
#include "game/playerdata/TarqPlayerDataManager.hpp"

namespace clawline::game {

// The name goes in unchanged, so "Intro" gives "Tutorial_Intro_Shown". Changing the pattern would
// make tutorials already shown count as new.
std::string TarqPlayerDataManager::TutorialShownKey(std::string_view tutorialName) {
    return "Tutorial_" + std::string(tutorialName) + "_Shown";
}

// The different prefix keeps a feature apart from a tutorial of the same name.
std::string TarqPlayerDataManager::FeatureShownKey(std::string_view featureName) {
    return "Feature_" + std::string(featureName) + "_Shown";
}

bool TarqPlayerDataManager::GetBooleanPlayerPref(const std::string& key, bool defaultValue,
                                                 const Callback& doBeforeGetting,
                                                 const Callback& doAfterGetting) {
    return GetPlayerPref<bool>(key, defaultValue, doBeforeGetting, doAfterGetting);
}

void TarqPlayerDataManager::SetBooleanPlayerPref(const std::string& key, bool value,
                                                 const Callback& doBeforeSetting,
                                                 const Callback& doAfterSetting) {
    // The template takes the value before the key, the reverse of this method's order.
    SetPlayerPref<bool>(value, key, doBeforeSetting, doAfterSetting);
}

std::string TarqPlayerDataManager::GetStringPlayerPref(const std::string& key,
                                                       const std::string& defaultValue,
                                                       const Callback& doBeforeGetting,
                                                       const Callback& doAfterGetting) {
    // The value is fetched before doAfterGetting runs, so a change that callback makes to the key
    // does not show in the result.
    return GetPlayerPref<std::string>(key, defaultValue, doBeforeGetting, doAfterGetting);
}

void TarqPlayerDataManager::SetStringPlayerPref(const std::string& key, const std::string& value,
                                                const Callback& doBeforeSetting,
                                                const Callback& doAfterSetting) {
    // Value and key are both strings here, so swapping them would still compile and would store
    // the key under the value.
    SetPlayerPref<std::string>(value, key, doBeforeSetting, doAfterSetting);
}

float TarqPlayerDataManager::GetFloatPlayerPref(const std::string& key, float defaultValue,
                                                const Callback& doBeforeGetting,
                                                const Callback& doAfterGetting) {
    return GetPlayerPref<float>(key, defaultValue, doBeforeGetting, doAfterGetting);
}

void TarqPlayerDataManager::SetFloatPlayerPref(const std::string& key, float value,
                                               const Callback& doBeforeSetting,
                                               const Callback& doAfterSetting) {
    SetPlayerPref<float>(value, key, doBeforeSetting, doAfterSetting);
}

int TarqPlayerDataManager::GetIntPlayerPref(const std::string& key, int defaultValue,
                                            const Callback& doBeforeGetting, const Callback& doAfterGetting) {
    // The stored integer comes back as it is, so a key written as a bool reads here as 1 or 0.
    return GetPlayerPref<int>(key, defaultValue, doBeforeGetting, doAfterGetting);
}

void TarqPlayerDataManager::SetIntPlayerPref(const std::string& key, int value,
                                             const Callback& doBeforeSetting,
                                             const Callback& doAfterSetting) {
    // A doBeforeSetting that throws leaves the stored value untouched, because the write comes
    // after it.
    SetPlayerPref<int>(value, key, doBeforeSetting, doAfterSetting);
}

} // namespace clawline::game
