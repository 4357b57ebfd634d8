#pragma once
// The publisher's SDK, the one the game uses.
#include "engine/platform/PublisherSdk.hpp"
#include "game/sdk/TarqCompanySdkAdapterBase.hpp"

namespace clawline::game {

class TarqPellamSdkAdapter final : public TarqCompanySdkAdapterBase {
public:
    // `sdk` is the engine's and outlives the adapter.
    explicit TarqPellamSdkAdapter(engine::PublisherSdk& sdk);

    // Throws engine::NotImplementedException.
    void Shutdown() override;
};

} // namespace clawline::game
