#pragma once
// A terminal closed (SIGHUP), a kill (SIGTERM) or Ctrl-C (SIGINT) ends the game as a quit does: the frame
// loops stop between two frames, so saves are whole, the end is logged and a headless run writes its state.
#include <string>

namespace clawline::app {

// Catches the three signals from now on (call once at start).
void CatchStopSignals();
// The signal that asked the game to stop, or 0.
int StopSignal() noexcept;
// Forgets the signal once the run it stopped has ended, for a process that plays again (the tests).
void ForgetStopSignal() noexcept;
// "SIGTERM", "SIGHUP" or "SIGINT".
std::string StopSignalName(int signal);

} // namespace clawline::app
