#pragma once
// Typed access to the preference store of the running game, and every key the game keeps there. bool and int
// are stored as integers (1 or 0 for a bool), float as a float and string as a string.
#include "engine/core/Errors.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "game/sdk/TarqLogger.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace clawline::game {

class TarqPlayerDataManager {
public:
    using Callback = std::function<void()>;

    // The saved player record as JSON.
    static constexpr char PlayerDataKey[] = "PlayerData";
    // Tells the first run from later runs.
    static constexpr char IsFreshSaveKey[] = "IsFreshSave";
    static constexpr char CurrentLevelKey[] = "currentLevel";
    static constexpr char HapticEnabledKey[] = "tarq_haptic_enabled";
    static constexpr char SoundEffectsEnabledKey[] = "tarq_sound_effects_enabled";
    // Set once when the tutorial with this name has been shown; only its presence counts.
    static std::string TutorialShownKey(std::string_view tutorialName);
    // Set once when the new-feature popup with this name has been shown; only its presence counts.
    static std::string FeatureShownKey(std::string_view featureName);

    // Reads a bool (any non-zero integer is true); the default when the key is absent.
    static bool GetBooleanPlayerPref(const std::string& key, bool defaultValue = false,
                                     const Callback& doBeforeGetting = {},
                                     const Callback& doAfterGetting = {});
    // Writes a bool as 1 or 0.
    static void SetBooleanPlayerPref(const std::string& key, bool value, const Callback& doBeforeSetting = {},
                                     const Callback& doAfterSetting = {});
    // Reads a string; the empty string when the key is absent and no default is given.
    static std::string GetStringPlayerPref(const std::string& key, const std::string& defaultValue = {},
                                           const Callback& doBeforeGetting = {},
                                           const Callback& doAfterGetting = {});
    static void SetStringPlayerPref(const std::string& key, const std::string& value,
                                    const Callback& doBeforeSetting = {},
                                    const Callback& doAfterSetting = {});
    static float GetFloatPlayerPref(const std::string& key, float defaultValue = 0.f,
                                    const Callback& doBeforeGetting = {},
                                    const Callback& doAfterGetting = {});
    static void SetFloatPlayerPref(const std::string& key, float value, const Callback& doBeforeSetting = {},
                                   const Callback& doAfterSetting = {});
    static int GetIntPlayerPref(const std::string& key, int defaultValue = 0,
                                const Callback& doBeforeGetting = {}, const Callback& doAfterGetting = {});
    static void SetIntPlayerPref(const std::string& key, int value, const Callback& doBeforeSetting = {},
                                 const Callback& doAfterSetting = {});

    // Reads a bool, int, float or std::string; any other T logs an error and throws
    // engine::ArgumentOutOfRangeException before either callback runs.
    template <typename T>
    static T GetPlayerPref(const std::string& key, const T& defaultValue,
                           const Callback& doBeforeGetting = {}, const Callback& doAfterGetting = {});
    // Writes a bool, int, float or std::string (value before key); any other T throws
    // engine::ArgumentOutOfRangeException before either callback runs.
    template <typename T>
    static void SetPlayerPref(const T& value, const std::string& key, const Callback& doBeforeSetting = {},
                              const Callback& doAfterSetting = {});

private:
    template <typename T>
    static constexpr bool IsSupported = std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                                        std::is_same_v<T, float> || std::is_same_v<T, std::string>;

    static constexpr char UnsupportedTypeMessage[] = "Unsupported type for player prefs detected!";
    static constexpr char OutOfRangeMessage[] = "Specified argument was out of the range of valid values.";

    static void Invoke(const Callback& callback) {
        if (callback) {
            callback();
        }
    }

    template <typename T>
    static T Read(const std::string& key, const T& defaultValue);
    template <typename T>
    static void Write(const T& value, const std::string& key);
};

template <typename T>
T TarqPlayerDataManager::GetPlayerPref(const std::string& key, const T& defaultValue,
                                       const Callback& doBeforeGetting, const Callback& doAfterGetting) {
    if constexpr (IsSupported<T>) {
        Invoke(doBeforeGetting);
        T value = Read<T>(key, defaultValue);
        Invoke(doAfterGetting);
        return value;
    } else {
        TarqLogger::LogError(UnsupportedTypeMessage);
        throw engine::ArgumentOutOfRangeException(OutOfRangeMessage);
    }
}

template <typename T>
void TarqPlayerDataManager::SetPlayerPref(const T& value, const std::string& key,
                                          const Callback& doBeforeSetting, const Callback& doAfterSetting) {
    if constexpr (IsSupported<T>) {
        Invoke(doBeforeSetting);
        Write<T>(value, key);
        Invoke(doAfterSetting);
    } else {
        throw engine::ArgumentOutOfRangeException(OutOfRangeMessage);
    }
}

template <typename T>
T TarqPlayerDataManager::Read(const std::string& key, const T& defaultValue) {
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    if constexpr (std::is_same_v<T, bool>) {
        return store.GetInt(key, defaultValue ? 1 : 0) != 0;
    } else if constexpr (std::is_same_v<T, int>) {
        return store.GetInt(key, defaultValue);
    } else if constexpr (std::is_same_v<T, float>) {
        return store.GetFloat(key, defaultValue);
    } else {
        return store.GetString(key, defaultValue);
    }
}

template <typename T>
void TarqPlayerDataManager::Write(const T& value, const std::string& key) {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    if constexpr (std::is_same_v<T, bool>) {
        store.SetInt(key, value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, int>) {
        store.SetInt(key, value);
    } else if constexpr (std::is_same_v<T, float>) {
        store.SetFloat(key, value);
    } else {
        store.SetString(key, value);
    }
}

} // namespace clawline::game
