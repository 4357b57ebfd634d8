// The window's input and pause rules, fed with SDL events on the offscreen driver.
#include "engine/platform/Window.hpp"
#include "engine/platform/WindowFrameClock.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace clawline::engine {
namespace {

constexpr glm::ivec2 Size{200, 400};

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        WindowSettings settings;
        settings.size = Size;
        settings.offscreen = true;
        window = Window::Open(settings);
        if (!window) {
            GTEST_SKIP() << "SDL's offscreen video driver could not open a GL 3.3 context here (no EGL?)";
        }
        // This first pump gives input the screen size, which the mouse test reads before running
        // any frame, and takes the window's opening events out of the queue.
        window->PumpEvents(input);
    }
    // x and y are in window units from the top left, as SDL reports them.
    static void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    // x and y run from 0 to 1 across the window, with y growing downwards.
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }
    // key is what the keyboard layout produces and scancode the key's place; they are given apart
    // because layouts differ.
    static void PushKey(SDL_Keycode key, SDL_Scancode scancode, bool repeat = false) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scancode;
        event.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&event);
    }
    static void PushWindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    }
    // PumpEvents passes the queued SDL events to input and BeginFrame turns them into the state of
    // the new frame, so events must be pushed before this call.
    void Frame() {
        window->PumpEvents(input);
        input.BeginFrame();
    }

    std::unique_ptr<Window> window;
    Input input;
};

TEST_F(WindowTest, TheMouseIsPointerZeroInScreenPixelsFromTheBottomLeft) {
    EXPECT_EQ(input.ScreenSize(), window->DrawableSize());
    PushMouse(SDL_MOUSEBUTTONDOWN, 50, 100);
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID); // SDL's copy of a finger: not a second press
    Frame();
    ASSERT_EQ(input.Pointers().size(), 1u);
    const Pointer& pointer = input.Pointers()[0];
    EXPECT_EQ(pointer.id, 0);
    EXPECT_TRUE(pointer.wentDown);
    // The drawable can have more pixels than the window has units, as on high-density screens, so
    // positions are scaled. y is also turned over: 400 - 100 = 300 from the bottom.
    const glm::vec2 scale = glm::vec2(window->DrawableSize()) / glm::vec2(Size);
    EXPECT_EQ(pointer.position, glm::vec2(50.f, 300.f) * scale);
    PushMouse(SDL_MOUSEBUTTONUP, 50, 100);
    Frame();
    EXPECT_TRUE(input.Pointers()[0].wentUp);
}

TEST_F(WindowTest, TwoFingersArePointersZeroAndOneAndAThirdIsIgnored) {
    PushFinger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 22, 0.75f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 33, 0.5f, 0.5f);
    Frame();
    ASSERT_EQ(input.Pointers().size(), 2u);
    const glm::vec2 drawable = window->DrawableSize();
    EXPECT_EQ(input.Find(0)->position, glm::vec2(0.25f, 0.5f) * drawable);
    // Here y becomes 1 - 0.25 = 0.75 from the bottom. Finger 33 gets no pointer, as both places
    // are taken.
    EXPECT_EQ(input.Find(1)->position, glm::vec2(0.75f, 0.75f) * drawable);
    // The first finger lifts; a new finger takes its free place as pointer 0.
    PushFinger(SDL_FINGERUP, 11, 0.25f, 0.5f);
    // The lifted pointer is still listed for this frame with wentUp set, so the new finger is sent
    // a frame later.
    Frame();
    EXPECT_TRUE(input.Find(0)->wentUp);
    PushFinger(SDL_FINGERDOWN, 44, 0.1f, 0.1f);
    Frame();
    ASSERT_NE(input.Find(0), nullptr);
    EXPECT_TRUE(input.Find(0)->wentDown);
    EXPECT_TRUE(input.Find(1)->held);
}

