#pragma once
// The sound of the place the player is in: a looping bed whose pitch and level drift slowly, and now and then
// a call over it (a bird by day, a chime in the menu) at a random pitch and place between the speakers, so
// that what is heard never comes round the same. The bed starts once its clip is rendered, and changes with
// the scene.
#include "engine/audio/AudioDevice.hpp"
#include "game/services/SoundConfiguration.hpp"
#include "game/utils/UniformFloatSource.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace clawline::game {

class SceneAmbience {
public:
    struct Kind {
        std::string_view scene;
        // The clips to make first: the calls (short, and due from 2.5 s on whatever the frame rate), then
        // the bed.
        std::span<const SoundConfiguration::ClipIndex> clips;
        SoundConfiguration::ClipIndex bed;
        std::span<const SoundConfiguration::ClipIndex> calls; // one picked at random each time
        float drift;                        // the bed's pitch drifts this fraction either way
        std::span<const float> callPitches; // empty: any pitch within CallPitchSpread
    };
    static constexpr double ShortestGap = 2.5; // seconds between two calls
    static constexpr double LongestGap = 7.0;
    static constexpr float CallPitchSpread = 0.15f;
    static constexpr float CallPanSpread = 0.7f;
    static constexpr float SwellDepth = 0.35f; // the bed's level swells down by up to this much

    // The kind of ambience of a scene; null for a scene without one.
    static const Kind* KindOf(std::string_view scene) noexcept;

    SceneAmbience(engine::AudioDevice& device, std::uint64_t seed);

    // Follows the scene at `now` (real seconds): stops the last scene's bed, starts this one's once its clip
    // is ready and sound is on, drifts it and sounds the calls (each on time, whether heard or not).
    void Update(std::string_view scene, const SoundConfiguration& clips, double now, bool soundOn);
    void Stop();
    engine::AudioPlayer& Bed() const noexcept { return *_bed; }
    // The kind of ambience that plays now; null when none does.
    const Kind* Playing() const noexcept { return _playing ? _kind : nullptr; }

private:
    void Call(const SoundConfiguration& clips, bool soundOn);
    double Gap() { return ShortestGap + _random.Range(static_cast<float>(LongestGap - ShortestGap)); }

    std::unique_ptr<engine::AudioPlayer> _bed;
    std::unique_ptr<engine::AudioPlayer> _calls;
    UniformFloatSource _random;
    const Kind* _kind = nullptr;
    bool _playing = false;
    double _enteredAt = 0.0;
    double _nextCall = 0.0;
};

} // namespace clawline::game
