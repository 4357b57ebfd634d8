#pragma once
// The tutorial's overlay: the tutorial's message at the top of the screen and the pointing hand over the
// play area. It lets every touch through to the game, listens to the tutorial manager while it is open and
// closes itself when the tutorial ends.
#include "engine/canvas/Text.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "game/screens/TutorialHand.hpp"
#include "game/ui/ScreenParameters.hpp"
#include "game/ui/TarqUIFrameBase.hpp"

#include <memory>
#include <string>
#include <vector>

namespace clawline::game {

class TutorialOverlay final : public TarqOverlayBase {
public:
    // What the template authors: the message's holder and label, and the hand.
    struct Authored {
        engine::GameObject* tutorialTextElement = nullptr;
        engine::Text* tutorialText = nullptr;
        TutorialHand* tutorialHand = nullptr;
    };

    explicit TutorialOverlay(const Authored& authored);

    // "TutorialOverlay".
    std::string ContextKey() const override { return "TutorialOverlay"; }
    // Stops the hand's animation (the UI manager is shutting down).
    void OnShutdown() override;

    // The message's holder, its label and the hand.
    engine::GameObject* TutorialTextElement() const noexcept { return _tutorialTextElement.Get(); }
    engine::Text* TutorialText() const noexcept { return _tutorialText.Get(); }
    TutorialHand* Hand() const noexcept { return _tutorialHand.Get(); }

protected:
    void DoBeforeOpening() override;
    void DoBeforeClosing() override;

private:
    void SetupTutorialText();
    void ToggleOffElements();
    void OnTutorialHandRequested(TutorialHandMovementType type, const std::vector<glm::vec3>& positions);
    void OnTutorialCompleted();

    engine::Ref<engine::GameObject> _tutorialTextElement;
    engine::Ref<engine::Text> _tutorialText;
    engine::Ref<TutorialHand> _tutorialHand;
    std::shared_ptr<TutorialOverlayParameters> _tutorialOverlayParameters;
    engine::Subscription _onHandRequested;
    engine::Subscription _onTutorialCompleted;
};

} // namespace clawline::game
