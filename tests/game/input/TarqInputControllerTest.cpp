/*
 * Feeds made-up pointers to the touch input and checks the touch, tap, swipe and pinch events that
 * come out. The fixture subscribes to those events and stores what they carry, touches and taps as
 * lines of text in the order they arrive. Press, Drag and Lift each report a pointer state and
 * then run a frame, so a test reads as a sequence of frames. Holding times are counted in frames
 * of 1/60 s, which keeps the results independent of the real clock.
 */
#include "game/input/TarqInputController.hpp"

#include "engine/canvas/CanvasFixture.hpp"
#include "engine/canvas/EventSystem.hpp"

#include <string>
#include <vector>

namespace clawline::game {
namespace {

using engine::Subscription;

// A 1000 x 2000 screen with a UI panel over its top half; the touch input reads the screen through a camera
// and every event it raises is written into a journal.
class TouchInput : public engine::CanvasFixture {
protected:
    explicit TouchInput(bool multiTouch = false) {
        engine.AddModule(std::make_unique<engine::EventSystem>());
        engine::Canvas& canvas = MakeCanvas("ui");
        // The panel covers y from 1000 to 2000, so OnUi at y = 1600 lies on it and OnWorld at y =
        // 400 lies below it.
        Panel("topPanel", Root(canvas), {0.f, 500.f}, {1000.f, 1000.f});
        engine::GameObject& eye = engine::GameObject::Create("camera");
        engine::Camera& camera = eye.AddComponent<engine::Camera>();
        engine::GameObject::Create("input").AddComponent<TarqInputController>(camera, multiTouch);
        Listen();
    }

    // The handlers capture this and write into the fixture's vectors, so the subscriptions are
    // kept as members beside them.
    void Listen() {
        using Input = TarqInputController;
        subscriptions.push_back(Input::OnTouchStarted().Subscribe([this](glm::vec2 at, bool onUi) {
            journal.push_back("started" + UiNote(onUi));
            started.push_back(at);
        }));
        subscriptions.push_back(
            Input::OnTouchingCompleted().Subscribe([this](glm::vec2, bool onUi, bool wasTap) {
                // The tap note comes before the UI note, which gives texts such as "completed tap
                // onUI".
                journal.push_back(std::string("completed") + (wasTap ? " tap" : "") + UiNote(onUi));
            }));
        subscriptions.push_back(
            Input::Tapped().Subscribe([this](bool onUi) { journal.push_back("tap" + UiNote(onUi)); }));
        subscriptions.push_back(
            Input::Swiped().Subscribe([this](glm::vec2 swipe) { swipes.push_back(swipe); }));
        subscriptions.push_back(
            Input::Pinching().Subscribe([this](bool closer) { pinches.push_back(closer); }));
    }
    static std::string UiNote(bool onUi) { return onUi ? " onUI" : ""; }

    // Pointer 1 goes down at `at` in one frame of 1/60 s.
    void Press(glm::vec2 at, int id = 1) {
        // The state is reported first, so that the frame which follows sees it.
        engine.GetInput().Report(id, at, true);
        Tick();
    }
    // Moves a held pointer over one frame.
    void Drag(glm::vec2 to, int id = 1) {
        engine.GetInput().Report(id, to, true);
        Tick();
    }
    // Lifts the pointer `seconds` after it went down (whole steps of 1/60 s).
    void Lift(glm::vec2 at, float seconds = 1.f / 60.f, int id = 1) {
        // The frame that carries the release is the last of the steps, hence the 1 taken off: 0.15
        // s is 9 steps, 8 waiting and 1 releasing. At least one step is run, however short the
        // time.
        Tick(std::max(1, static_cast<int>(std::lround(seconds * 60.f))) - 1);
        engine.GetInput().Report(id, at, false);
        Tick();
    }

    static constexpr glm::vec2 OnWorld{500.f, 400.f};
    static constexpr glm::vec2 OnUi{500.f, 1600.f};

    std::vector<std::string> journal;
    std::vector<glm::vec2> started;
    std::vector<glm::vec2> swipes;
    std::vector<bool> pinches;
    // Declared last and so destroyed first, before the vectors the handlers write to.
    std::vector<Subscription> subscriptions;
};

TEST_F(TouchInput, APressIsATapOnlyWhenReleasedWithin150Milliseconds) {
    struct Case {
        float heldSeconds;
        std::vector<std::string> journal;
    };
    // In whole frames 0.14 s becomes 8 steps, about 0.133 s, and is a tap; 0.150 s becomes 9
    // steps, exactly the limit, and is not. A tap is reported before the completion of its touch.
    const Case cases[] = {
        {0.14f, {"started", "tap", "completed tap"}},
        {0.150f, {"started", "completed"}},
        {0.4f, {"started", "completed"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        Press(OnWorld);
        Lift(OnWorld, c.heldSeconds);
        EXPECT_EQ(journal, c.journal) << "held " << c.heldSeconds << " s";
    }
}

TEST_F(TouchInput, TheTapClockIgnoresTheGameTimeScale) {
    // With the scale at 0 a clock in game time would stand still, and the 0.2 s press would
    // wrongly count as a tap.
    engine::Time::SetTimeScale(0.f);
    Press(OnWorld);
    Lift(OnWorld, 0.2f);
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "completed"}));
}

// The pointer covers 0.4 of the width in two frames, about 0.033 s: distance does not cancel a
// tap, only time does.
TEST_F(TouchInput, AFastFlickIsStillATap) {
    Press(OnWorld);
    Drag(OnWorld + glm::vec2(300.f, 0.f));
    Lift(OnWorld + glm::vec2(400.f, 0.f));
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "tap", "completed tap"}));
}

