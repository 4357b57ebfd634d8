#pragma once
// The game's entries in the debug options panel: the "GameCycle" options of DebugOptions as buttons (the
// same actions the QA harness's debug steps run), and readouts of the running level and the open panel.
#include <string>

namespace clawline::engine {
class DebugPanel;
}

namespace clawline::game {

class DebugPanelEntries {
public:
    // Adds the options and the readouts "Level" and "Panel" to the panel.
    static void AddTo(engine::DebugPanel& panel);
    // The running level ("Level003 (order 3)", with ", completed" once it has ended), or "(none)".
    static std::string CurrentLevel();
    // The context key of the UI manager's current panel, or "(none)".
    static std::string CurrentPanel();
};

} // namespace clawline::game
