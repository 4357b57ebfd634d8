/*
 * Checks how a sequence lays tweens, intervals and callbacks out on one timeline, and how it then
 * plays, loops, nests and dies. A test builds a sequence, advances the headless engine in frames
 * of 1/60 s, and compares the values the tweens wrote, or the journal filled through Note and
 * Noted, with what the layout predicts. The placement rules are table-driven through Layout, whose
 * probes work out their own start times from the sequence's clock. Items have to be added before
 * the first tick, because a sequence that has begun to play accepts no more.
 */
#include "TweenFixture.hpp"

#include <gmock/gmock.h>

#include <map>

namespace clawline::engine {
namespace {

using testing::ElementsAre;
using Sequences = TweenFixture;

// Builds a sequence of probes and records where on the sequence's timeline each probe started.
struct Layout {
    // The sequence needs no explicit Play: it starts with the next tick after the case has filled
    // it.
    engine::Sequence sequence = Tweens::Sequence();
    std::map<char, float> starts;
    int completed = 0;
    float sink = 0.f;

    // The callbacks hold this, so the Layout must stay where it is and outlive its tweens. The
    // table test ensures that by running each sequence past its end before the Layout goes out of
    // scope.
    Tween Probe(char name, float duration) {
        auto probe = Tween::Value(0.f, 1.f, duration, [this](float v) { sink = v; })
                         .SetEase(Ease::Linear)
                         .OnComplete([this] { ++completed; });
        // Attached in a separate step because the lambda needs the finished handle to ask for the
        // probe's elapsed time.
        probe.OnUpdate([this, name, probe] {
            if (!starts.contains(name)) {
                // Subtracting the probe's own time removes the frame's overshoot: if the first
                // update comes at 1.0167 s and the probe has already run 0.0167 s, it started at
                // 1. The contains check keeps the first reading, so a looping probe cannot
                // overwrite it.
                starts[name] = sequence.Elapsed() - probe.Elapsed();
            }
        });
        return probe;
    }
};

// A results panel that pops its parts in one after another and then lets the player press on.
class ResultsPanel : public Component {
public:
    // Turns true when the button's tween, the last item, completes, so not while parts are still
    // popping in.
    bool interactable = false;
    // Kept so that a caller can ask for the length and whether the animation is still running.
    engine::Sequence togglingAnimationSequence;

