#pragma once
// The game's logging facade: four severities told apart by a colour tag, all written at information level.
#include <string>

namespace clawline::game {

class TarqLogger {
public:
    // Writes the message unchanged.
    static void Log(const std::string& message);
    // Writes the message inside a yellow colour tag.
    static void LogWarning(const std::string& message);
    // Writes the message inside a red colour tag.
    static void LogError(const std::string& message);
    // Writes the message inside a green colour tag.
    static void LogSuccess(const std::string& message);
    // Writes the message as one information-level line while the logger is active.
    static void PrintLog(const std::string& message);

private:
    static inline bool _isLoggerActive = true;
};

} // namespace clawline::game
