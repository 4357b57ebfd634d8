#pragma once
// The screens' own sounds: one clip of the sound configuration, played once with the default pitch.
#include "game/runtime/GameConfiguration.hpp"
#include "game/services/SoundConfiguration.hpp"
#include "game/services/SoundManager.hpp"

namespace clawline::game {

using ScreenClip = const SoundConfiguration::Clip& (SoundConfiguration::*)() const;

// Plays the clip once; a screen shown before the sound system runs stays silent.
inline void PlayScreenSound(ScreenClip clip) {
    SoundManager* sound = SoundManager::Instance();
    GameConfiguration* configuration = GameConfiguration::Instance();
    if (sound && configuration) {
        sound->PlaySoundEffectOnce((configuration->SoundConfiguration().*clip)());
    }
}

} // namespace clawline::game
