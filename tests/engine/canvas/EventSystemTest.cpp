/*
 * Drives the event system with reported pointers and checks which button events come out and which
 * pointers count as over the UI. The fixture adds the event system to the headless engine and
 * builds buttons whose handlers write to a shared journal. A test reports pointer states to the
 * input, ticks the engine so that they are handled, then compares the journal or queries the event
 * system by pointer id. Reports must be followed by a tick before their effect is checked.
 */
#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/canvas/CanvasFixture.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Text.hpp"

#include <functional>
#include <string>
#include <vector>

namespace clawline::engine {
namespace {

class UiClicks : public CanvasFixture {
protected:
    // The engine takes over the module through the unique_ptr; the fixture keeps a reference to it
    // for queries.
    UiClicks() : events(engine.AddModule(std::make_unique<EventSystem>())) {}

    // A button with an image, whose events go to the journal under its name.
    Button& MakeButton(const std::string& name, RectTransform& parent, glm::vec2 offset) {
        // The image gives pointers something to hit. At 200 x 100, buttons placed 300 apart
        // vertically do not overlap.
        RectTransform& rect = Panel(name, parent, offset, {200, 100});
        Button& button = rect.gameObject().AddComponent<Button>();
        // The name is captured by value because the handler outlives this call, while the journal
        // is reached through this.
        subscriptions.push_back(button.PointerDown.Subscribe(
            [this, name](const Pointer&) { journal.push_back(name + ".down"); }));
        subscriptions.push_back(
            button.PointerUp.Subscribe([this, name](const Pointer&) { journal.push_back(name + ".up"); }));
        subscriptions.push_back(
            button.Clicked.Subscribe([this, name] { journal.push_back(name + ".click"); }));
        return button;
    }
    // Presses at one point in one frame and lifts at another in the next.
    void Tap(glm::vec2 down, glm::vec2 up, const std::function<void()>& whileHeld = {}) {
        // The tick between press and lift puts them in different frames and leaves a moment where
        // the button is held, which is when whileHeld runs. The pointer jumps from one point to
        // the other with no move reported in between.
        engine.GetInput().Report(1, down, true);
        Tick();
        // An empty function tests false; calling it would throw std::bad_function_call.
        if (whileHeld) {
            whileHeld();
        }
        engine.GetInput().Report(1, up, false);
        Tick();
        Tick();
    }

