#pragma once
// The publisher's SDK as the game sees it: an analytics adapter, exchanged with the publisher.
#include "game/sdk/TarqCompanyAnalyticsAdapterBase.hpp"

#include <memory>

namespace clawline::game {

class TarqCompanySdkAdapterBase {
public:
    virtual ~TarqCompanySdkAdapterBase() = default;

    TarqCompanyAnalyticsAdapterBase& AnalyticsAdapter() const noexcept { return *_analyticsAdapter; }
    // Stops the SDK; the publisher's SDK cannot be stopped, so every adapter throws
    // engine::NotImplementedException.
    virtual void Shutdown() = 0;

protected:
    explicit TarqCompanySdkAdapterBase(std::unique_ptr<TarqCompanyAnalyticsAdapterBase> analyticsAdapter)
        : _analyticsAdapter(std::move(analyticsAdapter)) {}

private:
    std::unique_ptr<TarqCompanyAnalyticsAdapterBase> _analyticsAdapter;
};

} // namespace clawline::game
