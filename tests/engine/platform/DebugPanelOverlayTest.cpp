// The debug panel drawn offscreen with Dear ImGui: nothing while closed, a window over the scene while
// open, and a tap on one of its buttons asks for that action without reaching the game.
#include "engine/platform/DebugPanelOverlay.hpp"

#include "engine/platform/DebugPanel.hpp"
#include "engine/render/OffscreenRenderTest.hpp"

#include <gtest/gtest.h>

namespace clawline::engine {
namespace {

constexpr glm::ivec2 OverlayFrameSize{360, 640};
const glm::vec3 Sky{0.85f, 0.85f, 0.85f};

// Counts pixels whose red, green or blue differs, each once however many channels differ; alpha is
// ignored. The loop follows the size of a, so b must be at least as large.
int PixelsDifferent(const RenderImage& a, const RenderImage& b) {
    int different = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (a.rgba[i + c] != b.rgba[i + c]) {
                ++different;
                break;
            }
        }
    }
    return different;
}

class DebugPanelOverlayTest : public OffscreenRenderTest {
protected:
    void SetUp() override {
        OpenOffscreen(OverlayFrameSize);
        if (IsSkipped()) {
            return;
        }
        RenderSettings::SetSky(Material("Sky", glm::vec4(Sky, 1.f)));
        auto drawn = std::make_unique<DebugPanelOverlay>();
        overlay = drawn.get();
        renderer->AddOverlay(std::move(drawn));
        panel = &engine->AddModule(std::make_unique<DebugPanel>());
        panel->AddAction("GameCycle", "WinLevel", [this] { return ++wins > 0; });
        panel->AddAction("GameCycle", "LoseLevel", [this] { return ++losses > 0; });
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->Tick(1.f / 60.f);
        }
    }

    DebugPanelOverlay* overlay = nullptr;
    DebugPanel* panel = nullptr;
    int wins = 0;
    int losses = 0;
};

TEST_F(DebugPanelOverlayTest, DrawsNothingWhileClosedAndItsWindowOnceOpened) {
    Tick(2);
    const RenderImage closed = renderer->ReadPixels();
    EXPECT_FALSE(overlay->PanelArea().has_value());
    engine->GetInput().ReportKeyPress(Key::F1);
    Tick(3); // a window that sizes itself is shown from its second frame
    const RenderImage open = renderer->ReadPixels();
    WritePng(open, PicturePath("debug-panel.png"));
    ASSERT_TRUE(overlay->PanelArea().has_value());
    const ScreenArea area = *overlay->PanelArea();
    EXPECT_EQ(engine->GetInput().ClaimedArea()->min, area.min);
    EXPECT_GT(PixelsDifferent(closed, open), 2000);
    const glm::ivec2 inside{static_cast<int>((area.min.x + area.max.x) / 2.f),
                            static_cast<int>((area.min.y + area.max.y) / 2.f)};
    EXPECT_NE(open.PixelAt(inside), closed.PixelAt(inside));
    const glm::ivec2 outside{OverlayFrameSize.x - 2, 2};
    EXPECT_FALSE(area.Contains(glm::vec2(outside)));
    EXPECT_EQ(open.PixelAt(outside), closed.PixelAt(outside));
}

// A headless screenshot draws one frame only, once the run has ended: the panel must be in that frame.
TEST_F(DebugPanelOverlayTest, ThePanelIsInTheOnlyFrameARunDraws) {
    renderer->SetDrawsFrames(false);
    Tick();
    renderer->Draw();
    const RenderImage closed = renderer->ReadPixels();
    panel->SetOpen(true);
    Tick(5);
    renderer->Draw();
    EXPECT_GT(PixelsDifferent(closed, renderer->ReadPixels()), 2000);
    ASSERT_TRUE(overlay->PanelArea().has_value());
}

TEST_F(DebugPanelOverlayTest, ATapOnAButtonAsksForItsActionAndNeverReachesTheGame) {
    panel->SetOpen(true);
    Tick(3);
    const std::optional<ScreenArea> button = overlay->ButtonArea(0, 1);
    ASSERT_TRUE(button.has_value());
    const glm::vec2 centre = (button->min + button->max) * 0.5f;
    Input& input = engine->GetInput();
    input.Report(0, centre, true);
    Tick();
    EXPECT_TRUE(input.Pointers().empty());
    input.Report(0, centre, false);
    Tick();
    EXPECT_TRUE(input.Pointers().empty());
    EXPECT_EQ(losses, 0) << "actions wait for the front end";
    panel->RunRequestedActions();
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(wins, 0);

    // A slow frame of three steps, in which the finger lifts at the first and is gone by the drawing.
    input.Report(0, centre, true);
    Tick();
    input.Report(0, centre, false);
    engine->Tick(3.f / 60.f);
    panel->RunRequestedActions();
    EXPECT_EQ(losses, 2) << "a tap that lifted inside a slow frame still presses the button";

    // Closed again, the same place is the game's.
    panel->SetOpen(false);
    Tick();
    input.Report(0, centre, true);
    Tick();
    EXPECT_NE(input.Find(0), nullptr);
}

} // namespace
} // namespace clawline::engine
