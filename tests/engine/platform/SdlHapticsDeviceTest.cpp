#include "engine/platform/SdlHapticsDevice.hpp"

#include "engine/core/Log.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace clawline::engine {
namespace {

using Rumble = std::pair<Uint16, Uint16>;

// Maps 0 to 1 onto SDL's 16-bit range, rounded to nearest: 0.5 gives 32767.5 and so 32768. A level
// above 1 would not fit in Uint16.
Uint16 Strength(float level) {
    return static_cast<Uint16>(std::lround(level * 65535.f));
}

// A game controller that SDL drives like a real one and that writes down every rumble it is asked for.
class VirtualController {
public:
    VirtualController() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        // SDL hands this pointer back to the callback as self, so the object must stay at its
        // address while attached; hence the deleted copies.
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            auto& controller = *static_cast<VirtualController*>(self);
            std::lock_guard lock(controller._mutex);
            controller._rumbles.emplace_back(low, high);
            return 0;
        };
        _index = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualController() {
        if (_index >= 0) {
            SDL_JoystickDetachVirtual(_index);
        }
    }
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    bool Attached() const { return _index >= 0; }
    std::vector<Rumble> Rumbles() {
        std::lock_guard lock(_mutex);
        // A copy, so callers can compare it without holding the lock.
        return _rumbles;
    }
    void Forget() {
        std::lock_guard lock(_mutex);
        _rumbles.clear();
    }
    // Waits (at most two seconds) until the controller has been asked for `count` rumbles.
    std::vector<Rumble> WaitForRumbles(std::size_t count) {
        // On a timeout the list is returned as short as it is, and the caller's comparison fails
        // on it.
        for (int i = 0; i < 200 && Rumbles().size() < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return Rumbles();
    }

private:
    int _index = -1;
    std::mutex _mutex;
    std::vector<Rumble> _rumbles;
};

// SDL started before the vibration device, as the window starts it.
class SdlHaptics : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // Lines logged by earlier tests would otherwise be counted in the test without a
        // controller.
        Log::ClearRecent();
    }
    // The test body's locals are gone by now, so the controller has been detached while SDL was
    // still running.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
};

constexpr HapticPreset AllPresets[] = {HapticPreset::LightImpact, HapticPreset::MediumImpact,
                                       HapticPreset::HeavyImpact, HapticPreset::Failure,
                                       HapticPreset::Success,     HapticPreset::Combo};

TEST_F(SdlHaptics, EachPresetRumblesItsPulsesOnTheController) {
    VirtualController controller;
    ASSERT_TRUE(controller.Attached()) << SDL_GetError();
    {
        SdlHapticsDevice device;
        ASSERT_EQ(device.ControllerName(), "Test Pad");
        for (HapticPreset preset : AllPresets) {
            SCOPED_TRACE(HapticsDevice::NameOf(preset));
            std::vector<Rumble> expected;
            for (const HapticPulse& pulse : HapticsDevice::PatternOf(preset)) {
                expected.emplace_back(Strength(pulse.lowFrequency), Strength(pulse.highFrequency));
                // Each pulse is followed by a stop, so a pattern of two pulses makes four rumbles.
                expected.emplace_back(0, 0);
            }
            controller.Forget();
            device.Play(preset);
            EXPECT_EQ(controller.WaitForRumbles(expected.size()), expected);
        }
    }
    // The device is gone by here. SDL counts the starts of a subsystem, so the fixture's own start
    // must still hold.
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        << "the device shut down the SDL that the window started";
}

TEST_F(SdlHaptics, WithNoControllerNothingRumblesAndTheLogSaysSoOnce) {
    if (SDL_NumJoysticks() > 0) {
        GTEST_SKIP() << "a controller is attached to this machine";
    }
    SdlHapticsDevice device;
    EXPECT_EQ(device.ControllerName(), "");
    for (HapticPreset preset : AllPresets) {
        // Two plays of five presets are ten calls, but the log line may appear only once.
        device.Play(preset);
        device.Play(preset);
    }
    int said = 0;
    for (const LogLine& line : Log::Recent()) {
        said += line.text.find("no game controller: vibration off") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(said, 1);
}

TEST_F(SdlHaptics, AControllerPluggedInLaterRumbles) {
    if (SDL_NumJoysticks() > 0) {
        GTEST_SKIP() << "a controller is attached to this machine";
    }
    SdlHapticsDevice device;
    // Attached after the device was built, so the device cannot rely on what it found at its own
    // start.
    VirtualController controller;
    ASSERT_TRUE(controller.Attached()) << SDL_GetError();
    device.Play(HapticPreset::HeavyImpact);
    const HapticPulse heavy = HapticsDevice::PatternOf(HapticPreset::HeavyImpact)[0];
    EXPECT_EQ(controller.WaitForRumbles(2),
              (std::vector<Rumble>{{Strength(heavy.lowFrequency), Strength(heavy.highFrequency)}, {0, 0}}));
}

} // namespace
} // namespace clawline::engine