    EventSystem& events;
    std::vector<std::string> journal;
    // Declared after the journal, so it is destroyed first, while the journal the handlers write
    // to still exists.
    std::vector<Subscription> subscriptions;
};

TEST_F(UiClicks, AClickNeedsTheDownAndTheUpOnTheSameInteractableButton) {
    const glm::vec2 onA = ScreenCenter;
    const glm::vec2 onB = ScreenCenter + glm::vec2(0, 300);
    const glm::vec2 onLabel = ScreenCenter + glm::vec2(80, 0);
    const glm::vec2 nowhere = ScreenCenter + glm::vec2(0, -600);
    using Names = std::vector<std::string>;
    // setUp changes the tree before the press, whileHeld changes the button between press and
    // lift, and journal is the exact sequence expected. A locked or covered button gets no events
    // at all, but one locked while held still gets its up, without a click.
    struct Case {
        const char* name;
        glm::vec2 down, up;
        std::function<void(Button& a, CanvasGroup& group, RectTransform& cover)> setUp;
        std::function<void(Button& a)> whileHeld;
        Names journal;
    };
    const auto none = [](Button&, CanvasGroup&, RectTransform&) {};
    const Case cases[] = {
        {"down and up on A", onA, onA, none, {}, {"A.down", "A.up", "A.click"}},
        {"on A's label", onLabel, onLabel, none, {}, {"A.down", "A.up", "A.click"}},
        {"slid off A onto B", onA, onB, none, {}, {"A.down", "A.up"}},
        {"slid off A into nothing", onA, nowhere, none, {}, {"A.down", "A.up"}},
        {"slid from nothing onto A", nowhere, onA, none, {}, {}},
        {"A locked",
         onA,
         onA,
         [](Button& a, CanvasGroup&, RectTransform&) { a.SetInteractable(false); },
         {},
         {}},
        {"A's group locked",
         onA,
         onA,
         [](Button&, CanvasGroup& group, RectTransform&) { group.SetInteractable(false); },
         {},
         {}},
        {"a panel over A",
         onA,
         onA,
         [](Button&, CanvasGroup&, RectTransform& cover) { cover.gameObject().SetActive(true); },
         {},
         {}},
        {"A locked while held",
         onA,
         onA,
         none,
         [](Button& a) { a.SetInteractable(false); },
         {"A.down", "A.up"}},
        {"A destroyed while held",
         onA,
         onA,
         none,
         [](Button& a) { GameObject::Destroy(a.gameObject()); },
         {"A.down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = MakeCanvas("canvas");
        RectTransform& screen = Box("screen", Root(canvas), {0, 0}, {1000, 2000});
        CanvasGroup& group = screen.gameObject().AddComponent<CanvasGroup>();
        Button& a = MakeButton("A", screen, {0, 0});
        RectTransform& label = RectTransform::Create("label", a.gameObject().GetComponent<RectTransform>());
        label.SetSizeDelta({150, 80});
        label.gameObject().AddComponent<Text>().SetText("Play");
        MakeButton("B", screen, {0, 300});
        // Created after the screen box and under the same root, so once active it lies in front of
        // the buttons and takes the press. It starts hidden, and the one case that needs it turns
        // it on in setUp.
        RectTransform& cover = Panel("cover", Root(canvas), {0, 0}, {1000, 2000});
        cover.gameObject().SetActive(false);
        c.setUp(a, group, cover);
        journal.clear();

        Ref<Button> held = a;
        // This lambda is never empty itself, so the case's own whileHeld has to be tested before
        // it is called.
        Tap(c.down, c.up, [&] {
            if (c.whileHeld) {
                c.whileHeld(*held);
            }
        });
        EXPECT_EQ(journal, c.journal);
        // The lift must release the pointer's button in each case, also when that button was
        // locked or destroyed during the press.
        EXPECT_EQ(events.PressedButton(1), nullptr);
        // The next case builds its buttons at the same points, so a leftover canvas could catch
        // its presses.
        GameObject::Destroy(canvas.gameObject());
        Tick();
    }
}

TEST_F(UiClicks, TwoFingersPressTwoButtonsOnTheirOwn) {
    Canvas& canvas = MakeCanvas("canvas");
    Button& a = MakeButton("A", Root(canvas), {0, 0});
    MakeButton("B", Root(canvas), {0, 300});
    Input& input = engine.GetInput();
    input.Report(1, ScreenCenter, true);
    input.Report(2, ScreenCenter + glm::vec2(0, 300), true);
    Tick();
    EXPECT_EQ(events.PressedButton(1), &a);
    input.Report(2, ScreenCenter + glm::vec2(0, 300), false);
    Tick();
    // Finger 1 lifts over B, which it never pressed: A gets its up without a click and B gets
    // nothing more. B's single click came from finger 2, which went down and up on it.
    input.Report(1, ScreenCenter + glm::vec2(0, 300), false);
    Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.down", "B.down", "B.up", "B.click", "A.up"}));
}

TEST_F(UiClicks, APointerIsOverUiOnlyWhereAGraphicCatchesIt) {
    Canvas& canvas = MakeCanvas("canvas");
    Panel("panel", Root(canvas), {0, 0}, {200, 200});
    Panel("see-through", Root(canvas), {0, 500}, {200, 200})
        .gameObject()
        .GetComponent<Image>()
        ->SetRaycastTarget(false);
    Input& input = engine.GetInput();
    input.Report(1, ScreenCenter, true);
    input.Report(2, ScreenCenter + glm::vec2(0, 500), true);
    input.Report(3, ScreenCenter + glm::vec2(0, -500), true);
    Tick();
    // Pointer 1 is on the panel, pointer 2 on an image that is no raycast target, and pointer 3
    // over empty canvas.
    EXPECT_TRUE(events.IsPointerOverUi(1));
    EXPECT_FALSE(events.IsPointerOverUi(2));
    EXPECT_FALSE(events.IsPointerOverUi(3));
    EXPECT_FALSE(events.IsPointerOverUi(4)) << "no such pointer";
}

} // namespace
} // namespace clawline::engine
