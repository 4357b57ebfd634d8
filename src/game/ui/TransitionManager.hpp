#pragma once
// The cut-out transition over the whole screen: a black layer with a hole in it. Going in, the hole shrinks
// from larger than the screen to nothing; going out, it grows back. The hole is a masking rect, the black
// layer its child (a CutoutMaskUI), drawn only outside it.
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"
#include "engine/tween/TweenHandle.hpp"

#include <cstdint>
#include <functional>

namespace clawline::game {

class TransitionManager final : public engine::Component {
public:
    // What the template authors: the black layer, the hole that is its parent, the canvas it covers.
    struct Authored {
        engine::RectTransform* blackness = nullptr;
        engine::RectTransform* parentMask = nullptr;
        engine::RectTransform* transitionCanvas = nullptr;
        bool rotation = false; // also turn the hole while it changes size
    };

    explicit TransitionManager(const Authored& authored);

    // Listens for the end of transitions in (or out). A transition tells the listeners that were subscribed
    // when it started; one started later, or cut short by another, tells nobody.
    [[nodiscard]] engine::Subscription SubscribeTransitionInCompleted(std::function<void()> listener);
    [[nodiscard]] engine::Subscription SubscribeTransitionOutCompleted(std::function<void()> listener);

    // Takes the size of the covered canvas.
    void Initialize() { SetupMaxSize(); }
    // Shrinks the hole from the full size to nothing over the time, cutting short a running transition.
    void PlayTransitionIn(float transitionInTime);
    void StartTransitionInAnimation(float animationTime) { PlayTransitionIn(animationTime); }
    // Grows the hole from nothing to the full size over the time, cutting short a running transition.
    void PlayTransitionOut(float transitionOutTime);
    void StartTransitionOutAnimation(float animationTime) { PlayTransitionOut(animationTime); }

    // Sizes the black layer to the covered canvas and sets the full hole size: a quarter more than the
    // canvas's longer side, so that the round hole leaves the corners uncovered.
    void SetupMaxSize();
    // The hole size that leaves the whole screen uncovered (shared by the world's transition managers).
    static float MaxSize();
    float ScreenWidth() const noexcept { return screenWidth; }
    float ScreenHeight() const noexcept { return screenHeight; }

protected:
    void OnDestroy() override;

private:
    void PlayTransitionAnimation(const engine::Event<std::uint64_t>& completed, float animationTime,
                                 bool isTransitionIn);
    engine::Subscription Subscribe(engine::Event<std::uint64_t>& completed, std::function<void()> listener);

    struct HoleOfWorld {
        float maxSize = 0.f;
    };
    float screenWidth = 0.f;
    float screenHeight = 0.f;
    bool _rotation;
    engine::Ref<engine::RectTransform> _blackness;
    engine::Ref<engine::RectTransform> _parentMask;
    engine::Ref<engine::RectTransform> _transitionCanvas;
    engine::TweenHandle _transitionSequence;
    // Each transition raises its completion with its own number; a listener hears the transitions numbered
    // after the count it was subscribed at.
    std::uint64_t _transitionsStarted = 0;
    engine::Event<std::uint64_t> _transitionInCompleted;
    engine::Event<std::uint64_t> _transitionOutCompleted;
};

} // namespace clawline::game
