/*
 * Plain records that travel from the code opening a frame to the frame itself. Each overrides
 * FrameKey with a fixed string, which is the link between record and frame, so the string has to
 * match the key the frame is known by. TutorialManager, for example, fills a
 * TutorialOverlayParameters and hands it to the UI manager as a shared pointer.
 */
#pragma once
// The parameter records of the game's frames: each names its frame's key and carries what the frame shows.
#include "game/ui/TarqFrameParameterBase.hpp"

#include <functional>
#include <memory>
#include <string>

namespace clawline::game {

// A declaration is enough, since the record below only holds a shared pointer to it.
class TarqGameLoadingController;

struct VictoryPanelParameters final : TarqFrameParameterBase {
    // Both arguments are ints, so a swap compiles: (50, 7) means a reward of 50 for level 7.
    VictoryPanelParameters(int levelRewardAmount, int completedLevelNumber)
        : LevelRewardAmount(levelRewardAmount), CompletedLevelNumber(completedLevelNumber) {}
    std::string FrameKey() const override { return "VictoryPanel"; }
    int LevelRewardAmount;
    int CompletedLevelNumber; // 1-based number of the level just won
};

struct LosePanelParameters final : TarqFrameParameterBase {
    LosePanelParameters(int levelNumber, std::string failReason)
        : LevelNumber(levelNumber), FailReason(std::move(failReason)) {}
    std::string FrameKey() const override { return "LosePanel"; }
    int LevelNumber; // 1-based number of the level just lost
    std::string FailReason;
};

// Carries no data; the key alone says which frame is meant.
struct InGamePanelParameters final : TarqFrameParameterBase {
    std::string FrameKey() const override { return "InGamePanel"; }
};

struct BonusLevelPopupParameters final : TarqFrameParameterBase {
    std::string FrameKey() const override { return "BonusLevelPopup"; }
};

struct InterSceneOverlayParameters final : TarqFrameParameterBase {
    // The two callbacks have the same type, so only their order tells the load command from the
    // closing action.
    InterSceneOverlayParameters(std::function<void()> sceneLoadCommand,
                                std::function<void()> doOnOverlayClosed)
        : SceneLoadCommand(std::move(sceneLoadCommand)), DoOnOverlayClosed(std::move(doOnOverlayClosed)) {}
    std::string FrameKey() const override { return "InterSceneOverlay"; }
    std::function<void()> SceneLoadCommand;
    std::function<void()> DoOnOverlayClosed; // may be empty
};

struct GameLoadingOverlayParams final : TarqFrameParameterBase {
    GameLoadingOverlayParams(std::shared_ptr<TarqGameLoadingController> packageInitializationController,
                             std::function<void()> doOnGameLoadingCompleted)
        : PackageInitializationController(std::move(packageInitializationController)),
          DoOnGameLoadingCompleted(std::move(doOnGameLoadingCompleted)) {}
    std::string FrameKey() const override { return "GameLoadingOverlay"; }
    // Shared ownership keeps the controller alive for as long as the record exists.
    std::shared_ptr<TarqGameLoadingController>
        PackageInitializationController; // shared with the loading manager
    std::function<void()> DoOnGameLoadingCompleted;
};

struct TutorialOverlayParameters final : TarqFrameParameterBase {
    // The text is fixed when the record is made; a later change in the element's TutorialText does
    // not reach it.
    explicit TutorialOverlayParameters(std::string tutorialMessage)
        : TutorialMessage(std::move(tutorialMessage)) {}
    std::string FrameKey() const override { return "TutorialOverlay"; }
    std::string TutorialMessage;
};

} // namespace clawline::game
