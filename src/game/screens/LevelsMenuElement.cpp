/*
 * Builds the level route, keeps its look in step with progress and tracks the selected button. A
 * click and a selection from code both raise the button's Selected event, which leads to
 * SelectMission: it moves the pulse, stores the level to play and then tells listeners. Buttons
 * must be built before anything can be selected, and a level must be selected before the route can
 * be focused.
 */
#include "game/screens/LevelsMenuElement.hpp"

#include "engine/core/Errors.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/runtime/GameConfiguration.hpp"

#include <utility>

namespace clawline::game {
namespace {

int MaxReachedLevelId() {
    return PlayerDataController::Instance()->MaxReachedLevelId();
}

} // namespace

LevelsMenuElement::LevelsMenuElement(Authored authored)
    : _levelButtonsContent(authored.levelButtonsContent),
      _levelSelectionElementTemplate(std::move(authored.levelSelectionElementTemplate)),
      _mapScroll(authored.mapScroll), _layout(authored.layout), _routeClearance(authored.routeClearance) {}

void LevelsMenuElement::InitializeChapterButtons() {
    const int count =
        static_cast<int>(GameConfiguration::Instance()->LevelConfiguration().AllLevels().size());
    const int maxReached = MaxReachedLevelId();
    _levelSelectionElements.clear();
    _onElementSelected.clear();
    // The route is laid out once, when it is whole.
    const engine::RectTransform::LayoutHold hold;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object =
            engine::Instantiate(_levelSelectionElementTemplate, &_levelButtonsContent->transform());
        auto* element = object.GetComponent<LevelSelectionElement>();
        if (!element) {
            throw engine::InvalidOperationException("The level button's template carries no level button");
        }
        // The first button's height serves as the cell height for the whole route, for placing the
        // buttons as well as for scrolling.
        if (i == 0) {
            _levelSelectionElementHeight = object.GetComponent<engine::RectTransform>()->Size().y;
        }
        _onElementSelected.push_back(element->Selected.Subscribe(
            [this](LevelSelectionElement& selected) { OnAMissionSelected(selected); }));
        // Levels below the furthest one reached count as completed, and that one is playable too.
        // With maxReached 2, indices 0 and 1 are completed, 2 is open and 3 is locked.
        element->Initialize(i <= maxReached, i < maxReached, i == count - 1, i);
        _levelSelectionElements.emplace_back(element);
    }
    // Comes last because it needs the full button count and the measured height, and still runs
    // under the layout hold.
    LayOutRoute();
}

void LevelsMenuElement::LayOutRoute() {
    const int count = static_cast<int>(_levelSelectionElements.size());
    const float height = _levelSelectionElementHeight;
    if (engine::RectTransform* map = _mapScroll.Get()) {
        map->SetSizeDelta({map->SizeDelta().x, _layout.RouteHeight(count, height)});
    }
    for (int i = 0; i < count; ++i) {
        LevelSelectionElement* element = _levelSelectionElements[i].Get();
        auto* rect = element ? element->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) {
            continue;
        }
        // Anchored to the bottom centre, the origin from which ButtonCentre measures.
        rect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
        rect->SetAnchoredPosition(_layout.ButtonCentre(i, height));
        if (LevelButtonRoute* route = element->Route(); route && i + 1 < count) {
            // The path takes an offset from its own button, hence the difference of the two
            // centres. The last button has no next centre and is skipped.
            route->PointTo(_layout.ButtonCentre(i + 1, height) - _layout.ButtonCentre(i, height),
                           _routeClearance);
        }
    }
}

void LevelsMenuElement::RefreshElements() {
    const int count = static_cast<int>(_levelSelectionElements.size());
    const int maxReached = MaxReachedLevelId();
    for (int i = 0; i < count; ++i) {
        if (LevelSelectionElement* element = _levelSelectionElements[i].Get()) {
            element->UpdateView(i <= maxReached, i < maxReached, i == count - 1);
        }
    }
}

void LevelsMenuElement::SelectMaxReachedLevelElement() {
    const int maxReached = MaxReachedLevelId();
    // Progress may lie outside the built buttons, for example before they exist; the selection
    // then stays as it was.
    if (maxReached < 0 || maxReached >= static_cast<int>(_levelSelectionElements.size())) {
        return;
    }
    if (LevelSelectionElement* element = _levelSelectionElements[maxReached].Get()) {
        element->Select();
    }
}

void LevelsMenuElement::FocusOnSelectedLevel() {
    LevelSelectionElement* selected = _currentlySelectedMissionSelectionElement.Get();
    engine::RectTransform* map = _mapScroll.Get();
    if (!selected || !map) {
        return;
    }
    // Each level further up lowers the route by one cell: with a height of 200, index 0 gives 400
    // and index 3 gives -200.
    map->SetAnchoredPosition(
        {0.f, FocusBaseY - _levelSelectionElementHeight * static_cast<float>(selected->LevelId())});
}

void LevelsMenuElement::SelectMission(LevelSelectionElement& element) {
    // Runs first because it also records the new selection, so a listener of ALevelSelected that
    // focuses the route gets this button.
    PlaySelectionTween(element);
    const LevelConfiguration& levels = GameConfiguration::Instance()->LevelConfiguration();
    // The player data receives the level id that the configuration gives for this position, while
    // the event below carries the position itself.
    PlayerDataController::Instance()->SetSelectedLevelToPlay(
        levels.GetLevelIdFromLevelOrder(element.LevelId()));
    ALevelSelected.Raise(element.LevelId());
}

void LevelsMenuElement::PlaySelectionTween(LevelSelectionElement& element) {
    // The previous button may have been caught mid-pulse, so its scale is put back to normal.
    if (LevelSelectionElement* previous = _currentlySelectedMissionSelectionElement.Get()) {
        if (engine::Button* button = previous->SelfButton()) {
            button->transform().SetLocalScale(glm::vec3(1.f));
        }
    }
    _currentlySelectedMissionSelectionElement = element;
    _selectionTween.Kill(false);
    engine::Button* button = element.SelfButton();
    if (!button) {
        return;
    }
    // Selecting the same button again must also start from scale 1, or the new pulse would swing
    // between a half-grown size and SelectedScale.
    button->transform().SetLocalScale(glm::vec3(1.f));
    _selectionTween = engine::Tween::Scale(button->transform(), SelectedScale, SelectionPulseTime)
                          .SetLoops(-1, engine::LoopType::Yoyo);
}

void LevelsMenuElement::OnDestroy() {
    // The pulse loops without end, so it has to be stopped before its button goes away.
    _selectionTween.Kill(false);
}

} // namespace clawline::game