    void Show(Transform& banner, Transform& backgroundImage, Transform& nextButton) {
        // The last item's callback writes to this component, so the link matters: destroying the
        // object kills the sequence before that callback could run on a dead panel.
        auto s = Tweens::Sequence().Link(gameObject());
        s.Append(Tween::ScaleX(banner, 1.f, 0.4f))
            .Append(Tween::ScaleY(backgroundImage, 1.f, 0.4f).SetEase(Ease::OutBack))
            .AppendInterval(0.25f)
            .Append(Tween::Scale(nextButton, 1.f, 0.3f).SetEase(Ease::OutBack).OnComplete([this] {
                interactable = true;
            }));
        togglingAnimationSequence = s.Play();
    }
};

TEST_F(Sequences, APanelPopsInPartByPart) {
    auto& panel = GameObject::Create("panel");
    auto& results = panel.AddComponent<ResultsPanel>();
    Transform* parts[3];
    for (Transform*& part : parts) {
        part = &GameObject::Create("part", &panel.GetTransform()).GetTransform();
        part->SetLocalScale(glm::vec3(0.f));
    }
    results.Show(*parts[0], *parts[1], *parts[2]);
    // The items follow each other without overlap: 0.4 + 0.4 + 0.25 + 0.3 = 1.35.
    EXPECT_FLOAT_EQ(results.togglingAnimationSequence.Duration(), 1.35f);
    // At 0.5 s the banner, done at 0.4 s, has x at exactly 1, while the background is 0.1 s into
    // its own 0.4 s. ScaleX and ScaleY leave the other axes at the 0 set above.
    Advance(0.5f);
    EXPECT_EQ(parts[0]->LocalScale(), glm::vec3(1.f, 0.f, 0.f));
    EXPECT_GT(parts[1]->LocalScale().y, 0.f);
    // 30 + 54 frames make 1.4 s, just past the end at 1.35 s.
    Advance(0.9f);
    EXPECT_EQ(parts[1]->LocalScale(), glm::vec3(0.f, 1.f, 0.f));
    EXPECT_EQ(parts[2]->LocalScale(), glm::vec3(1.f));
    EXPECT_TRUE(results.interactable);
    EXPECT_FALSE(results.togglingAnimationSequence.IsActive());
}

// Each case gives the expected start of every probe and the total length. Append goes to the
// latest end so far, Join to the start of the item added last, and Prepend pushes what is already
// there back by the length of the new item.
TEST_F(Sequences, ItemsAreLaidOutOnTheTimeline) {
    const struct {
        const char* what;
        std::function<void(Layout&)> build;
        std::map<char, float> starts;
        float duration;
    } cases[] = {
        {"append after append",
         [](Layout& l) { l.sequence.Append(l.Probe('a', 1.f)).Append(l.Probe('b', .5f)); },
         {{'a', 0.f}, {'b', 1.f}},
         1.5f},
        {"join the last added",
         [](Layout& l) { l.sequence.Append(l.Probe('a', 1.f)).Join(l.Probe('b', .5f)); },
         {{'a', 0.f}, {'b', 0.f}},
         1.f},
        {"join an interval",
         [](Layout& l) { l.sequence.Append(l.Probe('a', 1.f)).AppendInterval(.5f).Join(l.Probe('b', .2f)); },
         {{'a', 0.f}, {'b', 1.f}},
         1.5f},
        {"join a callback",
         [](Layout& l) {
             // The callback at 1 s is the last item added, so b starts there and not with a at 0;
             // it ends at 1.5.
             l.sequence.Append(l.Probe('a', .5f)).InsertCallback(1.f, [] {}).Join(l.Probe('b', .5f));
         },
         {{'a', 0.f}, {'b', 1.f}},
         1.5f},
        {"append after an insert",
         [](Layout& l) { l.sequence.Insert(.3f, l.Probe('a', 1.f)).Append(l.Probe('b', .5f)); },
         {{'a', .3f}, {'b', 1.3f}},
         1.8f},
        {"append after the latest end",
         [](Layout& l) {
             // c goes after a, which ends at 1, although b was added later and ends at 0.5.
             l.sequence.Insert(0.f, l.Probe('a', 1.f))
                 .Insert(.2f, l.Probe('b', .3f))
                 .Append(l.Probe('c', .1f));
         },
         {{'a', 0.f}, {'b', .2f}, {'c', 1.f}},
         1.1f},
        {"prepend",
         [](Layout& l) { l.sequence.Append(l.Probe('a', 1.f)).Prepend(l.Probe('b', .5f)); },
         {{'a', .5f}, {'b', 0.f}},
         1.5f},
        {"odd offsets",
         [](Layout& l) { l.sequence.Insert(.1f, l.Probe('a', .7f)).Insert(.3f, l.Probe('b', .1f)); },
         {{'a', .1f}, {'b', .3f}},
         .8f},
        {"prepend interval",
         [](Layout& l) { l.sequence.Append(l.Probe('a', 1.f)).PrependInterval(.25f); },
         {{'a', .25f}},
         1.25f},
        {"an item's delay is used up",
         [](Layout& l) { l.sequence.Append(l.Probe('a', 1.f).SetDelay(.2f)).Join(l.Probe('b', .5f)); },
         {{'a', .2f}, {'b', .2f}},
         1.2f},
        {"an item's loops count",
         [](Layout& l) { l.sequence.Append(l.Probe('a', .25f).SetLoops(2)).Append(l.Probe('b', .5f)); },
         {{'a', 0.f}, {'b', .5f}},
         1.f},
        {"the sequence's delay is an interval at its start",
         [](Layout& l) { l.sequence.Append(l.Probe('a', .5f)).SetDelay(.5f); },
         {{'a', .5f}},
         1.f},
    };
    for (const auto& c : cases) {
        Layout layout;
        c.build(layout);
        EXPECT_FLOAT_EQ(layout.sequence.Duration(), c.duration) << c.what;
        // The extra 0.1 s is six frames of slack, so rounding in the summed frame times cannot
        // leave the sequence unfinished.
        Advance(c.duration + 0.1f);
        // Has to come before the loop below, where operator[] would insert a missing name with
        // start 0 and hide that the probe never ran.
        EXPECT_EQ(layout.starts.size(), c.starts.size()) << c.what;
        EXPECT_EQ(layout.completed, static_cast<int>(c.starts.size())) << c.what;
        for (const auto& [name, start] : c.starts) {
            EXPECT_NEAR(layout.starts[name], start, 1e-4f) << c.what << " " << name;
        }
        EXPECT_FALSE(layout.sequence.IsActive()) << c.what;
    }
}

// All items except "half" sit at time 0, so their order in the journal comes from the order of the
// calls alone. One tick reaches 0.0167 s, well short of "half" at 0.5, which also keeps the
// sequence from finishing and adding more entries.
TEST_F(Sequences, ItemsStartingTogetherRunInTheOrderAdded) {
    auto s = Tweens::Sequence();
    s.AppendCallback(Note("first"))
        .Append(Noted(Tween::Value(0.f, 1.f, 0.f, [](float) {}), "zero"))
        .InsertCallback(0.f, Note("second"))
        .Join(Tween::Value(0.f, 1.f, 0.f, [](float) {}).OnStart(Note("joined")))
        .InsertCallback(0.5f, Note("half"));
    Tick();
    EXPECT_THAT(journal, ElementsAre("first", "zero.Start", "zero.Play", "zero.Update", "zero.Step",
                                     "zero.Complete", "second", "joined"));
}

TEST_F(Sequences, ACallbackFiresInTheUpdateWhereThePlayheadReachesIt) {
    auto s = Tweens::Sequence();
    std::vector<float> at;
    s.InsertCallback(0.f, [&] { at.push_back(s.Elapsed()); })
        .InsertCallback(0.5f, [&] { at.push_back(s.Elapsed()); })
        .AppendInterval(0.25f);
    Tick();
    ASSERT_EQ(at.size(), 1u); // the one at 0 on the first update
    Advance(0.6f);
    ASSERT_EQ(at.size(), 2u);
    // The callback sees the playhead where the frame left it, not the exact 0.5, hence a window
    // one frame wide.
    EXPECT_GE(at[1], 0.5f);
    EXPECT_LT(at[1], 0.5f + Frame);
}

TEST_F(Sequences, ATweenJumpedOverInOneFrameStillReachesItsEnd) {
    float a = 0.f;
    float b = 0.f;
    auto s = Tweens::Sequence();
    // Both ramps end by 0.1 s, so the single 0.3 s step passes them whole. The trailing interval
    // keeps the sequence alive, so that the journal is compared while it is still playing.
    s.Append(Ramp(a, 0.05f))
        .Append(Noted(Ramp(b, 0.05f), "b"))
        .AppendCallback(Note("callback"))
        .AppendInterval(1.f);
    Time::SetTimeScale(18.f); // one step of 0.3 s
    Tick();
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_THAT(journal, ElementsAre("b.Start", "b.Play", "b.Update", "b.Step", "b.Complete", "callback"));
}

TEST_F(Sequences, AnItemReadsItsStartWhenThePlayheadFirstReachesIt) {
    float x = 0.f;
    auto s = Tweens::Sequence();
    s.AppendInterval(0.5f).Append(
        Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.5f).SetRelative().SetEase(Ease::Linear));
    Tick(10);
    // Changed at 0.167 s, before the tween's turn at 0.5 s. The relative end is then 10 + 1 = 11;
    // a start read at creation would have given 1.
    x = 10.f;
    Advance(1.f);
    EXPECT_FLOAT_EQ(x, 11.f);
}

TEST_F(Sequences, LoopsRewindItemsAndRepeatTheSequencesCallbacks) {
    const struct {
        LoopType type;
        float end;
    } cases[] = {{LoopType::Restart, 1.f}, {LoopType::Yoyo, 0.f}};
    for (const auto& c : cases) {
        journal.clear();
        float value = 0.f;
        auto s = Noted(Tweens::Sequence(), "s");
        s.Append(Noted(Ramp(value, 0.5f), "item")).AppendCallback(Note("callback")).SetLoops(2, c.type);
        Tick(40); // into the second loop
        // 40 frames are 0.667 s, which is 0.167 s or one third into the second 0.5 s loop. Restart
        // is on its way up at 1/3, Yoyo on its way down at 2/3.
        EXPECT_NEAR(value, c.type == LoopType::Restart ? 1.f / 3.f : 2.f / 3.f, 1e-3f);
        Advance(1.f);
        EXPECT_FLOAT_EQ(value, c.end);
        EXPECT_EQ(Count("s.Step"), 2u);
        EXPECT_EQ(Count("s.Complete"), 1u);
        EXPECT_EQ(Count("item.Start"), 1u);
        EXPECT_EQ(Count("callback"), c.type == LoopType::Restart ? 2u : 1u); // callbacks fire going forward
    }
}

TEST_F(Sequences, ASequencesEaseRemapsItsTime) {
    float value = 0.f;
    Tweens::Sequence().Append(Ramp(value, 1.f)).SetEase(Ease::InQuad);
    // Half the time under InQuad puts the playhead at 0.5 * 0.5 = 0.25 s, and the linear ramp
    // shows that position directly.
    Tick(30);
    EXPECT_NEAR(value, 0.25f, 1e-3f);
}

TEST_F(Sequences, KillWithCompletionCompletesItemsButSkipsPlacedCallbacks) {
    float a = 0.f;
    float b = 0.f;
    auto s = Noted(Tweens::Sequence(), "s");
    s.Append(Noted(Ramp(a, 1.f), "a")).AppendCallback(Note("placed")).Append(Noted(Ramp(b, 1.f), "b"));
    Tick(30);
    // Drops a's entries from the first half second, so the counts below belong to Kill alone. b
    // had not been reached by then and still jumps to its end, without an OnStart.
    journal.clear();
    s.Kill(true);
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(Count("placed"), 0u);
    EXPECT_EQ(Count("a.Complete"), 1u);
    EXPECT_EQ(Count("b.Complete"), 1u);
    EXPECT_EQ(Count("b.Start"), 0u);
    EXPECT_EQ(Count("s.Complete"), 1u);
    EXPECT_EQ(Count("s.Kill"), 1u);
}

TEST_F(Sequences, KillWithoutCompletionStopsEverythingInIt) {
    float a = 0.f;
    auto s = Tweens::Sequence();
    auto item = Ramp(a, 1.f);
    s.Append(item);
    Tick(30);
    s.Kill();
    EXPECT_FALSE(item.IsActive());
    Tick(30);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
}

TEST_F(Sequences, AnEmptySequenceIsKilledAtOnce) {
    auto s = Tweens::Sequence();
    Tick();
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, ASequenceIsLockedOnceItPlays) {
    float a = 0.f;
    auto s = Tweens::Sequence().Append(Ramp(a, 1.f));
    Tick();
    // Offered after the first tick, so Append and AppendInterval leave the sequence's length at 1
    // s and the tween stays outside it.
    auto late = Ramp(a, 5.f);
    s.Append(late).AppendInterval(3.f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    EXPECT_TRUE(late.IsActive()); // it plays on its own instead
}

TEST_F(Sequences, DestroyingTheLinkedObjectKillsTheSequenceAndItsItems) {
    auto& panel = GameObject::Create("panel");
    float a = 0.f;
    auto s = Noted(Tweens::Sequence().Link(panel), "s");
    auto item = Noted(Ramp(a, 1.f), "item");
    s.Append(item).AppendCallback(Note("placed"));
    Tick();
    GameObject::Destroy(panel);
    Tick(); // the panel goes at the end of this frame
    journal.clear();
    // Runs well past the 1 s length, so a surviving item or the placed callback would have had
    // time to write into the journal.
    Advance(2.f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(item.IsActive());
}

TEST_F(Sequences, NestedSequencesPlayInsideTheirParent) {
    float a = 0.f;
    float b = 0.f;
    auto inner = Tweens::Sequence().Append(Ramp(a, 0.5f)).AppendCallback(Note("inner"));
    // One pass is 0.5 s of interval, 0.5 s of inner and 0.5 s of b, so two loops take 3 s.
    Tweens::Sequence().AppendInterval(0.5f).Append(inner).Append(Ramp(b, 0.5f)).SetLoops(2);
    // 0.75 s is halfway through inner, before b's turn at 1 s.
    Tick(45);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b, 0.f);
    // 1.75 s is 0.25 s into the second pass, inside the leading interval, so a is back at its
    // start value.
    Advance(1.f); // into the second loop: rewound
    EXPECT_FLOAT_EQ(a, 0.f);
    Advance(1.5f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(Count("inner"), 2u);
}

} // namespace
} // namespace clawline::engine
