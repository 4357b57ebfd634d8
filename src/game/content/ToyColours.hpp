#pragma once
// The toys' own colours: the bodies on the belt and the pictures that present a new toy wear the same ones.
#include <glm/vec4.hpp>

namespace clawline::game::content::toycolour {

inline constexpr glm::vec4 Black{0.08f, 0.08f, 0.1f, 1.f}; // eyes
inline constexpr glm::vec4 White{0.97f, 0.97f, 0.95f, 1.f};
inline constexpr glm::vec4 DuckYellow{1.f, 0.86f, 0.1f, 1.f};
inline constexpr glm::vec4 DuckTail{1.f, 0.78f, 0.05f, 1.f};
inline constexpr glm::vec4 BeakOrange{1.f, 0.5f, 0.05f, 1.f};
// A jade green, bluer than a leaf, so that red-green blind eyes tell it from the red toys.
inline constexpr glm::vec4 DinoGreen{0.46f, 0.96f, 0.7f, 1.f};
inline constexpr glm::vec4 DinoTail{0.4f, 0.86f, 0.62f, 1.f};
inline constexpr glm::vec4 SpikeOrange{1.f, 0.55f, 0.1f, 1.f};
inline constexpr glm::vec4 RocketRed{0.95f, 0.15f, 0.15f, 1.f};
inline constexpr glm::vec4 RocketBlue{0.15f, 0.4f, 0.95f, 1.f};
inline constexpr glm::vec4 Window{0.35f, 0.75f, 1.f, 1.f};
inline constexpr glm::vec4 Flame{1.f, 0.65f, 0.1f, 1.f};
inline constexpr glm::vec4 FlameCore{1.f, 0.9f, 0.35f, 1.f};
// A lavender purple: lighter than the navy radio, so that red-blind eyes, to whom both are blue, tell
// them apart; it stands out on the purple playroom belt as well as the blue one.
inline constexpr glm::vec4 OctopusPurple{0.46f, 0.2f, 0.81f, 1.f};
inline constexpr glm::vec4 TentaclePurple{0.52f, 0.26f, 0.86f, 1.f};
inline constexpr glm::vec4 Sucker{0.8f, 0.6f, 0.98f, 1.f};
inline constexpr glm::vec4 PiggyPink{0.98f, 0.68f, 0.82f, 1.f};
inline constexpr glm::vec4 SnoutPink{1.f, 0.45f, 0.6f, 1.f};
inline constexpr glm::vec4 Blush{1.f, 0.4f, 0.55f, 0.45f};
inline constexpr glm::vec4 StripeRed{0.95f, 0.15f, 0.2f, 1.f};
inline constexpr glm::vec4 StripeBlue{0.15f, 0.45f, 1.f, 1.f};
inline constexpr glm::vec4 StripeYellow{1.f, 0.85f, 0.1f, 1.f};
// Navy, clear of the teal snow belt.
inline constexpr glm::vec4 RadioBlue{0.07f, 0.13f, 0.4f, 1.f};
inline constexpr glm::vec4 Speaker{0.25f, 0.25f, 0.3f, 1.f};
inline constexpr glm::vec4 Grille{0.38f, 0.38f, 0.44f, 1.f};
inline constexpr glm::vec4 Dial{1.f, 0.9f, 0.4f, 1.f};
inline constexpr glm::vec4 Knob{0.95f, 0.3f, 0.2f, 1.f};
inline constexpr glm::vec4 Silver{0.8f, 0.8f, 0.85f, 1.f};
// Deep, so that it stays darker than the rocket and the dinosaur for every eye.
inline constexpr glm::vec4 BerryRed{0.51f, 0.02f, 0.02f, 1.f};
inline constexpr glm::vec4 Seed{1.f, 0.9f, 0.35f, 1.f};
inline constexpr glm::vec4 Leaf{0.2f, 0.75f, 0.2f, 1.f};
inline constexpr glm::vec4 Stem{0.25f, 0.55f, 0.15f, 1.f};

} // namespace clawline::game::content::toycolour
