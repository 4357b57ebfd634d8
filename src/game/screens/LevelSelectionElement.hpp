#pragma once
// One round button of the level route: the level's number on the playable or the locked background, a
// badge for a completed or a locked level, a halo round the furthest level reached, and the dotted path up to
// the next button.
#include "engine/canvas/Button.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/Text.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"
#include "game/screens/LevelButtonRoute.hpp"

#include <glm/glm.hpp>

namespace clawline::game {

class LevelSelectionElement final : public engine::Component {
public:
    // What the button's template authors.
    struct Authored {
        engine::Button* selfButton = nullptr;
        LevelButtonRoute* levelButtonRoute = nullptr;
        engine::Image* backgroundImage = nullptr;
        engine::Text* levelNumberText = nullptr;
        engine::GameObject* completedBadge = nullptr; // shown on completed levels
        engine::GameObject* lockedBadge = nullptr;    // shown on levels not reached yet
        engine::GameObject* currentHalo = nullptr;    // shown on the furthest level reached
        glm::vec4 numberColour{1.f};
        glm::vec4 lockedNumberColour{1.f};
    };

    explicit LevelSelectionElement(const Authored& authored);

    // Raised when the button is clicked or selected from code.
    engine::Event<LevelSelectionElement&> Selected;

    // Takes the level's index, listens to the button and shows the level's state.
    void Initialize(bool isPlayable, bool isCompleted, bool isLastLevel, int levelId);
    // Shows the state; the last level has no path beyond it.
    void UpdateView(bool isPlayable, bool isCompleted, bool isLastLevel);
    // Shows the path's and the background's state and the level's number.
    void UpdateView(bool isPlayable, bool isCompleted);
    // Selects the level as if its button had been clicked.
    void Select() { Selected.Raise(*this); }

    // The level's index in the level configuration (0-based).
    int LevelId() const noexcept { return _levelId; }
    // The parts of the button: the clickable button, its path, its background and its number.
    engine::Button* SelfButton() const noexcept { return _selfButton.Get(); }
    LevelButtonRoute* Route() const noexcept { return _levelButtonRoute.Get(); }
    engine::Image* BackgroundImage() const noexcept { return _backgroundImage.Get(); }
    engine::Text* LevelNumberText() const noexcept { return _levelNumberText.Get(); }

private:
    void OnSelfButtonClicked() { Selected.Raise(*this); }

    engine::Ref<engine::Button> _selfButton;
    engine::Ref<LevelButtonRoute> _levelButtonRoute;
    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<engine::Text> _levelNumberText;
    engine::Ref<engine::GameObject> _completedBadge;
    engine::Ref<engine::GameObject> _lockedBadge;
    engine::Ref<engine::GameObject> _currentHalo;
    glm::vec4 _numberColour;
    glm::vec4 _lockedNumberColour;
    engine::Subscription _onSelfButtonClicked;
    int _levelId = 0;
};

} // namespace clawline::game
