#pragma once
// The platform log: information-level lines through spdlog, plus a ring of the recent lines that tests and
// the debug panel can read.
#include <string>
#include <string_view>
#include <vector>

namespace clawline::engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    // Writes one information-level line.
    static void Info(std::string_view text);
    // Writes one warning line (engine diagnostics only; the game logs everything at information level).
    static void Warning(std::string_view text);
    // Writes one error line (engine diagnostics only).
    static void Error(std::string_view text);

    // The most recent lines, oldest first (at most RingCapacity).
    static std::vector<LogLine> Recent();
    // Forgets the recent lines (tests start from a clean ring).
    static void ClearRecent();
    // True when a recent line contains the text.
    static bool RecentContains(std::string_view text);
    // Silences the console sink (the ring still records); used by the test runner.
    static void SetConsoleEnabled(bool enabled);

    static constexpr std::size_t RingCapacity = 512;
};

} // namespace clawline::engine
