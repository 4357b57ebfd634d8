#pragma once
// The short particle effects the game takes from pools.
#include <optional>
#include <string>
#include <string_view>

namespace clawline::game {

enum class ParticleId : int {
    None = 0,
    Confetti = 1,
    AnimatedText = 2,
    ClawHit = 3,
    Puff = 4,
    MatchBurst = 5, // sparks of the matched toys' colour
    MatchFlash = 6, // the glow where the toys matched
};

// The enumerator's name ("Puff"), or its number for a value without a name.
std::string ParticleIdName(ParticleId id);
// The id with that enumerator name, if there is one.
std::optional<ParticleId> ParticleIdFromName(std::string_view name);

} // namespace clawline::game
