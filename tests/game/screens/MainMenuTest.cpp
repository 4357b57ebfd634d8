// The main menu as a player meets it: the route shows how far they have come, the furthest level reached is
// selected, pulsing and in focus, any button can be selected, and the play button plays the selection only
// when that level has been reached.
#include "MainMenuRun.hpp"

#include "game/gamecycle/CustomSceneManager.hpp"
#include "game/screens/RouteDragScroller.hpp"
#include "game/screens/SpriteLooks.hpp"
#include "game/ui/ScreenParameters.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace clawline::game {
namespace {

using testing::MainMenuRun;

// Each test boots its own headless game through MainMenuRun, sets the progress, opens the menu and
// then reads back sprites, scales, scroll position and the stored level. Progress has to be set
// between Boot and OpenMenu, because opening is what selects and focuses the furthest level
// reached. Taps and drags enter as reported touches and take effect only as frames are ticked. The
// inter-scene overlay merely records its parameters, so a test that wants the scene to change runs
// the load command itself.
constexpr const char* Playable = "LevelButtonDone";
constexpr const char* Locked = "LevelButtonLocked";
constexpr const char* PathTaken = "RouteDone";
constexpr const char* PathAhead = "RouteLocked";

float ScaleOf(LevelSelectionElement& element) {
    return element.SelfButton()->transform().LocalScale().x;
}

bool PlayEnabled(MainMenuRun& run) {
    return run.Menu().PlayButton()->IsInteractable();
}

// The map moves under a fixed window, so its y falls as later levels come into focus: 400 for the
// first level, one cell height less for each level after it.
glm::vec2 RoutePosition(MainMenuRun& run) {
    return run.Route().MapScroll()->AnchoredPosition();
}

void ExpectAt(glm::vec2 seen, glm::vec2 expected) {
    EXPECT_NEAR(seen.x, expected.x, 0.01f);
    EXPECT_NEAR(seen.y, expected.y, 0.01f);
}

// Every button's background and path as the progress stands, checked against the furthest level reached.
void ExpectRouteShows(MainMenuRun& run, int maxReached) {
    const int count = run.LevelCount();
    for (int i = 0; i < count; ++i) {
        LevelSelectionElement& button = run.Button(i);
        SCOPED_TRACE("button " + std::to_string(i + 1));
        EXPECT_EQ(button.LevelNumberText()->GetText(), std::to_string(i + 1));
        // The furthest level reached counts as playable although it is not won yet. With
        // maxReached 3, buttons 1 to 4 are playable and button 5 is the first locked one.
        EXPECT_EQ(button.BackgroundImage()->Sprite(), i <= maxReached ? Playable : Locked);
        const LevelButtonRoute& route = *button.Route();
        EXPECT_EQ(route.gameObject().ActiveSelf(), i < count - 1) << "only the last button has no path";
        for (const auto& dot : route.DotImages()) {
            // A path belongs to the button it starts from, so the comparison is strict: with
            // maxReached 3, the paths of buttons 1 to 3 are taken and that of button 4 still lies
            // ahead. The last button's hidden path keeps the look of one ahead, even when every
            // level is won.
            EXPECT_EQ(dot->Sprite(), i < maxReached ? PathTaken : PathAhead);
        }
    }
}

TEST(MainMenu, ANewPlayerSeesTheFirstLevelSelectedPulsingAndInFocusWithEverythingElseLocked) {
    MainMenuRun run;
    run.Boot();
    run.OpenMenu();

    ASSERT_EQ(run.LevelCount(), static_cast<int>(run.Levels().AllLevels().size()));
    ExpectRouteShows(run, 0);
    EXPECT_EQ(run.Route().SelectedElement(), &run.Button(0));
    EXPECT_TRUE(PlayEnabled(run));
    ExpectAt(RoutePosition(run), {0.f, 400.f});
    EXPECT_EQ(run.Player().GetSelectedLevelToPlay(), run.Levels().GetLevelIdFromLevelOrder(0));

    // The sprites take the game's looks: a round orange button, a round pale locked one.
    const engine::Image& first = *run.Button(0).BackgroundImage();
    EXPECT_EQ(first.Shape(), engine::ImageShape::Circle);
    EXPECT_EQ(first.Color(), FindSpriteLook(Playable)->colour);
    EXPECT_EQ(run.Button(1).BackgroundImage()->Color(), FindSpriteLook(Locked)->colour);

    // The pulse: up to 1.2 in half a second, back down in the next half, again and again.
    float largest = 0.f;
    // Starts above any scale the pulse reaches, so that the first frame replaces it; largest
    // starts below for the same reason.
    float smallest = 2.f;
    // Sixty frames of 1/60 s make one full pulse, so both the peak and the rest size come by,
    // whatever phase the pulse is in when the loop starts.
    for (int frame = 0; frame < 60; ++frame) {
        run.Tick();
        largest = std::max(largest, ScaleOf(run.Button(0)));
        smallest = std::min(smallest, ScaleOf(run.Button(0)));
    }
    EXPECT_NEAR(largest, 1.2f, 0.01f);
    // Looser than the check on the peak, since the sampled frames need not fall exactly on the
    // turning point at scale 1.
    EXPECT_LT(smallest, 1.02f);
    EXPECT_FLOAT_EQ(ScaleOf(run.Button(1)), 1.f);
    ExpectAt(RoutePosition(run), {0.f, 400.f}); // the scroll view keeps the focus where it is
}

TEST(MainMenu, TheRouteShowsProgressAndFocusesTheFurthestLevelReached) {
    struct Case {
        const char* name;
        // Three won levels have orders 0 to 2, which makes order 3 the furthest reached. With
        // every level won there is no next one, so the furthest stays at count - 1.
        int completed;  // levels of orders 0 .. completed - 1 are won; -1: all of them
        int maxReached; // -1: the last level
    };
    const Case cases[] = {
        {"nothing won yet", 0, 0},
        {"the first three won", 3, 3},
        {"every level won", -1, -1},
    };
    // Empty in the first case, where value_or compares the height with itself and passes; each
    // later case is compared with the one before it.
    std::optional<float> focusHeight;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so that levels won in one do not count in the next.
        MainMenuRun run;
        run.Boot();
        const int count = static_cast<int>(run.Levels().AllLevels().size());
        const int maxReached = c.maxReached < 0 ? count - 1 : c.maxReached;
        run.CompleteLevels(c.completed < 0 ? count : c.completed);
        run.OpenMenu();

        ExpectRouteShows(run, maxReached);
        LevelSelectionElement& selected = run.Button(maxReached);
        EXPECT_EQ(run.Route().SelectedElement(), &selected);
        EXPECT_TRUE(PlayEnabled(run));
        EXPECT_EQ(run.Player().GetSelectedLevelToPlay(), run.Levels().GetLevelIdFromLevelOrder(maxReached));
        const float height = run.Route().LevelSelectionElementHeight();
        ExpectAt(RoutePosition(run), {0.f, 400.f - height * static_cast<float>(maxReached)});
        // Two more frames give the scroll view a chance to pull the map away from the focus; it
        // must not.
        run.Tick(2);
        ExpectAt(RoutePosition(run), {0.f, 400.f - height * static_cast<float>(maxReached)});

        // One cell height per level: whichever level is in focus, it stands at the same place on screen.
        const float y = MainMenuRun::CentreOf(*selected.SelfButton()).y;
        EXPECT_NEAR(y, focusHeight.value_or(y), 0.5f);
        focusHeight = y;
        const glm::vec2 view =
            run.Route().gameObject().GetComponent<engine::RectTransform>()->WorldRect().position;
        EXPECT_GT(y, view.y) << "the level in focus is inside the route's window";
    }
}

