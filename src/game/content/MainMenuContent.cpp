// The main menu panel as authored: a bright sky, the game's name, the level route winding up between the
// hills and a bank of clouds, and the big play button on the hills. The top corners stay free for the money
// counter (left) and the settings buttons (right).
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Mask.hpp"
#include "engine/canvas/ScrollRect.hpp"
#include "game/content/MoneyIndicatorContent.hpp"
#include "game/content/ScreensContent.hpp"
#include "game/content/SettingsContent.hpp"
#include "game/content/UiWidgets.hpp"
#include "game/screens/LevelsMenuElement.hpp"
#include "game/screens/MainMenuPanel.hpp"
#include "game/screens/MenuSceneMoneyIndicator.hpp"
#include "game/screens/RouteDragScroller.hpp"
#include "game/screens/SpriteLooks.hpp"
#include "game/ui/ButtonAddOn.hpp"

#include <array>
#include <vector>

namespace clawline::game::content {
namespace {

using engine::ImageShape;

constexpr float LevelCellHeight = 290.f;
constexpr float LevelButtonSize = 172.f;
constexpr int RouteDotCount = 3;
constexpr float RouteDotSize = 26.f;
constexpr float RouteBottom = 300.f; // the route's window, from the bottom of the screen
constexpr float RouteTop = 470.f;    // and from the top
// The route's own bottom lies this far below its window, so that the first level's focus (the route 400
// units up) still leaves the route covering the window's bottom edge.
constexpr float RouteOriginDepth = 460.f;

constexpr glm::vec4 SkyTop{0.30f, 0.66f, 0.97f, 1.f};
constexpr glm::vec4 SkyBottom{0.62f, 0.87f, 1.f, 1.f};
constexpr glm::vec4 Cloud{1.f, 1.f, 1.f, 0.92f};
constexpr glm::vec4 FarCloud{1.f, 1.f, 1.f, 0.45f};
constexpr glm::vec4 HillBack{0.38f, 0.76f, 0.38f, 1.f};
constexpr glm::vec4 HillFront{0.46f, 0.84f, 0.40f, 1.f};
constexpr glm::vec4 TitleShadow{0.10f, 0.28f, 0.62f, 0.55f};
constexpr glm::vec4 LockedNumber{0.43f, 0.52f, 0.68f, 1.f};
constexpr glm::vec4 LockedPlay{0.64f, 0.70f, 0.78f, 1.f};
constexpr glm::vec4 Halo{1.f, 1.f, 1.f, 0.38f};
constexpr glm::vec4 BadgeInk{0.30f, 0.38f, 0.56f, 1.f};

glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) {
    return a + (b - a) * t;
}

// The sky as horizontal bands, darker at the top, so that it reads as a gradient.
void BuildSky(engine::RectTransform& panel) {
    constexpr int Bands = 32;
    for (int i = 0; i < Bands; ++i) {
        engine::RectTransform& band = engine::RectTransform::Create("SkyBand", &panel);
        const float low = static_cast<float>(i) / Bands;
        band.SetAnchors({0.f, low}, {1.f, low + 1.f / Bands});
        band.SetOffsets({0.f, 0.f}, {0.f, 1.f}); // overlap a little so no seam shows
        AddShape(band, Mix(SkyBottom, SkyTop, static_cast<float>(i) / (Bands - 1)));
    }
}

// A puffy cloud of overlapping circles on a flat base; `width` sets its size.
void BuildCloud(engine::RectTransform& parent, glm::vec2 at, glm::vec2 position, float width,
                glm::vec4 colour) {
    engine::RectTransform& cloud = Place("Cloud", parent, at, position, {width, width * 0.5f});
    const float h = width * 0.5f;
    struct Puff {
        glm::vec2 centre;
        float size;
    };
    const std::array<Puff, 4> puffs{{{{-0.26f * width, -0.06f * h}, 0.42f * width},
                                     {{-0.02f * width, 0.14f * h}, 0.56f * width},
                                     {{0.24f * width, 0.f}, 0.44f * width},
                                     {{0.f, -0.22f * h}, 0.3f * width}}};
    engine::RectTransform& base = Place("Base", cloud, anchor::Center, {0.f, -0.22f * h}, {width, 0.42f * h});
    AddShape(base, colour, 0.21f * h);
    for (const Puff& puff : puffs) {
        AddShape(Place("Puff", cloud, anchor::Center, puff.centre, glm::vec2(puff.size)), colour, 0.f,
                 ImageShape::Circle);
    }
}

void BuildScenery(engine::RectTransform& panel) {
    engine::RectTransform& scenery = Stretch("Scenery", panel);
    BuildCloud(scenery, {0.f, 0.78f}, {150.f, 0.f}, 300.f, FarCloud);
    BuildCloud(scenery, {1.f, 0.62f}, {-120.f, 0.f}, 360.f, FarCloud);
    BuildCloud(scenery, {0.f, 0.42f}, {110.f, 0.f}, 260.f, FarCloud);
    BuildCloud(scenery, {1.f, 0.28f}, {-160.f, 0.f}, 300.f, FarCloud);
}

// The clouds the route disappears into at the top of its window, and the game's name above them.
void BuildTitle(engine::RectTransform& panel) {
    engine::RectTransform& bank =
        Place("CloudBank", panel, anchor::Top, {0.f, -RouteTop + 40.f}, {1080.f, 0.f});
    const std::array<glm::vec3, 6> clouds{{{-470.f, -10.f, 300.f},
                                           {-280.f, 10.f, 320.f},
                                           {-90.f, -5.f, 320.f},
                                           {100.f, 10.f, 320.f},
                                           {290.f, -5.f, 320.f},
                                           {480.f, 10.f, 300.f}}};
    for (const glm::vec3& cloud : clouds) {
        BuildCloud(bank, anchor::Center, {cloud.x, cloud.y}, cloud.z, Cloud);
    }
    // A scalloped lower edge, so that the bank has no straight line where the route goes in.
    for (int i = 0; i < 11; ++i) {
        const float x = -600.f + 120.f * static_cast<float>(i);
        const float size = i % 2 == 0 ? 130.f : 110.f;
        AddShape(Place("Scallop", bank, anchor::Center, {x, -50.f}, glm::vec2(size)), Cloud, 0.f,
                 ImageShape::Circle);
    }
    Label("TitleShadow", panel, anchor::Top, {0.f, -280.f}, {1000.f, 200.f}, "CLAWLINE", 156.f, TitleShadow);
    Label("Title", panel, anchor::Top, {0.f, -268.f}, {1000.f, 200.f}, "CLAWLINE", 156.f, palette::White);
}

// Rolling hills over the bottom of the route's window, under the level before the one in focus.
void BuildHills(engine::RectTransform& panel) {
    AddShape(Place("HillBack", panel, {0.f, 0.f}, {150.f, -350.f}, {1500.f, 1500.f}), HillBack, 0.f,
             ImageShape::Circle);
    AddShape(Place("HillBack", panel, {1.f, 0.f}, {-80.f, -400.f}, {1500.f, 1500.f}), HillBack, 0.f,
             ImageShape::Circle);
    engine::RectTransform& ground = engine::RectTransform::Create("Ground", &panel);
    ground.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    ground.SetOffsets({0.f, 0.f}, {0.f, 200.f}); // a wide screen's corners stay green too
    AddShape(ground, HillBack);
    AddShape(Place("HillFront", panel, anchor::Bottom, {0.f, 330.f - 1700.f}, {3400.f, 3400.f}), HillFront,
             0.f, ImageShape::Circle);
}

// A round badge with an icon at the lower right of a level button.
engine::GameObject& BuildBadge(engine::RectTransform& button, const char* name, glm::vec4 colour,
                               const char* icon) {
    engine::RectTransform& badge = Place(name, button, {0.84f, 0.16f}, {0.f, 0.f}, {70.f, 70.f});
    AddShape(badge, palette::White, 0.f, ImageShape::Circle);
    AddShape(Stretch("Disc", badge, 6.f), colour, 0.f, ImageShape::Circle);
    Icon("Icon", badge, icon, anchor::Center, {0.f, 0.f}, {36.f, 36.f});
    return badge.gameObject();
}

// One level button: the dotted path toward the next level below everything, then the round button.
engine::GameObject& BuildLevelButton(engine::Transform* parent) {
    engine::RectTransform* parentRect =
        parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    engine::RectTransform& root = engine::RectTransform::Create("LevelSelectionElement", parentRect);
    root.SetSizeDelta({LevelCellHeight, LevelCellHeight});

    engine::RectTransform& routeRect = Place("Route", root, anchor::Center, {0.f, 0.f}, {0.f, 0.f});
    std::vector<engine::Image*> dots;
    for (int i = 0; i < RouteDotCount; ++i) {
        engine::RectTransform& dot =
            Place("Dot", routeRect, anchor::Center, {0.f, 0.f}, glm::vec2(RouteDotSize));
        dots.push_back(&AddShape(dot, palette::White, 0.f, ImageShape::Circle));
    }
    LevelButtonRoute& route = routeRect.gameObject().AddComponent<LevelButtonRoute>(dots);
    engine::RectTransform& halo =
        Place("CurrentHalo", root, anchor::Center, {0.f, 0.f}, glm::vec2(LevelCellHeight - 40.f));
    AddShape(halo, Halo, 0.f, ImageShape::Circle);

    engine::RectTransform& button =
        Place("Button", root, anchor::Center, {0.f, 0.f}, glm::vec2(LevelButtonSize));
    AddShape(Place("Shadow", button, anchor::Center, {0.f, -12.f}, glm::vec2(LevelButtonSize)),
             palette::Shadow, 0.f, ImageShape::Circle);
    AddShape(Place("Rim", button, anchor::Center, {0.f, 0.f}, glm::vec2(LevelButtonSize)), palette::White,
             0.f, ImageShape::Circle);
    engine::Image& face =
        AddShape(Stretch("Face", button, 9.f), palette::White, 0.f, ImageShape::Circle, true);
    AddShape(Place("Shine", button, anchor::Center, {0.f, 44.f}, {96.f, 40.f}), {1.f, 1.f, 1.f, 0.3f}, 20.f);
    engine::Text& number = AddLabel(Stretch("Number", button, 10.f), "", 84.f, palette::White);
    engine::GameObject& completedBadge = BuildBadge(button, "CompletedBadge", palette::Green, "check");
    engine::GameObject& lockedBadge = BuildBadge(button, "LockedBadge", BadgeInk, "lock");
    engine::Button& click = button.gameObject().AddComponent<engine::Button>();
    click.SetTargetGraphic(&face);
    button.gameObject().AddComponent<ButtonAddOn>();

    LevelSelectionElement::Authored authored;
    authored.selfButton = &click;
    authored.levelButtonRoute = &route;
    authored.backgroundImage = &face;
    authored.levelNumberText = &number;
    authored.completedBadge = &completedBadge;
    authored.lockedBadge = &lockedBadge;
    authored.currentHalo = &halo.gameObject();
    authored.numberColour = palette::White;
    authored.lockedNumberColour = LockedNumber;
    root.gameObject().AddComponent<LevelSelectionElement>(authored);
    return root.gameObject();
}

// The route's window (masked, scrolled by dragging) with the route inside it.
LevelsMenuElement& BuildRoute(engine::RectTransform& panel) {
    engine::RectTransform& view = Stretch("RouteView", panel);
    view.SetOffsets({0.f, RouteBottom}, {0.f, -RouteTop});
    view.gameObject().AddComponent<engine::Mask>().SetShowMaskGraphic(false);
    engine::CanvasGroup& buttons = view.gameObject().AddComponent<engine::CanvasGroup>();

    engine::RectTransform& origin =
        Place("RouteOrigin", view, anchor::Bottom, {0.f, -RouteOriginDepth}, {900.f, 0.f});
    engine::RectTransform& map = Place("Map", origin, anchor::Bottom, {0.f, 0.f}, {900.f, 0.f});
    map.SetPivot({0.5f, 0.f});
    map.SetAnchoredPosition({0.f, LevelsMenuElement::FocusBaseY});
    engine::RectTransform& content = Stretch("LevelButtons", map);

    engine::ScrollRect& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.SetContent(&map);
    scroll.SetViewport(&view);
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    view.gameObject().AddComponent<RouteDragScroller>(&scroll, &buttons);

    LevelsMenuElement::Authored authored;
    authored.levelButtonsContent = &content;
    authored.levelSelectionElementTemplate = engine::Template{"UI/LevelSelectionElement", BuildLevelButton};
    authored.mapScroll = &map;
    authored.layout.bottomPadding = 355.f;
    authored.layout.topPadding = 1500.f;
    authored.layout.swayAmplitude = 190.f;
    authored.layout.swayPeriod = 6;
    authored.routeClearance = LevelButtonSize * 0.5f + 6.f;
    return view.gameObject().AddComponent<LevelsMenuElement>(std::move(authored));
}

} // namespace

