#pragma once
// Starts the game: opens the loading overlay, which waits for the publisher SDK, and then plays the selected
// level. An always-on system, so this happens once per run and not on every return to the main menu; it
// comes after the UI manager in the start order.
#include "game/gamecycle/TarqGameLoadingController.hpp"
#include "game/runtime/GameSystemBase.hpp"

#include <memory>

namespace clawline::game {

class GameLoadingManager final : public GameSystemBase<GameLoadingManager> {
public:
    // The loading controller in use, or null before the manager has started.
    static TarqGameLoadingController* GameLoadingController();

    // Closes the panel that is open, if any, and plays the selected level through the inter-scene overlay.
    void DoAfterGameLoadingCompleted();

protected:
    // Makes the publisher's loading controller and opens the game loading overlay with it.
    void OnInitialize() override;
    // Stops the controller's timer.
    void OnShutdown() override;

private:
    std::shared_ptr<TarqGameLoadingController> _gameLoadingController;
};

} // namespace clawline::game
