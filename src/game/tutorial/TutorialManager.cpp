/*
 * Connects the current level, the tutorial's element and the overlay. The level's PlayStarted
 * leads through DoOnLevelStart to TrySetTutorial, which creates the element and opens the overlay
 * before StartTutorial subscribes and begins the steps. The element's events come back here, are
 * passed on, and a successful end is stored under the tutorial's preference key. The level's end
 * closes whatever element is still held.
 */
#include "game/tutorial/TutorialManager.hpp"

#include "engine/core/Errors.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/gamecycle/TarqGameController.hpp"
#include "game/playerdata/TarqPlayerDataManager.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/sdk/TarqLogger.hpp"
#include "game/tutorial/TutorialConfiguration.hpp"
#include "game/ui/ScreenParameters.hpp"
#include "game/ui/TarqUIManager.hpp"

namespace clawline::game {

void TutorialManager::OnInitialize() {
    TarqGameController* controller = TarqGameController::Instance();
    if (!controller) {
        throw engine::InvalidOperationException("There is no game controller in the loaded scenes");
    }
    _onLevelEnded = controller->LevelEnded.Subscribe(
        [this](TarqLevelBehaviourBase* level, bool isSuccess) { DoOnLevelCompleted(level, isSuccess); });
    const LevelManager* levels = LevelManager::Instance();
    // Without a level there is nothing to subscribe to, and DoOnLevelStart then runs only when
    // called directly.
    if (GameSpecificLevelBehaviour* level = levels ? levels->LevelBehaviour() : nullptr) {
        _onPlayStarted = level->PlayStarted.Subscribe([this] { DoOnLevelStart(); });
    }
}

void TutorialManager::OnShutdown() {
    _onLevelEnded.Reset();
    _onPlayStarted.Reset();
}

void TutorialManager::DoOnLevelStart() {
    // Needs a current level; the PlayStarted subscription is made only when there is one.
    const TutorialId tutorialId =
        LevelManager::Instance()->LevelBehaviour()->LevelSpecification.TutorialToShow;
    // An id without a case is only logged, and the level goes on without a tutorial. A new
    // tutorial therefore needs a case here as well as an entry in the configuration.
    switch (tutorialId) {
    case TutorialId::None:
        return;
    case TutorialId::GrabAndReleaseToys:
        TrySetTutorial(tutorialId);
        return;
    }
    TarqLogger::LogError("Tutorial Id " + std::to_string(static_cast<int>(tutorialId)) + " not defined!");
}

std::string TutorialManager::GetPreferenceKeyForTutorial(TutorialId tutorialId) {
    return TarqPlayerDataManager::TutorialShownKey(EnumName(tutorialId));
}

void TutorialManager::TrySetTutorial(TutorialId tutorialId) {
    // Only the key's presence counts, not its value, so even a stored 0 would mark the tutorial as
    // shown.
    if (engine::PreferenceStore::Current().HasKey(GetPreferenceKeyForTutorial(tutorialId))) {
        return;
    }
    // An element still held from before is ended as done, which also stores its key if its
    // completion is still subscribed.
    if (TutorialElementBase* earlier = _tutorialElementBase.Get()) {
        earlier->CompleteTutorial();
    }
    const TutorialSpecification& tutorial =
        GameConfiguration::Instance()->TutorialConfiguration().GetSpecificationOfTutorial(tutorialId);
    engine::GameObject& object =
        engine::Instantiate(engine::Resources::Load<engine::Template>(tutorial.Template), &transform());
    TutorialElementBase* element = object.GetComponent<TutorialElementBase>();
    if (!element) {
        throw engine::InvalidOperationException("The template \"" + tutorial.Template +
                                                "\" carries no tutorial element");
    }
    // Must be set before StartTutorial, which takes the element from this field.
    _tutorialElementBase = element;
    TarqUIManager::Instance()->OpenOverlayWithParameters(
        std::make_shared<TutorialOverlayParameters>(element->TutorialText()));
    StartTutorial();
}

void TutorialManager::StartTutorial() {
    TutorialElementBase* element = _tutorialElementBase.Get();
    if (!element) {
        return;
    }
    // Both subscriptions come before the first step, because DoOnStartTutorial may ask for the
    // hand or even complete at once, and that event would otherwise be lost.
    _onElementCompleted =
        element->Completed.Subscribe([this](bool isSuccess) { OnTutorialElementBaseCompleted(isSuccess); });
    _onElementRequestedHand = element->HandRequested.Subscribe(
        [this](TutorialHandMovementType type, const std::vector<glm::vec3>& positions) {
            OnTutorialElementRequestedHand(type, positions);
        });
    element->DoOnStartTutorial();
}

void TutorialManager::OnTutorialElementRequestedHand(TutorialHandMovementType type,
                                                     const std::vector<glm::vec3>& positions) {
    TutorialHandRequested.Raise(type, positions);
}

void TutorialManager::OnTutorialElementBaseCompleted(bool isSuccess) {
    // Unsubscribing first makes the end count once. If the tutorial is done and the level ends
    // later, DoOnLevelCompleted raises the element's Completed again, but TutorialCompleted is not
    // raised a second time.
    _onElementCompleted.Reset();
    _onElementRequestedHand.Reset();
    TutorialCompleted.Raise();
    // A tutorial cut short writes no key, so TrySetTutorial offers it again.
    if (isSuccess) {
        if (const TutorialElementBase* element = _tutorialElementBase.Get()) {
            TarqPlayerDataManager::SetIntPlayerPref(GetPreferenceKeyForTutorial(element->TutorialId()), 1);
        }
    }
}

void TutorialManager::DoOnLevelCompleted(TarqLevelBehaviourBase* /*level*/, bool isSuccess) {
    TutorialElementBase* element = _tutorialElementBase.Get();
    if (!element) {
        return;
    }
    // While the tutorial still runs this ends it with the level's result; afterwards only the clean-up runs.
    if (isSuccess) {
        element->CompleteTutorial();
    } else {
        element->KillTutorial();
    }
}

} // namespace clawline::game
