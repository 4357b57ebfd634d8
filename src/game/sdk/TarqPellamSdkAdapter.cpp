/*
 * Builds the adapter base around an analytics adapter for the given SDK; the base owns that
 * analytics adapter, so both are destroyed together.
 */
#include "game/sdk/TarqPellamSdkAdapter.hpp"

#include "engine/core/Errors.hpp"
#include "game/sdk/TarqPellamAnalyticsAdapter.hpp"

namespace clawline::game {

TarqPellamSdkAdapter::TarqPellamSdkAdapter(engine::PublisherSdk& sdk)
    : TarqCompanySdkAdapterBase(std::make_unique<TarqPellamAnalyticsAdapter>(sdk)) {}

void TarqPellamSdkAdapter::Shutdown() {
    throw engine::NotImplementedException();
}

} // namespace clawline::game
