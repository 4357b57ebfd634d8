#pragma once
// The one full-screen fade: to black, an action, back again, another action. Two seconds in all.
#include "engine/canvas/Image.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"
#include "engine/tween/Tween.hpp"

#include <functional>

namespace clawline::game {

class CrossfadeBehaviour final : public engine::Component {
public:
    static constexpr float CrossfadeInDuration = 1.f;
    static constexpr float CrossfadeOutDuration = 1.f;

    explicit CrossfadeBehaviour(engine::Image* blackenImage = nullptr) : _blackenImage(blackenImage) {}

    // Fades to black, runs the first action, fades back, hides itself and runs the second. A transition still
    // running is dropped without its actions.
    void DoTransition(std::function<void()> doAfterCrossfadeEnabled,
                      std::function<void()> doAfterCrossfadeDisabled);

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::Image> _blackenImage;
    engine::TweenHandle _transitionSequence;
};

} // namespace clawline::game
