#include "engine/platform/HapticsDevice.hpp"

namespace clawline::engine {
namespace {

// Impacts are single taps of rising strength; a combo three quick taps that climb; success two bright rising
// taps; failure three dull knocks, the last long, the heaviest of all.
constexpr HapticPulse Light[] = {{0.15f, 0.35f, 0.02f, 0.f}};
constexpr HapticPulse Medium[] = {{0.35f, 0.6f, 0.035f, 0.f}};
constexpr HapticPulse Heavy[] = {{0.8f, 0.9f, 0.05f, 0.f}};
constexpr HapticPulse Failure[] = {
    {0.7f, 0.3f, 0.06f, 0.06f}, {0.7f, 0.3f, 0.06f, 0.06f}, {0.9f, 0.4f, 0.12f, 0.f}};
constexpr HapticPulse Success[] = {{0.2f, 0.5f, 0.04f, 0.07f}, {0.35f, 0.9f, 0.06f, 0.f}};
constexpr HapticPulse Combo[] = {
    {0.2f, 0.35f, 0.025f, 0.04f}, {0.35f, 0.6f, 0.035f, 0.04f}, {0.55f, 0.9f, 0.045f, 0.f}};

} // namespace

std::span<const HapticPulse> HapticsDevice::PatternOf(HapticPreset preset) noexcept {
    switch (preset) {
    case HapticPreset::LightImpact:
        return Light;
    case HapticPreset::MediumImpact:
        return Medium;
    case HapticPreset::HeavyImpact:
        return Heavy;
    case HapticPreset::Failure:
        return Failure;
    case HapticPreset::Success:
        return Success;
    case HapticPreset::Combo:
        return Combo;
    }
    return {};
}

std::string_view HapticsDevice::NameOf(HapticPreset preset) noexcept {
    switch (preset) {
    case HapticPreset::LightImpact:
        return "LightImpact";
    case HapticPreset::MediumImpact:
        return "MediumImpact";
    case HapticPreset::HeavyImpact:
        return "HeavyImpact";
    case HapticPreset::Failure:
        return "Failure";
    case HapticPreset::Success:
        return "Success";
    case HapticPreset::Combo:
        return "Combo";
    }
    return "Unknown";
}

} // namespace clawline::engine
