#pragma once
// Until the result panels are drawn, a finished level is logged and the gameplay scene restarts with the
// level the result selected, so a person at the window keeps playing.
#include "engine/core/Event.hpp"

namespace clawline::app {

class LevelReplay {
public:
    // Starts listening to the level cycle of the running game.
    LevelReplay();

private:
    engine::Subscription _levelEnded;
    engine::Subscription _restarted;
};

} // namespace clawline::app
