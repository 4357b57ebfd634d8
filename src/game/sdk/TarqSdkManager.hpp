#pragma once
// Holds the publisher's SDK adapter for the whole run. It must be an always-on system: the publisher's SDK
// cannot be shut down, so shutting this system down throws.
#include "game/runtime/GameSystemBase.hpp"
#include "game/sdk/TarqCompanySdkAdapterBase.hpp"

#include <memory>

namespace clawline::game {

class TarqSdkManager final : public GameSystemBase<TarqSdkManager> {
public:
    // The adapter in use (the publisher's); set once the system has initialised.
    TarqCompanySdkAdapterBase& CompanySdkAdapter() const;

protected:
    // Chooses the publisher's adapter, reporting to the engine's SDK.
    void OnInitialize() override;
    // Shuts the adapter down, which throws engine::NotImplementedException.
    void OnShutdown() override;

private:
    std::unique_ptr<TarqCompanySdkAdapterBase> _companySdkAdapter;
};

} // namespace clawline::game
