#pragma once
// For EngineConfig::makeHaptics: the device's own vibration. A game controller's rumble through SDL2 on the
// desktop; the phone's motor through navigator.vibrate in a browser (silent, said once, where it has none).
#include "engine/platform/HapticsDevice.hpp"
#include "engine/time/Time.hpp"

#include <memory>

namespace clawline::engine {

std::unique_ptr<HapticsDevice> MakeDeviceHaptics(const Clock& clock);

} // namespace clawline::engine
