#pragma once
// Level reports to the publisher's analytics SDK: no extra properties, a score of 0.
#include "engine/platform/PublisherSdk.hpp"
#include "game/sdk/TarqCompanyAnalyticsAdapterBase.hpp"

namespace clawline::game {

class TarqPellamAnalyticsAdapter final : public TarqCompanyAnalyticsAdapterBase {
public:
    // `sdk` is the engine's and outlives the adapter.
    explicit TarqPellamAnalyticsAdapter(engine::PublisherSdk& sdk) : _sdk(&sdk) {}

    void InformLevelStart(int levelNumber) override;
    void InformLevelEnd(bool isSuccessful, int levelNumber) override;

private:
    engine::PublisherSdk* _sdk;
};

} // namespace clawline::game
