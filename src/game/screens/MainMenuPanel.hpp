#pragma once
// The main menu: the route of level buttons and the play button. Each opening shows the player's progress,
// selects the furthest level reached and brings it into focus; the play button plays the selected level and
// is usable only while that level has been reached.
#include "engine/canvas/Button.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "game/screens/LevelsMenuElement.hpp"
#include "game/ui/ButtonAddOn.hpp"
#include "game/ui/TarqUIFrameBase.hpp"

#include <glm/glm.hpp>

#include <string>

namespace clawline::game {

class MainMenuPanel final : public TarqPanelBase {
public:
    static constexpr const char* Key = "MainMenuPanel";

    // What the panel's template authors.
    struct Authored {
        LevelsMenuElement* levelsMenuElement = nullptr;
        ButtonAddOn* playButtonAddOn = nullptr;
        engine::Image* playButtonFace = nullptr; // greyed while the selected level is locked
        glm::vec4 playColour{1.f};
        glm::vec4 lockedPlayColour{1.f};
    };

    explicit MainMenuPanel(const Authored& authored);

    std::string ContextKey() const override { return Key; }
    // Listens to the play button and the route, then builds the route.
    void Initialize() override;

    // Plays the selected level: the game controller loads the gameplay scene behind the inter-scene overlay.
    void OnPlayButtonClicked();
    // Lets the play button be used exactly when the selected level has been reached.
    void OnALevelSelected(int selectedLevelId);

    // The route of level buttons, and the play button.
    LevelsMenuElement* LevelsMenu() const noexcept { return _levelsMenuElement.Get(); }
    engine::Button* PlayButton() const;

protected:
    void DoBeforeOpening() override;

private:
    void SubscribeElements();

    engine::Ref<LevelsMenuElement> _levelsMenuElement;
    engine::Ref<ButtonAddOn> _playButtonAddOn;
    engine::Ref<engine::Image> _playButtonFace;
    glm::vec4 _playColour;
    glm::vec4 _lockedPlayColour;
    engine::Subscription _onPlayButtonClicked;
    engine::Subscription _onALevelSelected;
};

} // namespace clawline::game
