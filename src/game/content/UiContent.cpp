/*
 * Builds the root of the interface: a canvas laid out for 1080 by 1920 with full-screen layers as
 * its children. BuildUiManager creates the layers from back to front, has the caller's addFrames
 * fill three of them, and then gives the canvas, scaler and blocker button to TarqUIManager.
 * RegisterUiTemplates registers this as a system, with AddGameFrames as the filler.
 */
#include "engine/canvas/Button.hpp"
#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/CanvasScaler.hpp"
#include "engine/canvas/Image.hpp"
#include "game/content/Content.hpp"
#include "game/content/ScreensContent.hpp"
#include "game/content/SystemTemplate.hpp"
#include "game/ui/CrossfadeBehaviour.hpp"
#include "game/ui/TarqUIManager.hpp"

namespace clawline::game::content {
namespace {

// A child that covers its whole parent.
engine::RectTransform& FullScreen(const std::string& name, engine::RectTransform& parent) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, &parent);
    rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // With the anchors in opposite corners the size is a difference from the parent's, so zero
    // means the same size.
    rect.SetSizeDelta({0.f, 0.f});
    return rect;
}

} // namespace

void BuildUiManager(engine::GameObject& object, const std::function<void(const UiLayers&)>& addFrames) {
    engine::RectTransform& canvas = object.AddComponent<engine::RectTransform>();
    object.SetLayer(engine::RectTransform::UiLayer);
    object.AddComponent<engine::Canvas>();
    engine::CanvasScaler& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080.f, 1920.f});

    // Drawing order: panels, the popup blocker, popups, overlays, and the crossfade over everything.
    engine::RectTransform& panels = FullScreen("Panels", canvas);
    // Made between panels and popups, so its dark tint covers the former and leaves the latter
    // clear.
    engine::RectTransform& blocker = FullScreen("PopupBackgroundBlocker", canvas);
    blocker.gameObject().AddComponent<engine::Image>().SetColor({0.f, 0.f, 0.f, 0.55f});
    engine::Button& blockerButton = blocker.gameObject().AddComponent<engine::Button>();
    blocker.gameObject().SetActive(false);
    engine::RectTransform& popups = FullScreen("Popups", canvas);
    engine::RectTransform& overlays = FullScreen("Overlays", canvas);
    addFrames(UiLayers{panels, popups, overlays});

    // Created after the other layers because later siblings draw on top; it starts clear and
    // inactive.
    engine::RectTransform& fade = FullScreen("Crossfade", canvas);
    engine::Image& black = fade.gameObject().AddComponent<engine::Image>();
    black.SetColor({0.f, 0.f, 0.f, 0.f});
    fade.gameObject().AddComponent<CrossfadeBehaviour>(&black);
    fade.gameObject().SetActive(false);

    TarqUIManager::Authored authored;
    authored.mainCanvasRect = &canvas;
    authored.canvasScaler = &scaler;
    authored.popupBackgroundBlocker = &blockerButton;
    // Added last, when the layers, their frames and the blocker all exist.
    object.AddComponent<TarqUIManager>(authored);
}

void RegisterUiTemplates(engine::ResourceStore& resources) {
    RegisterSystem(resources, "TarqUIManager",
                   [](engine::GameObject& object) { BuildUiManager(object, AddGameFrames); });
}

} // namespace clawline::game::content
