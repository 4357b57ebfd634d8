#include "engine/platform/DebugPanelOverlay.hpp"

#include "engine/platform/DebugPanel.hpp"
#include "engine/render/ImGuiGlRenderer.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

namespace clawline::engine {
namespace {

// Dear ImGui's default look is sized for a desktop monitor; a phone-sized screen needs larger touch targets.
constexpr float ReferenceScreenHeight = 720.f;
constexpr float MaxScale = 4.f;
// A plain sans face baked at the panel's scale stays crisp; Dear ImGui's own pixel font is the fallback.
const char* const PanelFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float PanelFontPixels = 15.f;

void BakeFonts(float scale) {
    ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    fonts.Clear();
    std::error_code error;
    if (std::filesystem::is_regular_file(PanelFontFile, error)) {
        fonts.AddFontFromFileTTF(PanelFontFile, PanelFontPixels * scale);
    } else {
        ImFontConfig config;
        config.SizePixels = 13.f * scale;
        fonts.AddFontDefault(&config);
    }
}

// The pointer that drives the panel: the first one that went down on it.
const Pointer* PanelPointer(const Input& input) {
    const std::vector<Pointer>& claimed = input.ClaimedPointers();
    return claimed.empty() ? nullptr : &claimed.front();
}

// A rectangle of Dear ImGui (top-left origin) on our screen (bottom-left origin).
ScreenArea OnScreen(ImVec2 min, ImVec2 max, float screenHeight) {
    return {{min.x, screenHeight - max.y}, {max.x, screenHeight - min.y}};
}

} // namespace

DebugPanelOverlay::DebugPanelOverlay() {
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    _context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendPlatformName = "clawline input";
    io.BackendRendererName = "clawline gl";
    try {
        _renderer = std::make_unique<ImGuiGlRenderer>();
    } catch (...) {
        ImGui::DestroyContext(_context);
        ImGui::SetCurrentContext(previous);
        throw;
    }
}

DebugPanelOverlay::~DebugPanelOverlay() {
    ImGui::SetCurrentContext(_context);
    _renderer.reset();
    ImGui::DestroyContext(_context);
}

void DebugPanelOverlay::Draw(glm::ivec2 targetSize) {
    World& world = World::Current();
    DebugPanel* panel = world.Modules().Find<DebugPanel>();
    if (!panel || !panel->IsOpen() || targetSize.x <= 0 || targetSize.y <= 0) {
        _panelArea.reset();
        _buttons.clear();
        return;
    }
    ImGui::SetCurrentContext(_context);
    ScaleFor(targetSize);
    FeedInput(world, targetSize);
    if (!_laidOut) {
        // A window that sizes itself stays hidden on its first frame while it measures; a headless
        // screenshot draws a single frame, so that measuring frame is run here and not shown.
        ImGui::NewFrame();
        BuildWindow(*panel, targetSize);
        ImGui::EndFrame();
        _laidOut = true;
    }
    ImGui::NewFrame();
    BuildWindow(*panel, targetSize);
    ImGui::Render();
    _renderer->Draw(*ImGui::GetDrawData(), targetSize);
    world.GetInput().SetClaimedArea(_panelArea);
}

void DebugPanelOverlay::ScaleFor(glm::ivec2 targetSize) {
    // In quarter steps, so that dragging the window's edge does not bake the font every frame.
    const float raw = std::clamp(static_cast<float>(targetSize.y) / ReferenceScreenHeight, 1.f, MaxScale);
    const float scale = std::round(raw * 4.f) / 4.f;
    if (scale == _scale) {
        return;
    }
    _scale = scale;
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    style.ScaleAllSizes(scale);
    ImGui::GetStyle() = style;
    BakeFonts(scale);
    _renderer->UploadFonts();
}

void DebugPanelOverlay::FeedInput(const World& world, glm::ivec2 targetSize) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(targetSize.x), static_cast<float>(targetSize.y));
    io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
    io.DeltaTime = std::max(world.GetClock().unscaledDeltaTime, 1e-4f);
    const Pointer* pointer = PanelPointer(world.GetInput());
    if (pointer) {
        // Our screen counts from the bottom left, Dear ImGui's from the top left. A pointer that went up
        // this frame still stands where it lifted, so the click lands on the button under it.
        io.MousePos = ImVec2(pointer->position.x, static_cast<float>(targetSize.y) - pointer->position.y);
        io.MouseDown[0] = pointer->held;
        _lastHeld = pointer->held;
    } else if (std::exchange(_lastHeld, false)) {
        // A frame of several steps can see the finger lift and go before it is drawn: it lifts where it
        // was last seen, over the button it pressed.
        io.MouseDown[0] = false;
    } else {
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        io.MouseDown[0] = false;
    }
}

std::optional<ScreenArea> DebugPanelOverlay::ButtonArea(std::size_t category, std::size_t action) const {
    for (const DrawnButton& button : _buttons) {
        if (button.category == category && button.action == action) {
            return button.area;
        }
    }
    return std::nullopt;
}

void DebugPanelOverlay::BuildWindow(DebugPanel& panel, glm::ivec2 targetSize) {
    const float height = static_cast<float>(targetSize.y);
    _buttons.clear();
    ImGui::SetNextWindowPos(ImVec2(8.f * _scale, 8.f * _scale), ImGuiCond_FirstUseEver);
    ImGui::Begin("Debug options", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
    for (const DebugReadout& readout : panel.Readouts()) {
        const std::string value = readout.read();
        ImGui::Text("%s: %s", readout.label.c_str(), value.c_str());
    }
    for (std::size_t s = 0; s < panel.Sliders().size(); ++s) {
        const DebugSlider& slider = panel.Sliders()[s];
        float value = slider.get();
        if (ImGui::SliderFloat(slider.label.c_str(), &value, slider.min, slider.max, "%.2f")) {
            panel.RequestSlider(s, value); // set between frames, as the actions run
        }
    }
    const std::vector<DebugCategory>& categories = panel.Categories();
    for (std::size_t c = 0; c < categories.size(); ++c) {
        if (!ImGui::CollapsingHeader(categories[c].name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            continue;
        }
        for (std::size_t a = 0; a < categories[c].actions.size(); ++a) {
            ImGui::PushID(static_cast<int>(c * 1000 + a));
            if (ImGui::Button(categories[c].actions[a].name.c_str())) {
                panel.RequestAction(c, a);
            }
            _buttons.push_back({c, a, OnScreen(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), height)});
            ImGui::PopID();
        }
    }
    const ImVec2 position = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    ImGui::End();
    _panelArea = OnScreen(position, ImVec2(position.x + size.x, position.y + size.y), height);
}

} // namespace clawline::engine
