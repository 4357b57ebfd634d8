/*
 * Connects the tutorial manager's events to the message and the hand. Opening reads the
 * parameters, shows the message and subscribes; hand requests then go straight to the hand, and
 * completion hides everything and closes the overlay. Closing drops both subscriptions and hides
 * the elements, so each opening has to subscribe anew.
 */
#include "game/screens/TutorialOverlay.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/tutorial/TutorialManager.hpp"

namespace clawline::game {

TutorialOverlay::TutorialOverlay(const Authored& authored)
    : _tutorialTextElement(authored.tutorialTextElement), _tutorialText(authored.tutorialText),
      _tutorialHand(authored.tutorialHand) {}

void TutorialOverlay::DoBeforeOpening() {
    TarqOverlayBase::DoBeforeOpening();
    // Parameters that are missing or of another type become null here, and SetupTutorialText then
    // leaves the message alone.
    _tutorialOverlayParameters = std::dynamic_pointer_cast<TutorialOverlayParameters>(Parameters());
    SetupTutorialText();
    // Without a manager the overlay still opens with its message, but no hand request or
    // completion reaches it.
    if (TutorialManager* manager = TutorialManager::Instance()) {
        _onHandRequested = manager->TutorialHandRequested.Subscribe(
            [this](TutorialHandMovementType type, const std::vector<glm::vec3>& positions) {
                OnTutorialHandRequested(type, positions);
            });
        _onTutorialCompleted = manager->TutorialCompleted.Subscribe([this] { OnTutorialCompleted(); });
    }
}

void TutorialOverlay::DoBeforeClosing() {
    TarqOverlayBase::DoBeforeClosing();
    // The handlers capture this overlay, so the subscriptions are dropped before the elements are
    // hidden and no late request can bring the hand back.
    _onHandRequested.Reset();
    _onTutorialCompleted.Reset();
    ToggleOffElements();
}

void TutorialOverlay::OnShutdown() {
    if (TutorialHand* hand = _tutorialHand.Get()) {
        hand->KillSequence();
    }
}

void TutorialOverlay::SetupTutorialText() {
    // An empty message returns before the holder is activated, so no blank message is switched on.
    if (!_tutorialOverlayParameters || _tutorialOverlayParameters->TutorialMessage.empty()) {
        return;
    }
    if (engine::Text* text = _tutorialText.Get()) {
        text->SetText(_tutorialOverlayParameters->TutorialMessage);
    }
    if (engine::GameObject* element = _tutorialTextElement.Get()) {
        element->SetActive(true);
    }
}

void TutorialOverlay::ToggleOffElements() {
    if (engine::GameObject* element = _tutorialTextElement.Get()) {
        element->SetActive(false);
    }
    if (TutorialHand* hand = _tutorialHand.Get()) {
        hand->Stop();
    }
}

void TutorialOverlay::OnTutorialHandRequested(TutorialHandMovementType type,
                                              const std::vector<glm::vec3>& positions) {
    if (TutorialHand* hand = _tutorialHand.Get()) {
        hand->Play(type, positions);
    }
}

void TutorialOverlay::OnTutorialCompleted() {
    // DoBeforeClosing hides the same elements; doing it twice gives the same result.
    ToggleOffElements();
    Close();
}

} // namespace clawline::game
