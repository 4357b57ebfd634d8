/*
 * Runs one play of the selected level, from choosing its specification to the panel shown after a
 * win or a loss. Initialize must come first, as it loads the specification and environment;
 * StartLevel then starts the chain, the input and a routine that checks for the end every frame.
 * That routine completes a win itself but hands a failure to a second routine, which completes it
 * only if it lasts. DoOnCompleteLevel settles the result: it saves a win, reports to analytics,
 * tells the chain and opens the panel.
 */
#include "game/gamecycle/GameSpecificLevelBehaviour.hpp"

#include "engine/core/Errors.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/time/Time.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/economy/Resource.hpp"
#include "game/gamecycle/TarqGameController.hpp"
#include "game/input/GameSpecificInputManager.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/sdk/TarqSdkManager.hpp"
#include "game/services/EnvironmentSystemManager.hpp"
#include "game/toychain/ZumaSystemManager.hpp"
#include "game/ui/ScreenParameters.hpp"
#include "game/ui/TarqUIManager.hpp"
#include "game/utils/CollectionExtensions.hpp"

#include <algorithm>

namespace clawline::game {
namespace {
// The player's selected level; a record that names none plays the first level of the catalogue.
LevelId SelectedLevel() {
    const std::optional<LevelId>& selected = PlayerDataController::Instance()->GetSelectedLevelToPlay();
    return selected ? *selected
                    : GameConfiguration::Instance()->LevelConfiguration().GetLevelIdFromLevelOrder(0);
}

std::int32_t PlayerMoney() {
    std::int32_t money = 0;
    // Asked with TryGetAmount because a player may hold no Money entry yet, for which
    // GetAmountUnsafe throws.
    PlayerDataController::Instance()->Currencies().TryGetAmount(ResourceType::Money, money);
    return money;
}

TarqCompanyAnalyticsAdapterBase& Analytics() {
    return TarqSdkManager::Instance()->CompanySdkAdapter().AnalyticsAdapter();
}

int CurrentCumulativeLevelNumber() {
    const PlayerDataController* playerData = PlayerDataController::Instance();
    if (!playerData) {
        throw engine::InvalidOperationException(
            "The level number is asked for before the player data started");
    }
    return playerData->CurrentCumulativeLevelNumber();
}
} // namespace

bool GameSpecificLevelBehaviour::IsInWinSituation() const {
    return ZumaSystemManager::Instance()->WinConditionSatisfied;
}

// A ball at the end does not count while an action is in place, since that action may still change
// the outcome.
bool GameSpecificLevelBehaviour::IsInFailSituation() const {
    const ZumaSystemManager& chain = *ZumaSystemManager::Instance();
    return !chain.ActionInPlace && chain.ABallHasReachedTheEnd;
}

void GameSpecificLevelBehaviour::Initialize() {
    TarqLevelBehaviourBase::Initialize();
    const LevelConfiguration& levels = GameConfiguration::Instance()->LevelConfiguration();
    LevelSpecification = levels.GetSpecificationOfLevel(SelectedLevel());
    // Needs the specification assigned just above; before that the id is only the default.
    EnvironmentSystemManager::SetLevelEnvironment(*this, LevelSpecification.EnvironmentId);
}

void GameSpecificLevelBehaviour::StartLevel() {
    TarqLevelBehaviourBase::StartLevel();
    Analytics().InformLevelStart(CurrentCumulativeLevelNumber());
    // Taken before the chain starts, so that money gained during play counts towards the victory
    // amount.
    _moneyAtStart = PlayerMoney();
    ZumaSystemManager::Instance()->DoOnLevelStarted();
    GameSpecificInputManager& input = *GameSpecificInputManager::Instance();
    input.SetEnabled(true);
    // Tests the Ref before using it, so the check answers false when there is no level behind it.
    input.SetLevelOverCheck([level = engine::Ref<GameSpecificLevelBehaviour>(this)] {
        return level && (level->IsInWinSituation() || level->IsInFailSituation());
    });
    PlayStarted.Raise();
    StartLevelEndCheckRoutine();
}

void GameSpecificLevelBehaviour::StartLevelEndCheckRoutine() {
    // Stops an earlier check first, so that two never watch the same level.
    StopRoutine(_levelEndCheckRoutine);
    _levelEndCheckRoutine = StartRoutine(LevelEndCheck());
}

void GameSpecificLevelBehaviour::OnShutdown() {
    StopRoutine(_levelEndCheckRoutine);
    StopRoutine(_levelFailCheckRoutine);
    // LevelEndCheck starts a fail check only while that handle is empty, so a stale one would
    // block later checks.
    _levelEndCheckRoutine = {};
    _levelFailCheckRoutine = {};
}

engine::Routine GameSpecificLevelBehaviour::LevelEndCheck() {
    co_await engine::EndOfFrame();
    while (true) {
        if (IsInWinSituation()) {
            co_await engine::WaitSeconds(WinWaitSeconds);
            CompleteLevel(true, "");
            co_return;
        }
        // The handle doubles as the "already running" mark; without it a new fail check would
        // start every frame.
        if (IsInFailSituation() && !_levelFailCheckRoutine) {
            _levelFailCheckRoutine = StartRoutine(LevelFailCheck());
        }
        co_await engine::EndOfFrame();
    }
}

// The failure must last: if the ball leaves the end or an action starts, the routine clears its
// handle and finishes, and the next failure counts from 0 again. Once the time is reached, the
// final wait no longer checks the situation.
engine::Routine GameSpecificLevelBehaviour::LevelFailCheck() {
    double timer = 0.0;
    co_await engine::NextFrame();
    while (true) {
        if (!ZumaSystemManager::Instance()->ActionInPlace) {
            timer += engine::Time::DeltaTime();
        }
        if (!IsInFailSituation()) {
            _levelFailCheckRoutine = {};
            co_return;
        }
        if (timer >= FailSituationSeconds) {
            co_await engine::WaitSeconds(LoseWaitSeconds);
            CompleteLevel(false, GrinderFailReason);
            // The end check loops until a win, so after a loss it has to be stopped from here.
            StopRoutine(_levelEndCheckRoutine);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void GameSpecificLevelBehaviour::DoOnCompleteLevel(bool isSuccess, const std::string& resultDescription) {
    // A second result for the same level is dropped, so a win is saved once and one panel opens.
    if (IsLevelCompleted) {
        return;
    }
    IsLevelCompleted = true;
    TarqUIManager::Instance()->CloseCurrentPanel();
    // Read before a win counts the level, so that its start and its end carry one number.
    const int levelNumber = CurrentCumulativeLevelNumber();
    if (isSuccess) {
        SaveWin();
    }
    // Only a saved win is reported: a game stopped in between never replays a level analytics saw won.
    Analytics().InformLevelEnd(isSuccess, levelNumber);
    ZumaSystemManager::Instance()->DoOnLevelCompleted();
    if (!isSuccess) {
        TarqUIManager::Instance()->OpenPanelWithParameters(
            std::make_shared<LosePanelParameters>(levelNumber, resultDescription));
        return;
    }
    // Starting with 120 and ending with 150 shows 30; ending with less than at the start shows 0.
    TarqUIManager::Instance()->OpenPanelWithParameters(
        std::make_shared<VictoryPanelParameters>(std::max(0, PlayerMoney() - _moneyAtStart), levelNumber));
    // Adding 0 keeps the amount but still notifies the Money listeners and raises Updated.
    PlayerDataController::Instance()->Currencies().Add(Resource(ResourceType::Money, 0));
}

// The record and both counters of a win are one commit, so a kill never leaves them out of step.
void GameSpecificLevelBehaviour::SaveWin() {
    engine::PreferenceBatch win;
    AdvanceProgressAfterWin();
    if (TarqGameController* controller = TarqGameController::Instance()) {
        controller->CountWonLevel();
    }
    win.Commit();
}

// Picks the next level in three ways. With levels A, B and C, winning A selects B; winning C finds
// no successor, marks all levels completed and draws from the pool; every later win draws from the
// pool straight away.
void GameSpecificLevelBehaviour::AdvanceProgressAfterWin() {
    PlayerDataController& player = *PlayerDataController::Instance();
    const LevelConfiguration& levels = GameConfiguration::Instance()->LevelConfiguration();
    // Held as a copy, because SetSelectedLevelToPlay below changes what SelectedLevel returns.
    const LevelId current = SelectedLevel();
    auto randomPoolLevel = [&] {
        const auto& pool = levels.LoopingLevels(current);
        // A catalogue too short for a pool replays the level just won rather than picking nothing.
        return pool.empty() ? current : CollectionExtensions::GetRandomElement(pool).LevelName;
    };
    LevelId next = current;
    std::optional<LevelId> following;
    if (player.AllLevelsCompleted()) {
        next = randomPoolLevel();
    } else if (levels.TryGetNextLevel(current, following)) {
        next = *following;
    } else {
        player.SetAllLevelsCompleted();
        next = randomPoolLevel();
    }
    player.SetLevelProgress(current);
    player.SetSelectedLevelToPlay(next);
    player.AddPassedLevelCount();
}

// Counts one per coin and ignores the position; the victory panel's amount comes from the money
// held, not from this count.
void GameSpecificLevelBehaviour::OnCoinEarned(glm::vec3) {
    ++EarnedMoney;
}

} // namespace clawline::game
