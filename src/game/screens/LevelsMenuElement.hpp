#pragma once
// The route of level buttons on the main menu: one button per level of the level configuration, built once,
// refreshed at every opening from the player's progress. Selecting a button makes it pulse and stores its
// level as the level to play, locked levels too; the menu then decides whether the level can be played.
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/Component.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "game/screens/LevelRouteLayout.hpp"
#include "game/screens/LevelSelectionElement.hpp"

#include <vector>

namespace clawline::game {

class LevelsMenuElement final : public engine::Component {
public:
    static constexpr float SelectedScale = 1.2f;
    static constexpr float SelectionPulseTime = 0.5f;
    static constexpr float FocusBaseY = 400.f; // where the route sits when the first level is in focus

    // What the menu's template authors.
    struct Authored {
        engine::RectTransform* levelButtonsContent = nullptr; // the buttons' parent; the layout places them
        engine::Template levelSelectionElementTemplate;       // one level button
        engine::RectTransform* mapScroll = nullptr;           // the scrolled content of the route
        LevelRouteLayout layout;
        float routeClearance = 0.f; // how far the dots of a path keep from the buttons' centres
    };

    explicit LevelsMenuElement(Authored authored);

    // Raised with the level's index after a level has been selected.
    engine::Event<int> ALevelSelected;

    // Builds one button per level, shown as the player's progress stands.
    void InitializeChapterButtons();
    // Shows every button as the player's progress stands now.
    void RefreshElements();
    // Selects the furthest level the player has reached.
    void SelectMaxReachedLevelElement();
    // Scrolls the route so that the selected level is in focus.
    void FocusOnSelectedLevel();

    // The selected button, or null before the first selection.
    LevelSelectionElement* SelectedElement() const noexcept {
        return _currentlySelectedMissionSelectionElement.Get();
    }
    // One button per level, by level index.
    const std::vector<engine::Ref<LevelSelectionElement>>& Elements() const noexcept {
        return _levelSelectionElements;
    }
    // The height of one button's cell: the route moves by this much per level.
    float LevelSelectionElementHeight() const noexcept { return _levelSelectionElementHeight; }
    // The scrolled content of the route.
    engine::RectTransform* MapScroll() const noexcept { return _mapScroll.Get(); }

protected:
    void OnDestroy() override;

private:
    void OnAMissionSelected(LevelSelectionElement& element) { SelectMission(element); }
    void SelectMission(LevelSelectionElement& element);
    void PlaySelectionTween(LevelSelectionElement& element);
    // Stacks the buttons up the route and points each path at the next button.
    void LayOutRoute();

    engine::Ref<engine::RectTransform> _levelButtonsContent;
    engine::Template _levelSelectionElementTemplate;
    engine::Ref<engine::RectTransform> _mapScroll;
    LevelRouteLayout _layout;
    float _routeClearance;
    engine::Ref<LevelSelectionElement> _currentlySelectedMissionSelectionElement;
    engine::TweenHandle _selectionTween;
    std::vector<engine::Ref<LevelSelectionElement>> _levelSelectionElements;
    std::vector<engine::Subscription> _onElementSelected;
    float _levelSelectionElementHeight = 0.f;
};

} // namespace clawline::game
