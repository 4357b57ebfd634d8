/*
 * Styles and places the dots of one path segment. Dots are held through references that are
 * checked at each use, so a missing dot is skipped while the others keep their places.
 */
#include "game/screens/LevelButtonRoute.hpp"

#include "engine/canvas/RectTransform.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/screens/SpriteLooks.hpp"

namespace clawline::game {

LevelButtonRoute::LevelButtonRoute(const std::vector<engine::Image*>& dotImages) {
    for (engine::Image* dot : dotImages) {
        _dotImages.emplace_back(dot);
    }
}

void LevelButtonRoute::UpdateCompletionStatus(bool isCompleted) {
    const LevelConfiguration& levels = GameConfiguration::Instance()->LevelConfiguration();
    const std::string& sprite = isCompleted ? levels.CompletedLevelSelectionButtonRouteBackground()
                                            : levels.InCompleteLevelSelectionButtonRouteBackground();
    for (const engine::Ref<engine::Image>& dot : _dotImages) {
        if (engine::Image* image = dot.Get()) {
            ApplySprite(*image, sprite);
        }
    }
}

void LevelButtonRoute::Toggle(bool isEnabled) {
    gameObject().SetActive(isEnabled);
}

void LevelButtonRoute::PointTo(glm::vec2 towardNext, float clearance) {
    const float length = glm::length(towardNext);
    // Leaves the dots where they are when the two clearances use up the whole distance. This also
    // keeps a zero length out of the division below.
    if (_dotImages.empty() || length <= 2.f * clearance) {
        return;
    }
    const glm::vec2 direction = towardNext / length;
    const float free = length - 2.f * clearance;
    // One more gap than there are dots, so none sits on the edge of a clearance. For length 300,
    // clearance 60 and 3 dots, 180 is free, the step is 45 and the dots land at 105, 150 and 195.
    const float step = free / static_cast<float>(_dotImages.size() + 1);
    for (std::size_t i = 0; i < _dotImages.size(); ++i) {
        engine::Image* dot = _dotImages[i].Get();
        if (engine::RectTransform* rect = dot ? dot->GetRectTransform() : nullptr) {
            rect->SetAnchoredPosition(direction * (clearance + step * static_cast<float>(i + 1)));
        }
    }
}

} // namespace clawline::game
