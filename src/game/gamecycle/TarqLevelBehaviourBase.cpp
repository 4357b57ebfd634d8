/*
 * Turns a level's start-up, start and completion calls into events and leaves the handling of a
 * result to the subclass.
 */
#include "game/gamecycle/TarqLevelBehaviourBase.hpp"

#include "engine/render/RenderSettings.hpp"

namespace clawline::game {

void TarqLevelBehaviourBase::Initialize() {
    engine::RenderSettings::SetSky(_skybox);
    SetInitialized();
}

void TarqLevelBehaviourBase::SetInitialized() {
    // Set before the event, so a listener already reads isInitialized() as true.
    _isInitialized = true;
    Initialized.Raise();
}

void TarqLevelBehaviourBase::StartLevel() {
    Started.Raise();
}

void TarqLevelBehaviourBase::CompleteLevel(bool isSuccess, const std::string& resultDescription) {
    DoOnCompleteLevel(isSuccess, resultDescription);
    Completed.Raise(isSuccess);
}

} // namespace clawline::game
