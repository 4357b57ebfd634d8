/*
 * Turns a match into two coloured particle effects and, for longer combos, a camera shake. PlayAt
 * computes one growth factor for both effects, then shakes the camera unless reduced motion is
 * set. The effects need the pool manager and the configuration, and the shake needs a main camera;
 * whichever part lacks its needs is skipped quietly.
 */
#include "game/services/MatchFeedback.hpp"

#include "engine/platform/ReducedMotion.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/services/CameraManager.hpp"
#include "game/services/CameraShake.hpp"
#include "game/services/PoolManager.hpp"

#include <algorithm>
#include <optional>

namespace clawline::game {
namespace {

// Empty until the setting is first read or set, which lets ReducedMotion tell "not asked yet" from
// false.
std::optional<bool>& ReducedMotionSetting() {
    static std::optional<bool> reduced;
    return reduced;
}

// Plays a pooled effect in the toys' colour, its count, speed and size grown for the combo.
void PlayEffect(ParticleId id, glm::vec3 position, glm::vec3 colour, float growth, bool moreParticles) {
    PoolManager* pools = PoolManager::Instance();
    const GameConfiguration* configuration = GameConfiguration::Instance();
    if (!pools || !configuration) {
        return;
    }
    // A copy, so the tinting and scaling below never alter the shared configuration or build up
    // from match to match.
    engine::ParticleEmitterSettings settings =
        configuration->ParticleConfiguration().GetSpecificationOfParticle(id).Emitter;
    // The start colour keeps 15% of the authored colour and the end colour none; both keep their
    // authored alpha.
    settings.startColour =
        glm::vec4(glm::mix(colour, glm::vec3(settings.startColour), 0.15f), settings.startColour.a);
    settings.endColour = glm::vec4(colour, settings.endColour.a);
    settings.startSize *= growth;
    settings.endSize *= growth;
    settings.speed *= growth;
    if (moreParticles) {
        // Adding 0.5 before truncating rounds to nearest: 10 particles at growth 1.25 give 13.
        settings.emitCount = static_cast<int>(static_cast<float>(settings.emitCount) * growth + 0.5f);
    }
    // The settings are applied before the effect plays, and on each use, since a pooled effect may
    // still carry those of an earlier match.
    PoolableParticleBehaviour& effect = pools->TakeParticleOfType(id);
    if (engine::ParticleEmitter* emitter = effect.Emitter()) {
        emitter->SetSettings(settings);
    }
    effect.EnableAndPlayAt(position);
}

void ShakeCamera(int combo) {
    CameraManager* cameras = CameraManager::Instance();
    engine::Camera* camera = cameras ? cameras->MainCam() : nullptr;
    if (!camera) {
        return;
    }
    engine::GameObject& object = camera->gameObject();
    // The component is added on first need and then reused, so a new shake is weighed against the
    // one still running.
    CameraShake* shake = object.GetComponent<CameraShake>();
    if (!shake) {
        shake = &object.AddComponent<CameraShake>();
    }
    // Combo 3 gives 0.05, 4 gives 0.075 and 5 gives 0.1; from 6 on the sum passes the cap and 0.12
    // is used.
    const float strength = std::min(MatchFeedback::StrongestShake,
                                    MatchFeedback::ShakeStrength +
                                        MatchFeedback::ShakeStrengthPerCombo *
                                            static_cast<float>(combo - MatchFeedback::ShakeFromCombo));
    shake->Shake(strength, MatchFeedback::ShakeSeconds);
}

} // namespace

float MatchFeedback::Growth(int combo) noexcept {
    // The clamp keeps a combo of 1 or less at growth 1; a combo of 3 gives 1.5, and 5 or more
    // stays at 2.
    const int steps = std::clamp(combo - 1, 0, LargestComboGrowth);
    return 1.f + GrowthPerCombo * static_cast<float>(steps);
}

void MatchFeedback::PlayAt(glm::vec3 position, glm::vec3 colour, int combo) {
    const float growth = Growth(combo);
    PlayEffect(ParticleId::MatchFlash, position, colour, growth, false);
    PlayEffect(ParticleId::MatchBurst, position, colour, growth, true);
    if (combo >= ShakeFromCombo && !ReducedMotion()) {
        ShakeCamera(combo);
    }
}

bool MatchFeedback::ReducedMotion() {
    std::optional<bool>& reduced = ReducedMotionSetting();
    if (!reduced) {
        reduced = engine::DeviceAsksForReducedMotion();
    }
    return *reduced;
}

// Calling this before the first read means the device is never asked; calling it later replaces
// the stored answer.
void MatchFeedback::SetReducedMotion(bool reduced) {
    ReducedMotionSetting() = reduced;
}

} // namespace clawline::game
