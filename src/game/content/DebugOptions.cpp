/*
 * Keeps a fixed table of debug actions and carries them out. The win and lose actions share one
 * helper that ends the running level through the level manager, while the reset works on the
 * engine's saved preferences instead.
 */
#include "game/content/DebugOptions.hpp"

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "game/gamecycle/LevelManager.hpp"

namespace clawline::game {
namespace {

// Looks the level up afresh on each call, since the manager or its level may be absent; either
// case returns false and changes nothing.
bool CompleteRunningLevel(bool won, const std::string& reason) {
    LevelManager* levels = LevelManager::Instance();
    GameSpecificLevelBehaviour* level = levels ? levels->LevelBehaviour() : nullptr;
    if (!level) {
        return false;
    }
    level->CompleteLevel(won, reason);
    return true;
}

} // namespace

const std::vector<DebugOption>& DebugOptions::All() {
    // Built on the first call and kept, so pointers from Find stay valid afterwards.
    static const std::vector<DebugOption> options{
        {GameCycleCategory, "WinLevel", &DebugOptions::WinLevel},
        {GameCycleCategory, "LoseLevel", &DebugOptions::LoseLevel},
        {GameCycleCategory, "ResetPreferencesAndQuit", &DebugOptions::ResetPreferencesAndQuit},
    };
    return options;
}

const DebugOption* DebugOptions::Find(const std::string& name) {
    // Only the name is compared, not the category, so a duplicate name would hide the later entry.
    for (const DebugOption& option : All()) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

bool DebugOptions::WinLevel() {
    return CompleteRunningLevel(true, "Debug win");
}

bool DebugOptions::LoseLevel() {
    return CompleteRunningLevel(false, "Debug lose");
}

bool DebugOptions::ResetPreferencesAndQuit() {
    engine::Engine& engine = engine::Engine::Current();
    engine.Preferences().DeleteAll();
    engine::Log::Info("Debug: every saved preference deleted; quitting");
    engine.RequestQuit();
    return true;
}

} // namespace clawline::game
