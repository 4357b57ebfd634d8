#pragma once
// The game's loading controller: it waits for the publisher SDK's notification that its start-up, consent
// dialog included, has finished.
#include "engine/core/Event.hpp"
#include "engine/platform/PublisherSdk.hpp"
#include "game/gamecycle/TarqGameLoadingController.hpp"

namespace clawline::game {

class TarqPellamGameLoadingController final : public TarqGameLoadingController {
public:
    // `sdk` is the engine's and outlives the controller's use of it.
    explicit TarqPellamGameLoadingController(engine::PublisherSdk& sdk) : _sdk(&sdk) {}

    // Listens for the SDK's start-up notification (an SDK that has already started answers at once).
    void DoOnInitialization() override;

private:
    // The consent answers are the SDK's business; the game only needs to know it may start.
    void DoOnInitializationCompleted(bool adConsent, bool analyticsConsent);

    engine::PublisherSdk* _sdk;
    engine::Subscription _sdkInitializationFinished;
};

} // namespace clawline::game
