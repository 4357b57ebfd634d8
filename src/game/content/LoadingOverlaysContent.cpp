// The three loading overlays as authored: the start-up screen, the screen between scenes and the cut-out
// that hides a level restart.
#include "engine/canvas/CanvasGroup.hpp"
#include "game/content/ScreensContent.hpp"
#include "game/content/UiWidgets.hpp"
#include "game/screens/GameLoadingOverlay.hpp"
#include "game/screens/InterSceneOverlay.hpp"
#include "game/screens/LoadCurrentLevelOverlay.hpp"
#include "game/ui/CutoutMaskUI.hpp"
#include "game/ui/TransitionManager.hpp"

#include <array>
#include <vector>

namespace clawline::game::content {
namespace {

constexpr glm::vec4 Bubble{1.f, 1.f, 1.f, 0.13f};
constexpr glm::vec4 Night{0.02f, 0.03f, 0.07f, 1.f};
constexpr glm::vec4 Clear{0.f, 0.f, 0.f, 0.f};
constexpr int DotCount = 3;

// A full-layer rect with its fade group, ready for a frame's parts and then the frame itself.
engine::RectTransform& FrameRect(engine::RectTransform& layer, std::string name) {
    engine::RectTransform& rect = Stretch(std::move(name), layer);
    rect.gameObject().AddComponent<engine::CanvasGroup>();
    return rect;
}

// The bright sky of the loading screens with a few soft bubbles of light; it keeps taps off the game.
void AddSky(engine::RectTransform& frame) {
    engine::RectTransform& sky = Stretch("Sky", frame);
    AddShape(sky, palette::Sky, 0.f, engine::ImageShape::Rectangle, true);
    struct Light {
        glm::vec2 at, position;
        float size;
    };
    const std::array<Light, 4> lights{{{anchor::TopLeft, {60.f, -160.f}, 720.f},
                                       {anchor::TopRight, {-20.f, -620.f}, 460.f},
                                       {{0.f, 0.f}, {180.f, 260.f}, 620.f},
                                       {{1.f, 0.f}, {-120.f, 60.f}, 880.f}}};
    for (const Light& light : lights) {
        AddShape(Place("Bubble", sky, light.at, light.position, glm::vec2(light.size)), Bubble, 0.f,
                 engine::ImageShape::Circle);
    }
}

// Five toys riding a belt: the game in one picture.
void AddToyChain(engine::RectTransform& parent, glm::vec2 position, float toySize) {
    engine::RectTransform& chain =
        Place("ToyChain", parent, anchor::Center, position, {toySize * 6.4f, toySize * 1.3f});
    AddShape(Place("Belt", chain, anchor::Bottom, {0.f, toySize * 0.12f}, {toySize * 6.4f, toySize * 0.34f}),
             palette::DeepSky, toySize * 0.17f);
    const std::array<glm::vec4, 5> toys{palette::Red, palette::Gold, palette::Green, palette::Violet,
                                        palette::Orange};
    for (std::size_t i = 0; i < toys.size(); ++i) {
        const glm::vec2 at{(static_cast<float>(i) - 2.f) * toySize * 1.15f, toySize * 0.12f};
        AddShape(Place("Rim", chain, anchor::Center, at, glm::vec2(toySize * 1.1f)), palette::White, 0.f,
                 engine::ImageShape::Circle);
        AddShape(Place("Toy", chain, anchor::Center, at, glm::vec2(toySize * 0.9f)), toys[i], 0.f,
                 engine::ImageShape::Circle);
        AddShape(Place("Shine", chain, anchor::Center, at + glm::vec2(-0.2f, 0.22f) * toySize,
                       glm::vec2(toySize * 0.24f)),
                 {1.f, 1.f, 1.f, 0.55f}, 0.f, engine::ImageShape::Circle);
    }
}

// "LOADING" with its dots. The dots drop onto the line the text stands on and bounce back up. Their hop
// keeps the overlays' fixed height in the dots' own units, and the row they ride in is drawn at a quarter of
// that scale, so that they bounce a little under the word's height instead of twice it.
std::vector<engine::RectTransform*> AddLoadingText(engine::RectTransform& parent, glm::vec2 position,
                                                   float fontSize) {
    constexpr float HopScale = 0.25f;
    const float textWidth = fontSize * 4.5f; // about the width of the word in the UI font
    const float dotSize = fontSize * 0.36f;
    const float dotGap = fontSize * 0.6f;
    const float rowWidth = textWidth + DotCount * dotGap;
    engine::RectTransform& row =
        Place("Loading", parent, anchor::Center, position, {rowWidth, fontSize * 1.4f});
    // Right-aligned, so that the dots follow the last letter whatever the font's width.
    AddLabel(Place("LoadingText", row, {0.f, 0.5f}, {textWidth * 0.5f, 0.f}, {textWidth, fontSize * 1.4f}),
             "LOADING", fontSize, palette::White, engine::TextAnchor::MiddleRight);
    // The dots' floor: their bottom on the text's baseline.
    const float floor = -fontSize * 0.35f + dotSize * 0.5f;
    engine::RectTransform& dots =
        Place("LoadingDots", row, {0.f, 0.5f}, {textWidth + dotGap * 0.5f * DotCount, floor},
              glm::vec2(dotGap * DotCount, dotSize) / HopScale);
    dots.transform().SetLocalScale(glm::vec3(HopScale));
    std::vector<engine::RectTransform*> rects;
    for (int i = 0; i < DotCount; ++i) {
        const float x = (static_cast<float>(i) - (DotCount - 1) * 0.5f) * dotGap / HopScale;
        engine::RectTransform& dot =
            Place("Dot", dots, anchor::Center, {x, LoadingTextDots::LoadingTextDotsInitialYPos},
                  glm::vec2(dotSize / HopScale));
        AddShape(dot, palette::White, 0.f, engine::ImageShape::Circle);
        rects.push_back(&dot);
    }
    return rects;
}

} // namespace

void BuildGameLoadingOverlay(engine::RectTransform& overlays) {
    engine::RectTransform& frame = FrameRect(overlays, "GameLoadingOverlay");
    AddSky(frame);
    engine::RectTransform& content = Place("Content", frame, anchor::Center, {0.f, 0.f}, {1080.f, 1920.f});
    Label("TitleShadow", content, anchor::Center, {0.f, 390.f}, {1000.f, 240.f}, "CLAWLINE", 190.f,
          palette::DeepSky);
    Label("Title", content, anchor::Center, {0.f, 404.f}, {1000.f, 240.f}, "CLAWLINE", 190.f);
    AddToyChain(content, {0.f, 140.f}, 110.f);
    AddShape(Place("BarRim", content, anchor::Center, {0.f, -200.f}, {812.f, 116.f}), palette::White, 58.f);
    const ProgressBar bar = MakeProgressBar("ProgressBar", content, anchor::Center, {0.f, -200.f},
                                            {780.f, 84.f}, palette::DeepSky, palette::Gold);
    const std::vector<engine::RectTransform*> dots = AddLoadingText(content, {0.f, -540.f}, 92.f);
    GameLoadingOverlay& overlay = frame.gameObject().AddComponent<GameLoadingOverlay>(&bar.indicator, dots);
    // The first screen is there from the first frame, and at the hand-over the next loading screen takes
    // its place at once.
    overlay.Animation().OpeningAnimationType = AnimationTypes::None;
    overlay.Animation().ClosingAnimationType = AnimationTypes::None;
}

void BuildInterSceneOverlay(engine::RectTransform& overlays) {
    engine::RectTransform& frame = FrameRect(overlays, "InterSceneOverlay");
    AddSky(frame);
    engine::RectTransform& content = Place("Content", frame, anchor::Center, {0.f, 0.f}, {1080.f, 1920.f});
    AddToyChain(content, {0.f, 200.f}, 96.f);
    const std::vector<engine::RectTransform*> dots = AddLoadingText(content, {0.f, -160.f}, 104.f);
    InterSceneOverlay& overlay = frame.gameObject().AddComponent<InterSceneOverlay>(dots);
    // It covers the old scene at once and fades away from the new one.
    overlay.Animation().OpeningAnimationType = AnimationTypes::None;
    overlay.Animation().ClosingAnimationType = AnimationTypes::FadeInOut;
    overlay.Animation().closingAnimationDuration = 0.3f;
}

void BuildLoadCurrentLevelOverlay(engine::RectTransform& overlays) {
    engine::RectTransform& frame = FrameRect(overlays, "LoadCurrentLevelOverlay");
    // The hole: its image only gives the cut-out its round shape.
    engine::RectTransform& hole = Place("Hole", frame, anchor::Center, {0.f, 0.f}, {2400.f, 2400.f});
    AddShape(hole, Clear, 0.f, engine::ImageShape::Circle);
    engine::RectTransform& blackness = Place("Blackness", hole, anchor::Center, {0.f, 0.f}, {1080.f, 1920.f});
    AddShape(blackness, Night, 0.f, engine::ImageShape::Rectangle, true);
    blackness.gameObject().AddComponent<CutoutMaskUI>();
    TransitionManager::Authored authored;
    authored.blackness = &blackness;
    authored.parentMask = &hole;
    authored.transitionCanvas = &frame;
    TransitionManager& transition = frame.gameObject().AddComponent<TransitionManager>(authored);
    LoadCurrentLevelOverlay& overlay = frame.gameObject().AddComponent<LoadCurrentLevelOverlay>(&transition);
    // The cut-out is the whole animation.
    overlay.Animation().OpeningAnimationType = AnimationTypes::None;
    overlay.Animation().ClosingAnimationType = AnimationTypes::None;
}

} // namespace clawline::game::content
