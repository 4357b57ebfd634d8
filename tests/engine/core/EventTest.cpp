/*
 * Checks what an event does when its listeners change during a raise, and how a subscription and
 * its event behave when either one goes away first.
 */
#include "engine/core/Event.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace clawline::engine {

TEST(Event, RaisingWhileListenersComeAndGoIsDeterministic) {
    Event<int> event;
    std::vector<std::string> calls;
    std::optional<Subscription> late;
    // Declared ahead of the first listener because that listener's lambda captures it by
    // reference.
    Subscription second;
    Subscription first = event.Subscribe([&](int value) {
        calls.push_back("first " + std::to_string(value));
        second.Reset(); // removed while raised: not called later in this raise
        if (!late) {
            // A listener added during a raise waits for the next one, so it sees 2 but not 1.
            late = event.Subscribe([&](int v) { calls.push_back("late " + std::to_string(v)); });
        }
    });
    second = event.Subscribe([&](int value) { calls.push_back("second " + std::to_string(value)); });
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
}

TEST(Event, ASubscriptionThatGoesAwayUnsubscribesAndMayOutliveItsEvent) {
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    {
        Subscription scoped = event->Subscribe([&] { ++calls; });
        event->Raise();
    }
    // The scoped subscription ended with its block, so this raise reaches nobody.
    event->Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event->ListenerCount(), 0u);
    Subscription outliving = event->Subscribe([&] { ++calls; });
    event.reset();
    EXPECT_FALSE(outliving.IsActive());
    outliving.Reset(); // harmless once the event is gone
    Event<> empty;
    empty.Raise();
}

} // namespace clawline::engine
