/*
 * Builds the settings corner in two arrangements from the same pieces, a gear and two switches.
 * Each builder places a corner rect, fills it through the two Make helpers and then adds a
 * component that receives pointers to the pieces it has to move. No press is handled here: the
 * button and group components take over once they hold those pointers.
 */
#include "game/content/SettingsContent.hpp"

#include "game/content/UiWidgets.hpp"
#include "game/ui/SettingsButton.hpp"
#include "game/ui/TarqSettingsButtonGroup.hpp"
#include "game/ui/TogglerButtonBase.hpp"

namespace clawline::game::content {
namespace {

constexpr float ButtonSize = 150.f;
// Measured to the button's centre, so a 150-unit button leaves 115 - 75 = 40 units free on its
// right and 130 - 75 = 55 above it.
constexpr glm::vec2 CornerOffset{-115.f, -130.f}; // mirrors the home button of the in-game panel

// A round switch: its name over an on tick or an off cross.
template <typename Toggle>
engine::RectTransform& MakeToggle(const std::string& name, engine::RectTransform& parent, glm::vec2 position,
                                  const std::string& caption) {
    PressButton toggle =
        MakeButton(name, parent, anchor::Center, position, {ButtonSize, ButtonSize}, palette::White);
    toggle.face.SetShape(engine::ImageShape::Circle);
    // 36 units: 12 CSS px on a 360-px-wide phone, the smallest a label may be.
    Label("Caption", toggle.rect, anchor::Center, {0.f, 30.f}, {ButtonSize + 10.f, 50.f}, caption, 36.f,
          palette::Ink);
    engine::Image& on =
        Icon("On", toggle.rect, "check", anchor::Center, {0.f, -25.f}, {56.f, 56.f}, palette::Green);
    engine::Image& off =
        Icon("Off", toggle.rect, "cross", anchor::Center, {0.f, -25.f}, {52.f, 52.f}, palette::Red);
    // Both icons share one spot, so the switch component is given both objects and can show the
    // one that fits the setting.
    toggle.rect.gameObject().AddComponent<Toggle>(&toggle.button, &on.gameObject(), &off.gameObject());
    return toggle.rect;
}

// The round gear button.
PressButton MakeGear(engine::RectTransform& parent, engine::RectTransform*& icon) {
    PressButton gear = MakeButton("SettingsButton", parent, anchor::Center, {0.f, 0.f},
                                  {ButtonSize, ButtonSize}, palette::DeepSky);
    // Hands the icon's rect back through the reference, because the callers' components take the
    // icon apart from the gear's own rect.
    icon = Icon("Gear", gear.rect, "gear", anchor::Center, {0.f, 0.f}, {96.f, 96.f}).GetRectTransform();
    return gear;
}

} // namespace

engine::RectTransform& BuildSettingsMenu(engine::RectTransform& parent) {
    engine::RectTransform& corner =
        Place("SettingsCorner", parent, anchor::TopRight, CornerOffset, {ButtonSize, ButtonSize});
    engine::RectTransform& menu =
        Place("SettingsMenu", corner, anchor::Top, {0.f, 0.f}, {ButtonSize + 30.f, 2.f * ButtonSize + 60.f});
    // With the pivot on the top edge, scaling along y unrolls the menu downwards instead of out
    // from its middle. The position is set again afterwards so that this edge, not the centre,
    // lies on the anchor.
    menu.SetPivot({0.5f, 1.f});
    menu.SetAnchoredPosition({0.f, 0.f});
    AddShape(menu, palette::Card, 40.f, engine::ImageShape::RoundedRectangle, true);
    // Centres at +85 and -85 leave 20 units between the two 150-unit switches and 20 units to the
    // card's edges, as the card is 360 high.
    MakeToggle<ToggleSoundEffectsButton>("SoundToggle", menu, {0.f, ButtonSize * 0.5f + 10.f}, "SOUND");
    MakeToggle<ToggleVibrationEffectsButton>("VibrationToggle", menu, {0.f, -ButtonSize * 0.5f - 10.f},
                                             "VIBRATE");
    menu.transform().SetLocalScale({1.f, 0.f, 1.f}); // folded away until the gear is pressed

    engine::RectTransform* icon = nullptr;
    PressButton gear = MakeGear(corner, icon);
    gear.rect.gameObject().AddComponent<SettingsButton>(&icon->transform(), &gear.rect, &menu);
    return corner;
}

engine::RectTransform& BuildSettingsGroup(engine::RectTransform& parent) {
    engine::RectTransform& corner =
        Place("SettingsGroup", parent, anchor::TopRight, CornerOffset, {ButtonSize, ButtonSize});
    // The switches sit under the gear, hidden behind it until they fan out.
    engine::RectTransform& sound =
        MakeToggle<ToggleSoundEffectsButton>("SoundToggle", corner, {0.f, 0.f}, "SOUND");
    engine::RectTransform& vibration =
        MakeToggle<ToggleVibrationEffectsButton>("VibrationToggle", corner, {0.f, 0.f}, "VIBRATE");
    engine::RectTransform* icon = nullptr;
    PressButton gear = MakeGear(corner, icon);
    // The group sits on the corner, the common parent of the gear and both switches.
    corner.gameObject().AddComponent<TarqSettingsButtonGroup>(
        &gear.button, icon, std::vector<engine::RectTransform*>{&sound, &vibration});
    return corner;
}

} // namespace clawline::game::content
