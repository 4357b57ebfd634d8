/*
 * Announces a tutorial's end or its wish for the pointing hand through events.
 */
#include "game/tutorial/TutorialElementBase.hpp"

namespace clawline::game {

void TutorialElementBase::CompleteTutorial() {
    // Listeners run before the clean-up, so they still find the element's state intact.
    Completed.Raise(true);
    DoOnEndTutorial();
}

void TutorialElementBase::KillTutorial() {
    Completed.Raise(false);
    DoOnEndTutorial();
}

void TutorialElementBase::RequestHandToPosition(TutorialHandMovementType type,
                                                const std::vector<glm::vec3>& positions) {
    HandRequested.Raise(type, positions);
}

} // namespace clawline::game
