/*
 * Feeds the debug panel from two sides: the option table supplies the buttons, and two static
 * functions turn the level and UI managers' present state into text.
 */
#include "game/content/DebugPanelEntries.hpp"

#include "engine/platform/DebugPanel.hpp"
#include "game/content/DebugOptions.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/ui/TarqUIManager.hpp"

namespace clawline::game {

void DebugPanelEntries::AddTo(engine::DebugPanel& panel) {
    for (const DebugOption& option : DebugOptions::All()) {
        panel.AddAction(option.category, option.name, option.run);
    }
    // Passed as a function, not a finished string, so the text can be worked out after
    // registration.
    panel.AddReadout("Level", &DebugPanelEntries::CurrentLevel);
    panel.AddReadout("Panel", &DebugPanelEntries::CurrentPanel);
}

std::string DebugPanelEntries::CurrentLevel() {
    const LevelManager* levels = LevelManager::Instance();
    // Either the manager or its level may be null; both end in "(none)".
    const GameSpecificLevelBehaviour* level = levels ? levels->LevelBehaviour() : nullptr;
    if (!level) {
        return "(none)";
    }
    const LevelSpecification& entry = level->LevelSpecification;
    // An unnamed, completed level of order 3 reads "(unnamed) (order 3), completed".
    return entry.LevelName.Value().value_or("(unnamed)") + " (order " + std::to_string(entry.LevelOrder) +
           ")" + (level->IsLevelCompleted ? ", completed" : "");
}

std::string DebugPanelEntries::CurrentPanel() {
    const TarqUIManager* ui = TarqUIManager::Instance();
    const TarqPanelBase* panel = ui ? ui->CurrentPanel() : nullptr;
    return panel ? panel->ContextKey() : "(none)";
}

} // namespace clawline::game
