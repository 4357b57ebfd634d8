#include "game/content/Content.hpp"

namespace clawline::game::content {

void RegisterScenes(engine::SceneManager& scenes) {
    // The scenes' own objects arrive with the level and menu screens; the systems come from the host.
    scenes.RegisterScene("MainMenu", [](engine::Scene&) {});
    scenes.RegisterScene("Gameplay", [](engine::Scene&) {});
}

} // namespace clawline::game::content
