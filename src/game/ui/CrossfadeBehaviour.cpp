/*
 * Builds one tween sequence that fades an image in and out and runs the caller's actions at the
 * two turning points.
 */
#include "game/ui/CrossfadeBehaviour.hpp"

#include "engine/scene/GameObject.hpp"

namespace clawline::game {

void CrossfadeBehaviour::DoTransition(std::function<void()> doAfterCrossfadeEnabled,
                                      std::function<void()> doAfterCrossfadeDisabled) {
    _transitionSequence.Kill(false);
    engine::Image* image = _blackenImage.Get();
    // Without an image neither action runs, so callers can't count on them here.
    if (!image) {
        return;
    }
    // Starts from clear even if the dropped transition had left the image half black.
    image->SetColor({0.f, 0.f, 0.f, 0.f});
    gameObject().SetActive(true);
    const engine::Ref<CrossfadeBehaviour> self = this;
    _transitionSequence =
        engine::Tweens::Sequence()
            .Link(gameObject())
            .Append(engine::Tween::Fade(*image, 1.f, CrossfadeInDuration).SetEase(engine::Ease::Linear))
            .AppendCallback([after = std::move(doAfterCrossfadeEnabled)] {
                if (after) {
                    after();
                }
            })
            .Append(engine::Tween::Fade(*image, 0.f, CrossfadeOutDuration).SetEase(engine::Ease::Linear))
            .AppendCallback([self, after = std::move(doAfterCrossfadeDisabled)] {
                if (CrossfadeBehaviour* alive = self.Get()) {
                    // Hiding comes before the second action, so if that action starts a new
                    // transition, its activation isn't undone here.
                    alive->gameObject().SetActive(false);
                }
                if (after) {
                    after();
                }
            });
}

void CrossfadeBehaviour::OnDestroy() {
    _transitionSequence.Kill(false);
}

} // namespace clawline::game