void BuildMainMenuPanel(engine::RectTransform& panels) {
    engine::RectTransform& rect = Stretch("MainMenuPanel", panels);
    rect.gameObject().AddComponent<engine::CanvasGroup>();
    BuildSky(rect);
    BuildScenery(rect);
    LevelsMenuElement& levels = BuildRoute(rect);
    // The name and the top corners keep clear of a tall phone's notch; the clouds the route goes into come
    // down with them.
    BuildTitle(SafeArea(rect));
    BuildHills(rect);
    // The top corners: the player's money on the left, the settings on the right, level with the title.
    engine::RectTransform& corners = SafeArea(rect);
    BuildMoneyIndicator<MenuSceneMoneyIndicator>(corners, anchor::TopLeft,
                                                 {40.f + MoneyIndicatorSize.x * 0.5f, -130.f}, true);
    BuildSettingsMenu(corners);
    PressButton play = MakeButton("PlayButton", rect, anchor::Bottom, {0.f, 190.f}, {600.f, 200.f},
                                  palette::Green, "PLAY", 96.f);

    MainMenuPanel::Authored authored;
    authored.levelsMenuElement = &levels;
    authored.playButtonAddOn = play.rect.gameObject().GetComponent<ButtonAddOn>();
    authored.playButtonFace = &play.face;
    authored.playColour = palette::Green;
    authored.lockedPlayColour = LockedPlay;
    MainMenuPanel& panel = rect.gameObject().AddComponent<MainMenuPanel>(authored);
    panel.Animation().OpeningAnimationType = AnimationTypes::FadeInOut;
    panel.Animation().ClosingAnimationType = AnimationTypes::FadeInOut;
}

} // namespace clawline::game::content