TEST_F(WindowTest, EveryFingerIsCountedForTheDebugPanelsThreeFingerTap) {
    PushFinger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 22, 0.75f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 33, 0.5f, 0.5f);
    // Finger 33 lands and lifts between two pumps. The frame still counts three, so a very short
    // tap is not missed, and the next one drops to two.
    PushFinger(SDL_FINGERUP, 33, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(input.FingersTouching(), 3);
    Frame();
    EXPECT_EQ(input.FingersTouching(), 2);
    PushFinger(SDL_FINGERUP, 11, 0.25f, 0.5f);
    PushFinger(SDL_FINGERUP, 22, 0.75f, 0.25f);
    Frame();
    // A frame still counts fingers that lifted in it, so zero is read one frame later.
    Frame();
    EXPECT_EQ(input.FingersTouching(), 0);
}

TEST_F(WindowTest, F1AndTheKeyLeftOfOneAreTheDebugPanelsKeysWithoutAutoRepeat) {
    // Each row is one key press and what the two panel keys must report for it. The back-quote key
    // goes by its place, not by the character it types, and an auto-repeated F1 counts as no
    // press.
    const struct {
        SDL_Keycode key;
        SDL_Scancode scancode;
        bool repeat;
        bool f1;
        bool backquote;
    } cases[] = {
        {SDLK_F1, SDL_SCANCODE_F1, false, true, false},
        {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, false, false, true},
        {SDLK_CARET, SDL_SCANCODE_GRAVE, false, false, true}, // a German keyboard's key left of 1
        {SDLK_F1, SDL_SCANCODE_F1, true, false, false},
        {SDLK_F2, SDL_SCANCODE_F2, false, false, false},
    };
    for (const auto& c : cases) {
        PushKey(c.key, c.scancode, c.repeat);
        // The new frame also ends the previous row's press, as the rows share one window and
        // input.
        Frame();
        EXPECT_EQ(input.KeyWentDown(Key::F1), c.f1) << SDL_GetKeyName(c.key);
        EXPECT_EQ(input.KeyWentDown(Key::Backquote), c.backquote) << SDL_GetKeyName(c.key);
    }
}

TEST_F(WindowTest, TheGameIsPutAsideWhileMinimisedOrUnfocusedUntilBoth) {
    EXPECT_FALSE(window->PutAside());
    // The steps build on each other. Focus comes back at the third step, but the window is still
    // minimised, so only RESTORED ends the pause; HIDDEN then starts it again until SHOWN.
    const struct {
        Uint8 event;
        bool putAside;
    } steps[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true},   {SDL_WINDOWEVENT_MINIMIZED, true},
                 {SDL_WINDOWEVENT_FOCUS_GAINED, true}, {SDL_WINDOWEVENT_RESTORED, false},
                 {SDL_WINDOWEVENT_HIDDEN, true},       {SDL_WINDOWEVENT_SHOWN, false}};
    for (const auto& step : steps) {
        PushWindowEvent(step.event);
        Frame();
        EXPECT_EQ(window->PutAside(), step.putAside) << static_cast<int>(step.event);
    }
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    Frame();
    EXPECT_TRUE(window->CloseRequested());
}

TEST(WindowFrameClockTest, FramesKeepTheirRhythmAndALateFrameIsFollowedAtOnce) {
    const double period = 1.0 / 60.0;
    const struct {
        double previousSlot;
        double now;
        double next;
    } cases[] = {
        {1.0, 1.005, 1.0 + period},                    // early: wait for the next slot
        {1.0, 1.0 + period, 1.0 + period},             // on time: the next frame starts now
        {1.0, 1.0 + 1.5 * period, 1.0 + 1.5 * period}, // a little late: at once, the rhythm goes on from it
        {1.0, 1.5, 1.5},                               // stalled: at once, never idling another period
    };
    for (const auto& frame : cases) {
        EXPECT_DOUBLE_EQ(WindowFrameClock::NextSlot(frame.previousSlot, frame.now, period), frame.next);
    }
}

} // namespace
} // namespace clawline::engine
