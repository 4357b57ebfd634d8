#pragma once
// An SDK adapter that only logs; the game never chooses it.
#include "game/sdk/TarqCompanySdkAdapterBase.hpp"

namespace clawline::game {

class TarqTestSdkAdapter final : public TarqCompanySdkAdapterBase {
public:
    TarqTestSdkAdapter();

    // Throws engine::NotImplementedException.
    void Shutdown() override;
};

} // namespace clawline::game
