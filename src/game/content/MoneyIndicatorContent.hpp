#pragma once
// The money indicator as the screens author it: a dark pill with the coin icon and the amount, and the coin
// effect that flies to it ("UI/CoinEffect" in the resource store).
#include "engine/canvas/RectTransform.hpp"
#include "engine/resources/Resources.hpp"

#include <glm/glm.hpp>

namespace clawline::game::content {

inline constexpr const char* CoinEffectTemplatePath = "UI/CoinEffect";
// The size of the indicator's pill.
inline constexpr glm::vec2 MoneyIndicatorSize{330.f, 108.f};

// The coin effect's template: a burst of gold coins that flies out and homes in on its target.
const engine::Template& CoinEffectTemplate();

// A money indicator (GameSceneMoneyIndicator or MenuSceneMoneyIndicator) whose centre sits `position` away
// from the `at` point of its parent; the amount is abbreviated ("2.35M") when asked.
template <typename Indicator>
Indicator& BuildMoneyIndicator(engine::RectTransform& parent, glm::vec2 at, glm::vec2 position,
                               bool showWithAbbreviation = false);

} // namespace clawline::game::content
