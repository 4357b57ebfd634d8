/*
 * Keeps the UI frames found under its object in three lists and runs each layer as a small state
 * machine. A request looks up its frame by key, opens it if the layer is free, and is otherwise
 * stored as a callable in that layer's queue. A layer stays busy from OpenFrame until its frame
 * raises Closed; OnFrameClosed then frees it and starts the oldest waiting request. OnInitialize
 * has to run first, since it fills the lists that the lookups search.
 */
#include "game/ui/TarqUIManager.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/sdk/TarqLogger.hpp"

namespace clawline::game {

TarqUIManager::TarqUIManager(const Authored& authored)
    : _mainCanvasRect(authored.mainCanvasRect), _canvasScaler(authored.canvasScaler),
      _autoAdjustMainCanvasSize(authored.autoAdjustMainCanvasSize),
      _popupBackgroundBlocker(authored.popupBackgroundBlocker) {}

// Falls back to a zero size when there is no canvas rect, so a caller that divides by it must
// check first.
glm::vec2 TarqUIManager::MainCanvasSize() const {
    return _mainCanvasRect ? _mainCanvasRect->Size() : glm::vec2(0.f);
}

void TarqUIManager::OnInitialize() {
    FindCrossfade();
    FindFrames(_panels);
    FindFrames(_popups);
    FindFrames(_overlays);
    if (engine::Button* blocker = _popupBackgroundBlocker.Get()) {
        _blockerClicked = blocker->Clicked.Subscribe([this] { OnPopupBackgroundBlockerClicked(); });
    }
    if (_autoAdjustMainCanvasSize) {
        AdjustCanvasScaler();
    }
}

void TarqUIManager::OnShutdown() {
    // A reference may have gone empty since FindFrames filled the lists, hence the test on each
    // frame.
    for (auto& panel : _panels) {
        if (panel) {
            panel->OnShutdown();
        }
    }
    for (auto& popup : _popups) {
        if (popup) {
            popup->OnShutdown();
        }
    }
    for (auto& overlay : _overlays) {
        if (overlay) {
            overlay->OnShutdown();
        }
    }
}

void TarqUIManager::FindCrossfade() {
    std::vector<CrossfadeBehaviour*> found;
    gameObject().GetComponentsInChildren(found, true);
    // The crossfade is taken only when exactly one exists. With none or several the reference
    // stays empty, and DoCrossfadeTransition then runs neither of its actions.
    if (found.size() == 1) {
        _crossFadeObject = found.front();
    } else if (found.empty()) {
        TarqLogger::LogError(
            "There is no crossfade object on the UI Controller. One crossfade object is needed.");
    } else {
        TarqLogger::LogError(
            "There are more than one crossfade object on the UI Controller. Only one crossfade "
            "object is needed.");
    }
}

template <typename Frame>
void TarqUIManager::FindFrames(std::vector<engine::Ref<Frame>>& frames) {
    std::vector<Frame*> found;
    gameObject().GetComponentsInChildren(found, true);
    frames.clear();
    for (Frame* frame : found) {
        frames.emplace_back(frame);
        frame->Initialize();
    }
    // A second pass, so that the whole layer has been initialised before the first of its frames
    // is switched off.
    for (Frame* frame : found) {
        frame->gameObject().SetActive(false);
    }
}

void TarqUIManager::AdjustCanvasScaler() {
    engine::CanvasScaler* scaler = _canvasScaler.Get();
    if (!scaler) {
        return;
    }
    const glm::ivec2 screen = engine::Engine::Current().GetInput().ScreenSize();
    // OnUpdate compares the screen with this value, so the scaler is refitted only after the size
    // has changed.
    _adjustedFor = screen;
    // The UI is authored upright. On a screen wider than high it keeps the size it has upright on the same
    // short side (its buttons a thumb wide, its letters readable), laid out over a canvas turned on its side.
    const bool sideways = screen.x > screen.y;
    // Read only once, because the scaler's own value is overwritten below; reading it again on a
    // sideways screen would swap an already swapped size.
    if (_uprightReference.x <= 0.f) {
        _uprightReference = scaler->ReferenceResolution(); // as authored
    }
    const glm::vec2 upright = _uprightReference;
    const glm::vec2 reference = sideways ? glm::vec2(upright.y, upright.x) : upright;
    scaler->SetReferenceResolution(reference);
    const float screenAspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    // A match of 1 fits the height, 0 the width. With an upright reference of 1080 x 1920
    // (0.5625), a 1536 x 2048 screen has aspect 0.75 and fits the height, while 1080 x 2400 has
    // 0.45 and fits the width. A 2400 x 1080 screen swaps the reference to 1920 x 1080 and fits
    // the height.
    scaler->SetMatchWidthOrHeight(sideways || screenAspect > reference.x / reference.y ? 1.f : 0.f);
}

void TarqUIManager::OnUpdate() {
    if (_autoAdjustMainCanvasSize && engine::Engine::Current().GetInput().ScreenSize() != _adjustedFor) {
        AdjustCanvasScaler();
    }
}

template <typename Frame>
void TarqUIManager::TryToOpen(std::vector<engine::Ref<Frame>>& frames, Layer<Frame>& layer,
                              const std::string& key, FrameParameters parameters) {
    // Parameters carry their own key, which wins over the argument; this is why the calls that
    // take only parameters can pass an empty key.
    const std::string frameKey = parameters ? parameters->FrameKey() : key;
    Frame* found = nullptr;
    for (auto& frame : frames) {
        if (frame && frame->ContextKey() == frameKey) {
            found = frame.Get();
            break;
        }
    }
    // A key that matches no frame is dropped silently: nothing opens and nothing is queued.
    if (!found) {
        return;
    }
    if (!layer.current) {
        OpenFrame(layer, *found, std::move(parameters));
        return;
    }
    // The request holds a Ref, so a frame destroyed while waiting is skipped. The layer can be
    // captured by reference because it is a member of this manager and owns the queue the request
    // sits in.
    layer.queue.push_back([this, &layer, frame = engine::Ref<Frame>(found), parameters]() {
        if (Frame* alive = frame.Get()) {
            OpenFrame(layer, *alive, parameters);
        }
    });
}

template <typename Frame>
void TarqUIManager::OpenFrame(Layer<Frame>& layer, Frame& frame, FrameParameters parameters) {
    // Set before Open, because the handlers below read it and because it marks the layer busy for
    // requests made while the frame is opening.
    layer.current = &frame;
    // Only a popup darkens what lies behind it.
    if constexpr (std::is_same_v<Frame, TarqPopupBase>) {
        layer.onOpenStarted = frame.OpenStarted.Subscribe([this] {
            if (_popupBackgroundBlocker) {
                _popupBackgroundBlocker->gameObject().SetActive(true);
            }
        });
    } else {
        layer.onOpenStarted = frame.OpenStarted.Subscribe([] {});
    }
    layer.onOpened = frame.Opened.Subscribe([this, &layer] {
        if constexpr (std::is_same_v<Frame, TarqPanelBase>) {
            PanelOpened.Raise(*layer.current);
        } else if constexpr (std::is_same_v<Frame, TarqPopupBase>) {
            PopupOpened.Raise(*layer.current);
        } else if constexpr (std::is_same_v<Frame, TarqOverlayBase>) {
            OverlayOpened.Raise(*layer.current);
        }
    });
    layer.onCloseStarted = frame.CloseStarted.Subscribe([] {});
    layer.onClosed = frame.Closed.Subscribe([this, &layer] { OnFrameClosed(layer); });
    // Has to come last: opening raises OpenStarted, and the blocker would stay hidden if its
    // handler were not attached yet.
    frame.Open(std::move(parameters));
}

template <typename Frame>
void TarqUIManager::OnFrameClosed(Layer<Frame>& layer) {
    layer.onOpenStarted.Reset();
    layer.onOpened.Reset();
    layer.onCloseStarted.Reset();
    layer.onClosed.Reset();
    // Raised while the frame still holds the layer, so a listener that asks for another frame here
    // is queued and served at the end of this method, not in the middle of it.
    if (Frame* closed = layer.current.Get()) {
        if constexpr (std::is_same_v<Frame, TarqPanelBase>) {
            PanelClosed.Raise(*closed);
        } else if constexpr (std::is_same_v<Frame, TarqOverlayBase>) {
            OverlayClosed.Raise(*closed);
        }
    }
    layer.current.Reset();
    if constexpr (std::is_same_v<Frame, TarqPopupBase>) {
        // Hidden before the next request runs; a queued popup shows the blocker again through its
        // own OpenStarted.
        if (_popupBackgroundBlocker) {
            _popupBackgroundBlocker->gameObject().SetActive(false);
        }
    }
    if (!layer.queue.empty()) {
        // Taken off the queue before the call, since opening a frame may add requests or lead back
        // into this method.
        std::function<void()> request = std::move(layer.queue.front());
        layer.queue.pop_front();
        request();
    }
}

void TarqUIManager::TryToOpenPanel(const std::string& key, FrameParameters parameters) {
    TryToOpen(_panels, _panelLayer, key, std::move(parameters));
}
void TarqUIManager::TryToOpenPopup(const std::string& key, FrameParameters parameters) {
    TryToOpen(_popups, _popupLayer, key, std::move(parameters));
}
void TarqUIManager::TryToOpenOverlay(const std::string& key, FrameParameters parameters) {
    TryToOpen(_overlays, _overlayLayer, key, std::move(parameters));
}

void TarqUIManager::CloseCurrentPanel() {
    // This only starts the closing. The layer stays taken until the frame raises Closed, and a
    // panel requested before then waits in the queue.
    if (TarqPanelBase* panel = _panelLayer.current.Get()) {
        panel->Close();
    }
}
void TarqUIManager::CloseCurrentPopup() {
    if (TarqPopupBase* popup = _popupLayer.current.Get()) {
        popup->Close();
    }
}
void TarqUIManager::CloseCurrentOverlay() {
    if (TarqOverlayBase* overlay = _overlayLayer.current.Get()) {
        overlay->Close();
    }
}

void TarqUIManager::DoCrossfadeTransition(std::function<void()> doAfterFadeIn,
                                          std::function<void()> doAfterFadeOut) {
    if (CrossfadeBehaviour* crossfade = _crossFadeObject.Get()) {
        crossfade->DoTransition(std::move(doAfterFadeIn), std::move(doAfterFadeOut));
    }
}

void TarqUIManager::OnPopupBackgroundBlockerClicked() {
    if (TarqPopupBase* popup = _popupLayer.current.Get(); popup && popup->UseBackgroundClose()) {
        popup->Close();
    }
}

} // namespace clawline::game
