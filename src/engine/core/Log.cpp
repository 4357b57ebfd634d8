/*
 * Every log call goes through Write, which records the line in a bounded ring and then passes it
 * to spdlog unless the console is off. Both live in one process-wide state made on first use,
 * which the query functions read as well.
 */
#include "engine/core/Log.hpp"

#include <algorithm>
#include <deque>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace clawline::engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::deque<LogLine> ring;
    bool consoleEnabled = true;

    LogState() {
        // spdlog registers the logger by name and refuses a second one of the same name, so this
        // must run once per process.
        logger = spdlog::stderr_color_mt("clawline");
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger->set_level(spdlog::level::info);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // Dropping the oldest line first keeps the ring at 512: the 513th line pushes out the first.
    if (state.ring.size() == Log::RingCapacity) {
        state.ring.pop_front();
    }
    state.ring.push_back({level, std::string(text)});
    if (!state.consoleEnabled) {
        return;
    }
    switch (level) {
    case LogLevel::Info:
        // The text is passed as an argument, not as the format, so braces in a message are printed
        // as they are.
        state.logger->info("{}", text);
        break;
    case LogLevel::Warning:
        state.logger->warn("{}", text);
        break;
    case LogLevel::Error:
        state.logger->error("{}", text);
        break;
    }
}

} // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

std::vector<LogLine> Log::Recent() {
    const auto& ring = State().ring;
    // The lines are copied, so later writes or a clear leave the caller's list unchanged.
    return {ring.begin(), ring.end()};
}

void Log::ClearRecent() {
    State().ring.clear();
}

bool Log::RecentContains(std::string_view text) {
    const auto& ring = State().ring;
    // An empty text matches any line, so the answer is then false only when the ring is empty.
    return std::any_of(ring.begin(), ring.end(),
                       [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}

} // namespace clawline::engine
