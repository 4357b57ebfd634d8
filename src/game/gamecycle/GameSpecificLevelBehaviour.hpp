#pragma once
// The level object of the gameplay scene: copies the selected level's record, starts the chain, the input and
// the tutorial, and every frame checks for a win (2.25 s after it is seen) or a loss (2.0 s of a continuous
// fail situation, then 0.5 s). At the end it reports, saves the player's progress and asks for the result
// panel.
#include "game/economy/LevelSpecification.hpp"
#include "game/gamecycle/TarqLevelBehaviourBase.hpp"

#include <cstdint>
#include <map>
#include <vector>

namespace clawline::game {

class GameSpecificLevelBehaviour final : public TarqLevelBehaviourBase {
public:
    static constexpr double WinWaitSeconds = 2.25;
    static constexpr double FailSituationSeconds = 2.0;
    static constexpr double LoseWaitSeconds = 0.5;
    // What the lose card says after the chain reached its end.
    static constexpr const char* GrinderFailReason = "A toy reached the grinder!";

    game::LevelSpecification LevelSpecification;
    std::vector<ToyId> ListOfBallIdsInLevel;
    int EarnedMoney = 0;
    int RemainingMoveCount = 0;
    int RemainingMoveCountsWarningThreshold = 0;
    engine::Event<> RemainingMovementCountUpdated;
    // Raised when the level has started its chain and let touches through: the moment its tutorial begins.
    engine::Event<> PlayStarted;
    bool IsLevelCompleted = false;

    bool ShouldWarnForMovesCount() const noexcept {
        return RemainingMoveCountsWarningThreshold >= RemainingMoveCount;
    }
    bool IsInWinSituation() const;
    bool IsInFailSituation() const;

    void Initialize() override;
    void StartLevel() override;
    // Restarts the end check (one runs at a time).
    void StartLevelEndCheckRoutine();
    // Stops both checks (the gameplay scene is going).
    void OnShutdown();
    void OnCoinEarned(glm::vec3 position);
    void FetchMaterialsConfiguration() {}

protected:
    void DoOnCompleteLevel(bool isSuccess, const std::string& resultDescription) override;

private:
    engine::Routine LevelEndCheck();
    engine::Routine LevelFailCheck();
    void SaveWin();
    void AdvanceProgressAfterWin();

    engine::RoutineHandle _levelEndCheckRoutine;
    engine::RoutineHandle _levelFailCheckRoutine;
    std::map<ToyId, engine::Material> _ballMaterials;
    // The money the boxes of this level add to, so the victory card can count up what they earned.
    std::int32_t _moneyAtStart = 0;
};

} // namespace clawline::game
