#pragma once
// Starts the tutorial that the level names, once per device: creates the tutorial's element, opens the
// tutorial overlay with its message and passes the element's requests for the pointing hand on to the
// overlay. A tutorial that ends well is remembered in the preference store and never shown again; one cut
// short by a lost level is shown again next time.
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "game/economy/TutorialId.hpp"
#include "game/runtime/GameSystemBase.hpp"
#include "game/tutorial/TutorialElementBase.hpp"
#include "game/tutorial/TutorialHandMovementType.hpp"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace clawline::game {

class TarqLevelBehaviourBase;

class TutorialManager final : public GameSystemBase<TutorialManager> {
public:
    // The running tutorial asks for the pointing hand at these world positions.
    engine::Event<TutorialHandMovementType, const std::vector<glm::vec3>&> TutorialHandRequested;
    // The running tutorial has ended.
    engine::Event<> TutorialCompleted;

    // The level has started (its gameplay and input already running): its tutorial, if any, begins. The
    // level of the gameplay scene calls it through its PlayStarted event.
    void DoOnLevelStart();
    // Shows the tutorial unless it has been shown before on this device.
    void TrySetTutorial(TutorialId tutorialId);
    // Listens to the held element and begins its steps.
    void StartTutorial();
    // The preference key that marks the tutorial as shown ("Tutorial_<name>_Shown").
    static std::string GetPreferenceKeyForTutorial(TutorialId tutorialId);

    // The element of the current (or last) tutorial of this level, or null.
    TutorialElementBase* TutorialElement() const noexcept { return _tutorialElementBase.Get(); }

protected:
    void OnInitialize() override;
    void OnShutdown() override;

private:
    void OnTutorialElementBaseCompleted(bool isSuccess);
    void OnTutorialElementRequestedHand(TutorialHandMovementType type,
                                        const std::vector<glm::vec3>& positions);
    void DoOnLevelCompleted(TarqLevelBehaviourBase* level, bool isSuccess);

    engine::Ref<TutorialElementBase> _tutorialElementBase;
    engine::Subscription _onLevelEnded;
    engine::Subscription _onPlayStarted;
    engine::Subscription _onElementCompleted;
    engine::Subscription _onElementRequestedHand;
};

} // namespace clawline::game
