/*
 * Creates the publisher's adapter on initialisation and hands out a reference to it; asking
 * earlier throws instead of dereferencing a null pointer. Shutdown goes through the same checked
 * accessor.
 */
#include "game/sdk/TarqSdkManager.hpp"

#include "engine/host/Engine.hpp"
#include "game/sdk/TarqPellamSdkAdapter.hpp"

namespace clawline::game {

TarqCompanySdkAdapterBase& TarqSdkManager::CompanySdkAdapter() const {
    if (!_companySdkAdapter) {
        throw engine::InvalidOperationException("The SDK adapter is asked for before TarqSdkManager started");
    }
    return *_companySdkAdapter;
}

void TarqSdkManager::OnInitialize() {
    _companySdkAdapter = std::make_unique<TarqPellamSdkAdapter>(engine::Engine::Current().GetPublisherSdk());
}

void TarqSdkManager::OnShutdown() {
    CompanySdkAdapter().Shutdown();
}

} // namespace clawline::game
