/*
 * Turns particle ids into text and back through one table searched from the top, so both
 * directions share the same names.
 */
#include "game/services/ParticleId.hpp"

#include <array>
#include <utility>

namespace clawline::game {
namespace {

// The row count is written out, so a new id needs a row and a larger count; without its row it is
// written as its number, which cannot be read back.
constexpr std::array<std::pair<ParticleId, std::string_view>, 7> Names = {
    {{ParticleId::None, "None"},
     {ParticleId::Confetti, "Confetti"},
     {ParticleId::AnimatedText, "AnimatedText"},
     {ParticleId::ClawHit, "ClawHit"},
     {ParticleId::Puff, "Puff"},
     {ParticleId::MatchBurst, "MatchBurst"},
     {ParticleId::MatchFlash, "MatchFlash"}}};

} // namespace

std::string ParticleIdName(ParticleId id) {
    for (const auto& [known, name] : Names) {
        if (known == id) {
            return std::string(name);
        }
    }
    return std::to_string(static_cast<int>(id));
}

std::optional<ParticleId> ParticleIdFromName(std::string_view name) {
    for (const auto& [id, known] : Names) {
        if (known == name) {
            return id;
        }
    }
    return std::nullopt;
}

} // namespace clawline::game