TEST_F(TouchInput, TheStartAndTheTapKeepThePressOnUiAnswerWhileTheCompletionUsesTheReleasePoint) {
    struct Case {
        glm::vec2 down, up;
        std::vector<std::string> journal;
    };
    // The first two cases cross the panel's edge in opposite directions, so an event that used the
    // wrong point would show up in one of them.
    const Case cases[] = {
        {OnUi, OnWorld, {"started onUI", "tap onUI", "completed tap"}},
        {OnWorld, OnUi, {"started", "tap", "completed tap onUI"}},
        {OnWorld, OnWorld, {"started", "tap", "completed tap"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        Press(c.down);
        Lift(c.up);
        EXPECT_EQ(journal, c.journal);
    }
}

TEST_F(TouchInput, PositionsAreInTheCamerasViewport) {
    // 250 of 1000 across and 500 of 2000 up are both 0.25; different fractions would come out if
    // the axes shared one divisor.
    Press({250.f, 500.f});
    ASSERT_EQ(started.size(), 1u);
    EXPECT_FLOAT_EQ(started[0].x, 0.25f);
    EXPECT_FLOAT_EQ(started[0].y, 0.25f);
}

TEST_F(TouchInput, SwipesAreTheFrameDirectionTimesTheMeanOfTheRecentMovements) {
    Press({0.f, 0.f});
    EXPECT_TRUE(swipes.empty()) << "the first frame of a touch does not swipe";
    Drag({100.f, 0.f}); // 0.1 of the width
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_NEAR(swipes[0].x, 0.1f, 1e-6f);
    EXPECT_NEAR(swipes[0].y, 0.f, 1e-6f);
    Drag({100.f, 0.f});
    EXPECT_EQ(swipes.size(), 1u) << "a frame without movement does not swipe";
    Drag({100.f, 600.f}); // 0.3 of the height, straight up
    ASSERT_EQ(swipes.size(), 2u);
    EXPECT_NEAR(swipes[1].x, 0.f, 1e-6f);
    EXPECT_NEAR(swipes[1].y, 0.2f, 1e-6f) << "mean of 0.1 and 0.3; the rest frame added nothing";
}

TEST_F(TouchInput, TheSwipeMeanKeepsTheEightLatestMovementsAcrossTouches) {
    Press({0.f, 0.f});
    for (int i = 1; i <= 4; ++i) {
        Drag({100.f * static_cast<float>(i), 0.f}); // 0.1 per frame
    }
    // Lifting where the pointer already is adds no movement, and the press after it starts a new
    // touch without a swipe, so the swipes number 4 + 8 = 12.
    Lift({400.f, 0.f});
    Press({0.f, 0.f});
    float x = 0.f;
    for (int i = 1; i <= 8; ++i) {
        // The pointer ends at x = 1600 on a screen 1000 wide, so the expected values also need
        // movement beyond the edge to count in full.
        x += 200.f; // 0.2 per frame
        Drag({x, 0.f});
    }
    ASSERT_EQ(swipes.size(), 12u);
    // The window holds four movements of 0.1 and one of 0.2, a mean of 0.12. Six swipes later it
    // is full with one old and seven new, a mean of 0.1875.
    EXPECT_NEAR(swipes[4].x, (4 * 0.1f + 0.2f) / 5.f, 1e-5f) << "the earlier touch still counts";
    EXPECT_NEAR(swipes[10].x, (1 * 0.1f + 7 * 0.2f) / 8.f, 1e-5f);
    EXPECT_NEAR(swipes[11].x, 0.2f, 1e-5f) << "the eighth new movement pushed out the last old one";
}

// TEST_F builds its fixture without arguments, so watching two fingers takes a class of its own.
class TwoFingerInput : public TouchInput {
protected:
    TwoFingerInput() : TouchInput(true) {}
};

TEST_F(TwoFingerInput, PinchingTellsWhetherTheFingersMovedCloserAndIgnoresTinyChanges) {
    Press({300.f, 400.f}, 1);
    Press({700.f, 400.f}, 2);
    Drag({700.f, 400.f}, 2);
    // Drops whatever the frames of placing the two fingers raised, so that only the four drags
    // below are judged.
    pinches.clear();
    Drag({400.f, 400.f}, 1);  // 0.4 apart to 0.3
    Drag({900.f, 400.f}, 2);  // 0.3 to 0.5
    Drag({400.5f, 400.f}, 1); // a change of 0.0005
    Drag({400.5f, 400.f}, 1); // no change
    EXPECT_EQ(pinches, (std::vector<bool>{true, false}));
}

// Makes nearly the same moves as the pinch test, but with the fixture's default of one watched
// finger.
TEST_F(TouchInput, WithOneFingerWatchedASecondFingerNeverPinches) {
    Press({300.f, 400.f}, 1);
    Press({700.f, 400.f}, 2);
    Drag({400.f, 400.f}, 1);
    Drag({900.f, 400.f}, 2);
    EXPECT_TRUE(pinches.empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"started"})) << "the second finger starts no touch";
}

} // namespace
} // namespace clawline::game
