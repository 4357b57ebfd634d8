#pragma once
// A loading controller that waits for nothing: it logs and completes as soon as it is asked to wait.
#include "game/gamecycle/TarqGameLoadingController.hpp"

namespace clawline::game {

class TarqTestGameLoadingController final : public TarqGameLoadingController {
public:
    TarqTestGameLoadingController() = default;

    // Logs "Game loading controller initializing." and completes at once.
    void DoOnInitialization() override;

private:
    // Logs "Game loading controller initialized." and completes.
    void DoOnInitializationCompleted();
};

} // namespace clawline::game
