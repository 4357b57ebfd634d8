#pragma once
// The developer's shortcuts through the level cycle, by category and name, so a debug menu or a QA script
// can reach them: win or lose the running level at once, or start the game over from no saved data.
#include <functional>
#include <string>
#include <vector>

namespace clawline::game {

struct DebugOption {
    std::string category;
    std::string name;
    // Carries the option out; false when there is nothing for it to act on (no running level).
    std::function<bool()> run;
};

class DebugOptions {
public:
    static constexpr const char* GameCycleCategory = "GameCycle";

    // Every option, in menu order.
    static const std::vector<DebugOption>& All();
    // The option of that name, or null.
    static const DebugOption* Find(const std::string& name);

    // Completes the running level as won; false when no level is running.
    static bool WinLevel();
    // Completes the running level as lost; false when no level is running.
    static bool LoseLevel();
    // Deletes every saved preference and asks the game to quit.
    static bool ResetPreferencesAndQuit();
};

} // namespace clawline::game