TEST(MainMenu, ALockedLevelCanBeSelectedButNotPlayedAndReopeningSelectsTheFurthestAgain) {
    MainMenuRun run;
    run.Boot();
    // One level won puts the focus on button index 1, which leaves index 0 as a level already won
    // and index 3 as a locked one to tap.
    run.CompleteLevels(1);
    run.OpenMenu();
    ASSERT_EQ(run.Route().SelectedElement(), &run.Button(1));

    run.Tap(MainMenuRun::CentreOf(*run.Button(3).SelfButton()));
    EXPECT_EQ(run.Route().SelectedElement(), &run.Button(3));
    EXPECT_FLOAT_EQ(ScaleOf(run.Button(1)), 1.f) << "the pulse has left the button selected before";
    // Fifteen frames are a quarter of a second, about halfway up the pulse's rise, where the scale
    // is clearly above 1.
    run.Tick(15);
    EXPECT_GT(ScaleOf(run.Button(3)), 1.05f);
    EXPECT_FALSE(PlayEnabled(run));
    EXPECT_EQ(run.Player().GetSelectedLevelToPlay(), run.Levels().GetLevelIdFromLevelOrder(3))
        << "a locked level is stored as the level to play too";

    run.Tap(MainMenuRun::CentreOf(*run.Menu().PlayButton()));
    EXPECT_TRUE(run.InterSceneOverlay().openings.empty()) << "a locked level is not played";

    run.Tap(MainMenuRun::CentreOf(*run.Button(0).SelfButton()));
    EXPECT_EQ(run.Route().SelectedElement(), &run.Button(0));
    EXPECT_TRUE(PlayEnabled(run)) << "a level already won can be played again";

    // The locked level is selected again just before closing, so that a menu which kept its old
    // selection would fail the checks after reopening.
    run.Tap(MainMenuRun::CentreOf(*run.Button(3).SelfButton()));
    run.CloseMenu();
    run.OpenMenu();
    EXPECT_EQ(run.Route().SelectedElement(), &run.Button(1));
    EXPECT_TRUE(PlayEnabled(run));
    EXPECT_EQ(run.Player().GetSelectedLevelToPlay(), run.Levels().GetLevelIdFromLevelOrder(1));
}

