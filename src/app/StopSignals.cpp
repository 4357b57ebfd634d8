/*
 * Keeps the latest stop signal in one flag: the handler does nothing but store the number, and the
 * rest of the program polls it when ready.
 */
#include "app/StopSignals.hpp"

#include <csignal>

namespace clawline::app {
namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void OnStopSignal(int signal) {
    caught = signal;
}

} // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // The zeroed flags leave SA_RESTART off, so a blocking system call may return early with
        // EINTR.
        sigaction(signal, &action, nullptr);
    }
}

int StopSignal() noexcept {
    return caught;
}

void ForgetStopSignal() noexcept {
    caught = 0;
}

std::string StopSignalName(int signal) {
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    case SIGINT:
        return "SIGINT";
    default:
        return "signal " + std::to_string(signal);
    }
}

} // namespace clawline::app
