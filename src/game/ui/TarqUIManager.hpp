#pragma once
// Owns every UI frame and opens and closes them by key on three layers: at most one panel, one popup and one
// overlay at a time. A request for a busy layer waits in that layer's queue until its frame has finished
// closing.
#include "engine/canvas/Button.hpp"
#include "engine/canvas/CanvasScaler.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "game/runtime/GameSystemBase.hpp"
#include "game/ui/CrossfadeBehaviour.hpp"
#include "game/ui/TarqUIFrameBase.hpp"

#include <deque>
#include <functional>
#include <vector>

namespace clawline::game {

class TarqUIManager final : public GameSystemBase<TarqUIManager> {
public:
    // What the template authors: the main canvas, its scaler, the popup blocker.
    struct Authored {
        engine::RectTransform* mainCanvasRect = nullptr;
        engine::CanvasScaler* canvasScaler = nullptr;
        engine::Button* popupBackgroundBlocker = nullptr;
        bool autoAdjustMainCanvasSize = true;
    };

    TarqUIManager() = default;
    explicit TarqUIManager(const Authored& authored);

    engine::Event<TarqPanelBase&> PanelOpened;
    engine::Event<TarqPanelBase&> PanelClosed;
    engine::Event<TarqPopupBase&> PopupOpened;
    engine::Event<TarqOverlayBase&> OverlayOpened;
    engine::Event<TarqOverlayBase&> OverlayClosed;

    glm::vec2 MainCanvasSize() const;

    void OpenPanelWithName(const std::string& key) { TryToOpenPanel(key, nullptr); }
    void OpenPanelWithParameters(FrameParameters parameters) { TryToOpenPanel("", std::move(parameters)); }
    void TryToOpenPanel(const std::string& key, FrameParameters parameters);
    void CloseCurrentPanel();
    void OpenPopupWithName(const std::string& key) { TryToOpenPopup(key, nullptr); }
    void OpenPopupWithParameters(FrameParameters parameters) { TryToOpenPopup("", std::move(parameters)); }
    void TryToOpenPopup(const std::string& key, FrameParameters parameters);
    void CloseCurrentPopup();
    void OpenOverlayWithName(const std::string& key) { TryToOpenOverlay(key, nullptr); }
    void OpenOverlayWithParameters(FrameParameters parameters) {
        TryToOpenOverlay("", std::move(parameters));
    }
    void TryToOpenOverlay(const std::string& key, FrameParameters parameters);
    void CloseCurrentOverlay();
    // One fade to black and back; the first action runs when the screen is black, the second at the end.
    void DoCrossfadeTransition(std::function<void()> doAfterFadeIn, std::function<void()> doAfterFadeOut);

    // The frame open (or opening, or closing) on each layer, or null.
    TarqPanelBase* CurrentPanel() const noexcept { return _panelLayer.current.Get(); }
    TarqPopupBase* CurrentPopup() const noexcept { return _popupLayer.current.Get(); }
    TarqOverlayBase* CurrentOverlay() const noexcept { return _overlayLayer.current.Get(); }
    const std::vector<engine::Ref<TarqPanelBase>>& Panels() const noexcept { return _panels; }

protected:
    void OnInitialize() override;
    void OnShutdown() override;

private:
    // One layer's current frame, its queue and the manager's subscriptions to the frame's events.
    template <typename Frame>
    struct Layer {
        engine::Ref<Frame> current;
        std::deque<std::function<void()>> queue;
        engine::Subscription onOpenStarted, onOpened, onCloseStarted, onClosed;
    };

    template <typename Frame>
    void FindFrames(std::vector<engine::Ref<Frame>>& frames);
    template <typename Frame>
    void TryToOpen(std::vector<engine::Ref<Frame>>& frames, Layer<Frame>& layer, const std::string& key,
                   FrameParameters parameters);
    template <typename Frame>
    void OpenFrame(Layer<Frame>& layer, Frame& frame, FrameParameters parameters);
    template <typename Frame>
    void OnFrameClosed(Layer<Frame>& layer);
    void FindCrossfade();
    void AdjustCanvasScaler();
    void OnPopupBackgroundBlockerClicked();
    // Scales the UI again when the screen turns or is resized.
    void OnUpdate() override;

    engine::Ref<engine::RectTransform> _mainCanvasRect;
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    bool _autoAdjustMainCanvasSize = true;
    glm::ivec2 _adjustedFor{0};       // the screen the canvas was last scaled for
    glm::vec2 _uprightReference{0.f}; // the canvas's authored (upright) reference resolution
    engine::Ref<CrossfadeBehaviour> _crossFadeObject;
    engine::Ref<engine::Button> _popupBackgroundBlocker;
    engine::Subscription _blockerClicked;

    std::vector<engine::Ref<TarqPanelBase>> _panels;
    std::vector<engine::Ref<TarqPopupBase>> _popups;
    std::vector<engine::Ref<TarqOverlayBase>> _overlays;
    Layer<TarqPanelBase> _panelLayer;
    Layer<TarqPopupBase> _popupLayer;
    Layer<TarqOverlayBase> _overlayLayer;
};

} // namespace clawline::game
