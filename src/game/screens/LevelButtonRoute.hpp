#pragma once
// The dotted path drawn from a level button toward the next one: white dots once the level is completed,
// faint ones while the way is still closed.
#include "engine/canvas/Image.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace clawline::game {

class LevelButtonRoute final : public engine::Component {
public:
    // The dots of the path, each showing the route's sprite.
    explicit LevelButtonRoute(const std::vector<engine::Image*>& dotImages);

    // Shows the completed path sprite, or the one of a path not yet taken.
    void UpdateCompletionStatus(bool isCompleted);
    // Shows or hides the path.
    void Toggle(bool isEnabled);
    // Spreads the dots evenly along the line from this button's centre to `towardNext`, leaving `clearance`
    // free at both ends so that the dots stay off the buttons.
    void PointTo(glm::vec2 towardNext, float clearance);

    // The dots, nearest to this button first.
    const std::vector<engine::Ref<engine::Image>>& DotImages() const noexcept { return _dotImages; }

private:
    std::vector<engine::Ref<engine::Image>> _dotImages;
};

} // namespace clawline::game