TEST(MainMenu, ThePlayButtonLoadsTheGameplaySceneBehindTheInterSceneOverlay) {
    MainMenuRun run;
    run.Boot();
    run.OpenMenu();
    run.Tap(MainMenuRun::CentreOf(*run.Menu().PlayButton()));

    ASSERT_EQ(run.InterSceneOverlay().openings.size(), 1u);
    auto* parameters = dynamic_cast<InterSceneOverlayParameters*>(run.InterSceneOverlay().openings[0].get());
    ASSERT_NE(parameters, nullptr);
    EXPECT_TRUE(parameters->DoOnOverlayClosed) << "the level starts once the overlay has gone";
    // The recording overlay does not run the command it is given, so the scene stays as it is
    // until the test calls SceneLoadCommand.
    EXPECT_EQ(CustomSceneManager::CurrentSceneName(), "MainMenu");
    parameters->SceneLoadCommand();
    // The wait ends after 120 frames, two seconds of game time, so a load that never finishes
    // fails the check below instead of hanging the test.
    for (int frame = 0; frame < 120 && CustomSceneManager::CurrentSceneName() != "Gameplay"; ++frame) {
        run.Tick();
    }
    EXPECT_EQ(CustomSceneManager::CurrentSceneName(), "Gameplay");
}

TEST(MainMenu, DraggingTheRouteScrollsItWithoutSelectingTheButtonUnderTheFinger) {
    MainMenuRun run;
    run.Boot();
    run.OpenMenu();
    const glm::vec2 start = MainMenuRun::CentreOf(*run.Button(2).SelfButton());
    const float before = RoutePosition(run).y;

    glm::vec2 finger = start;
    run.engine.GetInput().Report(1, finger, true);
    run.Tick();
    // Ten steps of 30 move the finger 300 pixels down, one report per frame, with the touch held
    // throughout. On the reference screen these are canvas units too.
    for (int step = 0; step < 10; ++step) {
        finger.y -= 30.f;
        run.engine.GetInput().Report(1, finger, true);
        run.Tick();
    }
    run.engine.GetInput().Report(1, finger, false);
    run.Tick(2);

    // Asks for 250 of the 300 units, which leaves room for travel spent before the route starts to
    // follow; the tolerance of 35 under the finger does the same.
    EXPECT_LT(RoutePosition(run).y, before - 250.f) << "the route follows the finger down";
    EXPECT_EQ(run.Route().SelectedElement(), &run.Button(0)) << "a drag is not a click";
    EXPECT_NEAR(MainMenuRun::CentreOf(*run.Button(2).SelfButton()).y, finger.y, 35.f)
        << "the button stayed under the finger";

    // The button's centre is worked out again, because the drag has moved it away from start.
    run.Tap(MainMenuRun::CentreOf(*run.Button(2).SelfButton()));
    EXPECT_EQ(run.Route().SelectedElement(), &run.Button(2)) << "after the drag, a tap selects again";
}

TEST(MainMenu, ReturningToTheMainMenuSceneOpensTheMenuOnceTheSceneHasLoaded) {
    MainMenuRun run;
    // Starting in the gameplay scene leaves no panel open, so the panel found later can only come
    // from the scene change.
    run.Boot("Gameplay");
    ASSERT_EQ(TarqUIManager::Instance()->CurrentPanel(), nullptr);
    int changed = 0;
    // The counter separates two moments of one change: the menu scene becoming current, when it is
    // still 0, and the change being complete, when it is 1.
    const engine::Subscription onChanged = CustomSceneManager::SceneChanged().Subscribe([&] { ++changed; });

    CustomSceneManager::LoadMainMenuScene();
    for (int frame = 0; frame < 120 && CustomSceneManager::CurrentSceneName() != "MainMenu"; ++frame) {
        EXPECT_EQ(TarqUIManager::Instance()->CurrentPanel(), nullptr) << "not before the menu scene is there";
        run.Tick();
    }
    ASSERT_EQ(CustomSceneManager::CurrentSceneName(), "MainMenu");
    EXPECT_EQ(TarqUIManager::Instance()->CurrentPanel(), &run.Menu());
    // Both scenes are loaded at this point; the gameplay scene is gone only by the time
    // SceneChanged has been raised.
    EXPECT_NE(run.engine.Scenes().GetSceneByName("Gameplay"), nullptr)
        << "it opens before the old scene goes";
    EXPECT_EQ(changed, 0);

    for (int frame = 0; frame < 120 && changed == 0; ++frame) {
        run.Tick();
    }
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(run.engine.Scenes().GetSceneByName("Gameplay"), nullptr);
    EXPECT_EQ(run.Route().SelectedElement(), &run.Button(0));
}

} // namespace
} // namespace clawline::game
