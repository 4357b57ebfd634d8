/*
 * Plays haptic patterns on a game controller from a background thread. Play passes the preset to
 * Motor::Request, which looks for a controller, stores the preset in a single slot and wakes the
 * player thread. That thread takes the preset out and steps through its pulses, sleeping on the
 * condition variable between motor changes so that a new preset or shutdown can interrupt it. One
 * mutex guards the controller, the slot and the quit flag, and the destructor joins the thread
 * before it closes the controller.
 */
#include "engine/platform/SdlHapticsDevice.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/DeviceHaptics.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace clawline::engine {
namespace {

// Maps 0..1 onto the 16-bit motor range, clamping values outside it: 0.5 gives 32768 and 1.2 gives
// 65535.
Uint16 Strength(float level) {
    return static_cast<Uint16>(std::lround(std::clamp(level, 0.f, 1.f) * 65535.f));
}

// Rounds to whole milliseconds but never below 1: 0.0004 s rounds to 0 and is raised to 1.
Uint32 Milliseconds(float seconds) {
    return static_cast<Uint32>(std::max(1L, std::lround(seconds * 1000.f)));
}

std::chrono::duration<float> Seconds(float seconds) {
    return std::chrono::duration<float>(seconds);
}

} // namespace

// The controller and the thread that plays the pulses of a preset one after another, so that a pattern with
// pauses plays on without the frame loop looking after it.
struct SdlHapticsDevice::Motor {
    bool subsystemStarted = false;
    bool saidNoController = false;

    std::mutex mutex;
    std::condition_variable wake;
    SDL_GameController* controller = nullptr; // used by both threads, under the mutex
    // Holds one waiting preset; a newer request overwrites one the player has not yet taken.
    std::optional<HapticPreset> next;
    bool quitting = false;
    std::thread player;

    Motor() {
        subsystemStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!subsystemStarted) {
            Log::Warning(std::string("no game controller: vibration off (") + SDL_GetError() + ")");
            // The warning above already told the log, and without the subsystem no player thread
            // is started.
            saidNoController = true;
            return;
        }
        // Held to the end of the constructor, so the new thread blocks on its first lock until
        // setup is done.
        std::lock_guard lock(mutex);
        OpenController();
        player = std::thread([this] { PlayPatterns(); });
    }

    ~Motor() {
        {
            std::lock_guard lock(mutex);
            // Changed under the mutex so that the player cannot test the flag, miss the change and
            // then sleep through the notification.
            quitting = true;
        }
        wake.notify_all();
        // There is no thread to join when the subsystem failed to start. Otherwise the join must
        // come before the controller is closed, since the player still rumbles it.
        if (player.joinable()) {
            player.join();
        }
        if (controller) {
            SDL_GameControllerRumble(controller, 0, 0, 0);
            SDL_GameControllerClose(controller);
        }
        if (subsystemStarted) {
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
    }

    // Keeps the open controller while it is attached, or opens the first attached one that can rumble.
    void OpenController() {
        if (controller && SDL_GameControllerGetAttached(controller)) {
            return;
        }
        if (controller) {
            SDL_GameControllerClose(controller);
            controller = nullptr;
        }
        for (int index = 0; index < SDL_NumJoysticks() && !controller; ++index) {
            if (!SDL_IsGameController(index)) {
                continue;
            }
            SDL_GameController* candidate = SDL_GameControllerOpen(index);
            if (candidate && SDL_GameControllerHasRumble(candidate)) {
                controller = candidate;
                const char* name = SDL_GameControllerName(controller);
                Log::Info(std::string("Vibration plays on \"") + (name ? name : "a game controller") + "\"");
                // Lets the log report the absence again if this controller is later lost.
                saidNoController = false;
            } else if (candidate) {
                SDL_GameControllerClose(candidate);
            }
        }
    }

    void Request(HapticPreset preset) {
        {
            std::lock_guard lock(mutex);
            if (!subsystemStarted) {
                return;
            }
            // Looks again on each request, so a controller plugged in after start-up is picked up
            // by the next preset.
            OpenController();
            if (!controller) {
                if (!saidNoController) {
                    Log::Info("no game controller: vibration off");
                    saidNoController = true;
                }
                return;
            }
            // Setting the slot also cuts a pattern in progress, because the player's waits test
            // it.
            next = preset;
        }
        wake.notify_all();
    }

    void PlayPatterns() {
        std::unique_lock lock(mutex);
        while (true) {
            // The condition is tested before sleeping, so a preset that arrived during the
            // previous pattern starts at once.
            wake.wait(lock, [this] { return quitting || next; });
            if (quitting) {
                return;
            }
            const HapticPreset preset = *next;
            // Must be emptied before playing: a filled slot counts as an interruption and would
            // end this pattern at its first pulse.
            next.reset();
            PlayPattern(lock, preset);
        }
    }

    // Plays the pulses in turn; a new preset or the end of the device cuts the pattern short.
    void PlayPattern(std::unique_lock<std::mutex>& lock, HapticPreset preset) {
        const auto cut = [this] { return quitting || next.has_value(); };
        for (const HapticPulse& pulse : PatternOf(preset)) {
            Rumble(pulse.lowFrequency, pulse.highFrequency, Milliseconds(pulse.seconds));
            // The wait releases the mutex, which lets Request in while a pulse plays. It returns
            // true when cut short and false when the pulse ran its full time.
            const bool interrupted = wake.wait_for(lock, Seconds(pulse.seconds), cut);
            // Stops the motors on both paths, so an interrupted pulse does not run on.
            Rumble(0.f, 0.f, 0);
            if (interrupted || wake.wait_for(lock, Seconds(pulse.pauseAfter), cut)) {
                return;
            }
        }
    }

    void Rumble(float low, float high, Uint32 milliseconds) {
        // Tested on every call because Request may have closed a detached controller during a
        // wait; the rest of the pattern then passes silently.
        if (controller) {
            SDL_GameControllerRumble(controller, Strength(low), Strength(high), milliseconds);
        }
    }
};

SdlHapticsDevice::SdlHapticsDevice() : _motor(std::make_unique<Motor>()) {}

SdlHapticsDevice::~SdlHapticsDevice() = default;

void SdlHapticsDevice::Play(HapticPreset preset) {
    _motor->Request(preset);
}

std::string SdlHapticsDevice::ControllerName() const {
    // Locked because a request can replace the controller.
    std::lock_guard lock(_motor->mutex);
    const char* name = _motor->controller ? SDL_GameControllerName(_motor->controller) : nullptr;
    return _motor->controller ? (name ? name : "a game controller") : "";
}

// The clock goes unused: pulses are timed by the player thread's own waits, not by engine time.
std::unique_ptr<HapticsDevice> MakeSdlHaptics(const Clock& /*clock*/) {
    return std::make_unique<SdlHapticsDevice>();
}

std::unique_ptr<HapticsDevice> MakeDeviceHaptics(const Clock& clock) {
    return MakeSdlHaptics(clock);
}

} // namespace clawline::engine
