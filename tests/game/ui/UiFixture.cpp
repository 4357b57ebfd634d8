/*
 * Builds the test canvas with its click blocker, the caller's frames and the manager from a
 * registered template, then boots the game so that this template is made as its always-on system.
 */
#include "UiFixture.hpp"
#include "game/SystemsConfig.hpp"

#include "game/content/GameBootstrap.hpp"
#include "game/runtime/GameSystemConfiguration.hpp"

namespace clawline::game {

TarqUIManager& UiFixture::Boot(std::function<void(engine::RectTransform& canvas)> frames) {
    engine::ResourceStore& resources = engine.Resources();
    resources.RegisterTemplate("TestUI", [this, frames](engine::Transform* parent) -> engine::GameObject& {
        engine::RectTransform& root = engine::RectTransform::Create("MainCanvas");
        root.transform().SetParent(parent, false);
        root.gameObject().AddComponent<engine::Canvas>();
        engine::RectTransform& blocker = engine::RectTransform::Create("Blocker", &root);
        blocker.gameObject().AddComponent<engine::Image>();
        blockerButton = &blocker.gameObject().AddComponent<engine::Button>();
        blocker.gameObject().SetActive(false);
        // The frames are in place under the canvas before the manager component is added.
        frames(root);
        TarqUIManager::Authored authored;
        authored.mainCanvasRect = &root;
        authored.popupBackgroundBlocker = blockerButton;
        manager = &root.gameObject().AddComponent<TarqUIManager>(authored);
        return root.gameObject();
    });
    // Needs the template registered above; making it sets the manager pointer returned below.
    GameRun::Boot("MainMenu");
    return *manager;
}

} // namespace clawline::game
