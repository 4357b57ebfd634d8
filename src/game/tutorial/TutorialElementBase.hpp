#pragma once
// The base of every tutorial's element: the object the tutorial manager creates for a tutorial. It runs the
// tutorial's steps, asks for the pointing hand where the player should touch, and says when it has ended.
#include "engine/core/Event.hpp"
#include "engine/scene/Component.hpp"
#include "game/economy/TutorialId.hpp"
#include "game/tutorial/TutorialHandMovementType.hpp"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace clawline::game {

class TutorialElementBase : public engine::Component {
public:
    // The element asks for the pointing hand at these world positions.
    engine::Event<TutorialHandMovementType, const std::vector<glm::vec3>&> HandRequested;
    // The element has ended, successfully or cut short.
    engine::Event<bool> Completed;

    // The tutorial this element runs.
    virtual game::TutorialId TutorialId() const = 0;
    // The message the tutorial overlay shows.
    virtual std::string TutorialText() const = 0;

    // Begins the tutorial's steps.
    void StartTutorial() { DoOnStartTutorial(); }
    // Ends the tutorial as done.
    void CompleteTutorial();
    // Ends the tutorial as cut short.
    void KillTutorial();
    // Asks for the pointing hand at the positions.
    void RequestHandToPosition(TutorialHandMovementType type, const std::vector<glm::vec3>& positions);

    // Begins the tutorial's steps (the manager calls it after subscribing).
    virtual void DoOnStartTutorial() = 0;
    // Cleans up after the end.
    virtual void DoOnEndTutorial() = 0;
};

} // namespace clawline::game
