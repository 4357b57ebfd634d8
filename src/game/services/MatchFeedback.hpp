#pragma once
// What a player sees when a run of toys is matched: a flash and a burst of the toys' colour where they
// matched, both growing with the combo count, and from the third match of a combo on a small shake of the
// camera (never when the device asks for reduced motion).
#include <glm/glm.hpp>

namespace clawline::game {

class MatchFeedback {
public:
    // The combo count from which the camera shakes.
    static constexpr int ShakeFromCombo = 3;
    // How much bigger each further match of a combo makes the burst, up to the largest.
    static constexpr float GrowthPerCombo = 0.25f;
    static constexpr int LargestComboGrowth = 4;
    // The shake: world units at the third match and for each match after, up to the strongest.
    static constexpr float ShakeStrength = 0.05f;
    static constexpr float ShakeStrengthPerCombo = 0.025f;
    static constexpr float StrongestShake = 0.12f;
    static constexpr float ShakeSeconds = 0.3f;

    // Plays the feedback of a match of toys of `colour` at the world position, `combo` being the match's
    // count in its combo (1 for a match on its own).
    static void PlayAt(glm::vec3 position, glm::vec3 colour, int combo);
    // How much the burst and the flash are scaled for that combo count.
    static float Growth(int combo) noexcept;
    // Whether the device asks for reduced motion (read once); a test may say so instead.
    static bool ReducedMotion();
    static void SetReducedMotion(bool reduced);
};

} // namespace clawline::game
