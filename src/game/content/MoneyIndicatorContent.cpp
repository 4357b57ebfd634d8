/*
 * Builds the money pill and the coin burst that its indicator component works with. The pill, icon
 * and amount are laid out first; the component is added last because it takes pointers to the
 * label and the icon, along with the coin effect's template. That template is registered in the
 * shared resource store on first use, so building an indicator needs no earlier setup call.
 */
#include "game/content/MoneyIndicatorContent.hpp"

#include "engine/canvas/UiParticleEmitter.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/content/UiWidgets.hpp"
#include "game/screens/GameSceneMoneyIndicator.hpp"
#include "game/screens/MenuSceneMoneyIndicator.hpp"

namespace clawline::game::content {
namespace {

inline constexpr glm::vec4 Pill{0.05f, 0.07f, 0.16f, 0.5f};
inline constexpr glm::vec4 CoinGold{1.f, 0.78f, 0.12f, 1.f};

engine::GameObject& BuildCoinEffect(engine::Transform* parent) {
    engine::GameObject& object = engine::GameObject::Create("CoinEffect", parent);
    object.SetLayer(engine::RectTransform::UiLayer);
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({10.f, 10.f});
    engine::UiParticleSettings coins;
    coins.emitCount = 10;
    coins.speed = 900.f;
    coins.speedJitter = 0.6f;
    coins.spreadAngle = 180.f;
    coins.drag = 5.f;
    coins.startSize = 76.f;
    coins.endSize = 64.f;
    coins.startColour = coins.endColour = CoinGold;
    coins.sprite = "coin";
    coins.attractDelay = 0.35f;
    coins.attractTime = 0.5f;
    coins.seed = 0xc01;
    object.AddComponent<engine::UiParticleEmitter>(coins);
    return object;
}

} // namespace

const engine::Template& CoinEffectTemplate() {
    engine::ResourceStore& store = engine::Resources::Store();
    // A template already registered under this path is kept, so later calls only load it.
    if (!store.Has(CoinEffectTemplatePath)) {
        store.RegisterTemplate(CoinEffectTemplatePath, BuildCoinEffect);
    }
    return store.Load<engine::Template>(CoinEffectTemplatePath);
}

template <typename Indicator>
Indicator& BuildMoneyIndicator(engine::RectTransform& parent, glm::vec2 at, glm::vec2 position,
                               bool showWithAbbreviation) {
    engine::RectTransform& rect = Place("MoneyIndicator", parent, at, position, MoneyIndicatorSize);
    // A radius of half the height, 108 / 2 = 54, turns the pill's ends into half circles.
    AddShape(rect, Pill, MoneyIndicatorSize.y * 0.5f);
    const float iconSize = MoneyIndicatorSize.y + 12.f;
    engine::Image& icon =
        Icon("CoinIcon", rect, "coin", {0.f, 0.5f}, {iconSize * 0.42f, 0.f}, glm::vec2(iconSize), CoinGold);
    // The icon is 108 + 12 = 120 wide and centred 50.4 from the pill's left edge, so it ends at
    // 110.4. The amount is 330 - 120 = 210 wide and centred 50.4 right of the middle, so it starts
    // at 165 + 50.4 - 105 = 110.4, right where the icon ends.
    engine::RectTransform& amount = Place("Amount", rect, anchor::Center, {iconSize * 0.42f, 0.f},
                                          {MoneyIndicatorSize.x - iconSize, MoneyIndicatorSize.y});
    engine::Text& label = AddLabel(amount, "0", 64.f, palette::White);
    MoneyIndicator::Authored authored;
    authored.collectibleAmountText = &label;
    authored.icon = &icon;
    authored.particlesTemplate = CoinEffectTemplate();
    authored.showWithAbbrevation = showWithAbbreviation;
    return rect.gameObject().AddComponent<Indicator>(std::move(authored));
}

// The template's body is in this source file, so callers can link only with the types instantiated
// here; another indicator type needs its own line.
template GameSceneMoneyIndicator& BuildMoneyIndicator<GameSceneMoneyIndicator>(engine::RectTransform&,
                                                                               glm::vec2, glm::vec2, bool);
template MenuSceneMoneyIndicator& BuildMoneyIndicator<MenuSceneMoneyIndicator>(engine::RectTransform&,
                                                                               glm::vec2, glm::vec2, bool);

} // namespace clawline::game::content
