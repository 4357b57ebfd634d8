#pragma once
// The player's money on screen, counted up or down over a second while the coin icon pulses. In the gameplay
// scene it also plays the coin effect: coins burst from a packed box's place on the screen, fly to the icon,
// and the first to arrive starts the count and swells the counter.
#include "engine/canvas/Image.hpp"
#include "engine/canvas/Text.hpp"
#include "engine/core/Ref.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/Component.hpp"
#include "engine/tween/TweenHandle.hpp"

#include <glm/glm.hpp>

#include <cstdint>

namespace clawline::game {

class MoneyIndicator : public engine::Component {
public:
    static constexpr float CountSeconds = 1.f;
    static constexpr float PulseScale = 1.05f;
    static constexpr float PulseSeconds = 0.02f;
    // The whole counter swells and settles as a coin lands on it.
    static constexpr float LandingPulseScale = 1.22f;
    static constexpr float LandingPulseSeconds = 0.1f;

    // What the layout authors: the amount label, the coin icon the coins fly to, the coin effect.
    struct Authored {
        engine::Text* collectibleAmountText = nullptr;
        engine::Image* icon = nullptr;
        engine::Template particlesTemplate; // builds an object carrying a UiParticleEmitter
        bool showWithAbbrevation = false;
    };

    // Takes the authored parts.
    explicit MoneyIndicator(Authored authored);

    // The amount the count goes to when a coin reaches the icon.
    virtual std::int32_t AmountToUseOnCoinReach() const = 0;
    // Shows an amount in the label, abbreviated ("2.35M") when the indicator is set to.
    virtual void SetAmountText(std::int32_t amount);

    // Counts from the amount shown to the new one (at once when instant).
    void UpdateView(std::int32_t newAmount, bool isInstant) { ChangeAmountTo(newAmount, isInstant); }
    // Counts to the player's money after a purchase.
    void OnCoinSpent();
    // Plays the coin effect from the screen point of a world position to the icon.
    void OnCoinEarnedAt(glm::vec3 worldPosition);
    // Swells the counter and lets it settle back: a coin has landed.
    void PulseOnCoinLanded();

    // The amount shown now.
    std::int32_t Amount() const noexcept { return _amount; }
    // The coin icon the coins fly to.
    engine::Image* Icon() const noexcept { return _icon.Get(); }
    // The label that shows the amount.
    engine::Text* AmountText() const noexcept { return _collectibleAmountText.Get(); }
    // True when large amounts are abbreviated.
    bool ShowsAbbreviated() const noexcept { return _showWithAbbrevation; }

protected:
    // Shows the player's money at once whenever the indicator appears.
    void OnEnable() override;
    void OnDestroy() override;

    // The player's money, or 0 before the player data exists.
    static std::int32_t PlayerMoney();

private:
    void ChangeAmountTo(std::int32_t newAmount, bool isInstant);

    engine::Ref<engine::Text> _collectibleAmountText;
    engine::Ref<engine::Image> _icon;
    engine::Template _particlesTemplate;
    bool _showWithAbbrevation = false;
    glm::vec3 _iconOriginalScale{1.f};
    engine::TweenHandle _scaleTween;
    engine::TweenHandle _moneyChangeTween;
    engine::TweenHandle _landingTween;
    std::int32_t _amount = 0;
    int _effectCount = 0;
};

} // namespace clawline::game
