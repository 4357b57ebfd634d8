#pragma once
// The game's one tutorial: it teaches the core move. Once the first line of toys has been laid out, only the
// two front toys can be grabbed and the hand points at them; once the claw holds them, only toys 5 and 6 can
// be dropped on and the hand points there; the tutorial ends when the claw has let its toys go.
#include "engine/core/Event.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/tutorial/TutorialElementBase.hpp"

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace clawline::game {

class GrabAndReleaseToysTutorialElement final : public TutorialElementBase {
public:
    static constexpr const char* Message =
        "Make Groups of at Least <color=green>3 Matching Toys</color> To Collect Them";
    // The toys of the line the tutorial reads: the two to grab and the two to drop them on.
    static constexpr std::size_t FirstToyToGrab = 0;
    static constexpr std::size_t FirstToyToReleaseOn = 5;
    static constexpr std::size_t ToysNeeded = FirstToyToReleaseOn + 2;

    // GrabAndReleaseToys.
    game::TutorialId TutorialId() const override { return TutorialId::GrabAndReleaseToys; }
    // The message above: groups of three matching toys.
    std::string TutorialText() const override { return Message; }
    // Waits for the first line of toys to be laid out.
    void DoOnStartTutorial() override;
    // Nothing to clean up: the flags stay as the steps left them.
    void DoOnEndTutorial() override {}

    // The line is laid out: blocks the line, frees the two front toys and points at them.
    void OnLineInitialPositioningCompleted();
    // Takes the toys and the two positions from the main chain as it stands now.
    void Cache();
    // The claw holds the front toys: only the two targets can be dropped on, and the hand points at them.
    void OnToysGrabbed();
    // The claw has let its toys go: the tutorial is done.
    void OnToysReleased();

    // The two front toys, and toys 5 and 6, as cached (empty before).
    const ToyList& ToysToGrab() const noexcept { return _toysToGrab; }
    const ToyList& ToysToReleaseOn() const noexcept { return _toysToReleaseOn; }
    // The midpoints of the two toys to grab and of the two targets, once cached.
    const std::optional<glm::vec3>& GrabPosition() const noexcept { return _grabPosition; }
    const std::optional<glm::vec3>& ReleasePosition() const noexcept { return _releasePosition; }

private:
    static void SetBlocked(const ToyList& toys, bool blocked);

    ToyList _toysToGrab;
    ToyList _toysToReleaseOn;
    std::optional<glm::vec3> _grabPosition;
    std::optional<glm::vec3> _releasePosition;
    engine::Subscription _onLinePositioned;
    engine::Subscription _onToysGrabbed;
    engine::Subscription _onToysReleased;
};

} // namespace clawline::game
