/*
 * Pairs the shared adapter base with an analytics adapter that writes log lines, so it needs no
 * SDK object.
 */
#include "game/sdk/TarqTestSdkAdapter.hpp"

#include "engine/core/Errors.hpp"
#include "game/sdk/TarqTestAnalyticsAdapter.hpp"

namespace clawline::game {

TarqTestSdkAdapter::TarqTestSdkAdapter()
    : TarqCompanySdkAdapterBase(std::make_unique<TarqTestAnalyticsAdapter>()) {}

void TarqTestSdkAdapter::Shutdown() {
    throw engine::NotImplementedException();
}

} // namespace clawline::game
