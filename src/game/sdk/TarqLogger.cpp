/*
 * Wraps each message in its severity's colour tag and passes it to PrintLog, the one place that
 * checks the active flag, so that single switch governs all four severities.
 */
#include "game/sdk/TarqLogger.hpp"

#include "engine/core/Log.hpp"

namespace clawline::game {

void TarqLogger::Log(const std::string& message) {
    PrintLog(message);
}
void TarqLogger::LogWarning(const std::string& message) {
    PrintLog("<color=yellow>" + message + "</color>");
}
void TarqLogger::LogError(const std::string& message) {
    PrintLog("<color=red>" + message + "</color>");
}
void TarqLogger::LogSuccess(const std::string& message) {
    PrintLog("<color=green>" + message + "</color>");
}

void TarqLogger::PrintLog(const std::string& message) {
    if (_isLoggerActive) {
        engine::Log::Info(message);
    }
}

} // namespace clawline::game
