/*
 * Keeps the money label in step with an amount and plays the coin burst that leads up to a new
 * count. OnEnable and OnCoinSpent count straight to the player's money, while OnCoinEarnedAt
 * starts a burst and leaves the count to CoinFlight, which calls back through UpdateView when the
 * first coin arrives. Both paths end in ChangeAmountTo, whose tween writes _amount and the label
 * step by step and stops the icon's pulse when it completes. The icon pulse, the count and the
 * landing swell are separate tweens, each ended before a new one of its kind starts.
 */
#include "game/screens/MoneyIndicator.hpp"

#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/UiParticleEmitter.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/screens/ScreenPoint.hpp"
#include "game/services/SoundManager.hpp"
#include "game/utils/IntegerExtensions.hpp"

#include <cmath>
#include <string>

namespace clawline::game {
namespace {

// Heard from where it shows: `screenX` in pixels from the left (the canvas's world space).
void PlayRandomised(const SoundConfiguration::Clip& (SoundConfiguration::*clip)() const, float screenX) {
    SoundManager* sound = SoundManager::Instance();
    const GameConfiguration* configuration = GameConfiguration::Instance();
    if (sound && configuration) {
        sound->PlaySoundEffectOnce((configuration->SoundConfiguration().*clip)(),
                                   SoundEffectPitchMode::Randomized, {}, sound->PanOfScreenX(screenX));
    }
}

// Rides on the coin effect's object and hears its emitter: the spawn sound when the burst starts, and at
// the first coin's arrival the count, the collect sound and the end of the effect.
class CoinFlight final : public engine::Component {
public:
    CoinFlight(engine::UiParticleEmitter& emitter, MoneyIndicator& indicator)
        : _emitter(emitter), _indicator(indicator) {
        _started = emitter.Started.Subscribe(
            [this] { PlayRandomised(&SoundConfiguration::CoinSpawnedSound, transform().Position().x); });
        _reached = emitter.ParticleReachedTarget.Subscribe([this](int) { OnCoinArrived(); });
    }

private:
    // Asks the indicator for its amount at the arrival, not at the launch, so the count goes to
    // whatever it reports by then.
    void OnCoinArrived() {
        // The effect's own place serves for the sound when the indicator is gone.
        float landedX = transform().Position().x;
        if (MoneyIndicator* indicator = _indicator.Get()) {
            indicator->UpdateView(indicator->AmountToUseOnCoinReach(), false);
            indicator->PulseOnCoinLanded();
            landedX = indicator->transform().Position().x;
        }
        PlayRandomised(&SoundConfiguration::CoinCollectedSound, landedX);
        // Dropped before the emitter stops, so that further coins can't start the count, the swell
        // and the sound a second time.
        _reached.Reset();
        // The rest of the burst vanishes with the first arrival.
        if (engine::UiParticleEmitter* emitter = _emitter.Get()) {
            emitter->Stop();
        }
        engine::GameObject::Destroy(gameObject());
    }

    engine::Ref<engine::UiParticleEmitter> _emitter;
    engine::Ref<MoneyIndicator> _indicator;
    // Both handlers capture `this`, so the subscriptions belong to the component and must not
    // outlive it.
    engine::Subscription _started;
    engine::Subscription _reached;
};

} // namespace

MoneyIndicator::MoneyIndicator(Authored authored)
    : _collectibleAmountText(authored.collectibleAmountText), _icon(authored.icon),
      _particlesTemplate(std::move(authored.particlesTemplate)),
      _showWithAbbrevation(authored.showWithAbbrevation) {}

std::int32_t MoneyIndicator::PlayerMoney() {
    PlayerDataController* player = PlayerDataController::Instance();
    std::int32_t money = 0;
    if (player) {
        player->Currencies().TryGetAmount(ResourceType::Money, money);
    }
    return money;
}

void MoneyIndicator::OnEnable() {
    ChangeAmountTo(PlayerMoney(), true);
}

void MoneyIndicator::OnDestroy() {
    // Killed without completing, so the count's OnComplete doesn't run while the indicator is
    // going away.
    _scaleTween.Kill(false);
    _moneyChangeTween.Kill(false);
    _landingTween.Kill(false);
}

void MoneyIndicator::PulseOnCoinLanded() {
    _landingTween.Kill(false);
    // An earlier swell may have been cut off part-way; starting from 1 keeps swells from adding
    // up. The two yoyo loops then take 0.1 s each, from 1 to 1.22 and back to 1.
    transform().SetLocalScale(glm::vec3(1.f));
    _landingTween = engine::Tween::Scale(transform(), LandingPulseScale, LandingPulseSeconds)
                        .SetEase(engine::Ease::OutQuad)
                        .SetLoops(2, engine::LoopType::Yoyo)
                        .Link(gameObject());
}

void MoneyIndicator::OnCoinSpent() {
    ChangeAmountTo(PlayerMoney(), false);
}

// Runs on each step of a count, after _amount is set, so an override gets the values in between
// too.
void MoneyIndicator::SetAmountText(std::int32_t amount) {
    if (engine::Text* label = _collectibleAmountText.Get()) {
        label->SetText(_showWithAbbrevation ? IntegerExtensions::AsAbbreviated(amount)
                                            : std::to_string(amount));
    }
}

void MoneyIndicator::ChangeAmountTo(std::int32_t newAmount, bool isInstant) {
    // A count still running jumps to its end first, so the new one starts from there.
    _scaleTween.Kill(true);
    // Completing runs OnComplete, which sets _amount to the old target, so this must come before
    // _amount is read as the new start.
    _moneyChangeTween.Kill(true);
    engine::Image* icon = _icon.Get();
    if (icon) {
        // The pulse multiplies the original size, so the icon goes back to it first. The pulse
        // loops endlessly until the count's OnComplete ends it.
        icon->transform().SetLocalScale(_iconOriginalScale);
        _scaleTween = engine::Tween::Scale(icon->transform(), _iconOriginalScale * PulseScale, PulseSeconds)
                          .SetLoops(-1, engine::LoopType::Yoyo)
                          .Link(icon->gameObject());
    }
    const std::int64_t from = _amount;
    // Taken in 64 bits, since two 32-bit amounts can lie further apart than 32 bits hold: from
    // -2,000,000,000 to 2,000,000,000 is a change of 4,000,000,000.
    const std::int64_t change = static_cast<std::int64_t>(newAmount) - from;
    const engine::Ref<MoneyIndicator> self(this);
    _moneyChangeTween = engine::Tween::Value(0.f, 1.f, isInstant ? 0.f : CountSeconds,
                                             [self, from, change](float done) {
                                                 if (MoneyIndicator* indicator = self.Get()) {
                                                     // From 100 to 350 the change is 250, so at 0.5 the
                                                     // step is 125 and the label shows 225. Halves round
                                                     // away from zero: a change of -5 at 0.5 gives -3.
                                                     const auto step = static_cast<std::int64_t>(
                                                         std::llround(static_cast<double>(change) * done));
                                                     indicator->_amount =
                                                         static_cast<std::int32_t>(from + step);
                                                     indicator->SetAmountText(indicator->_amount);
                                                 }
                                             })
                            .SetEase(engine::Ease::Linear)
                            .OnComplete([self, newAmount] {
                                MoneyIndicator* indicator = self.Get();
                                if (!indicator) {
                                    return;
                                }
                                // Lands on the exact target whatever the last rounded step was;
                                // the next count starts from this value.
                                indicator->_amount = newAmount;
                                indicator->_scaleTween.Kill(false);
                                if (engine::Image* pulsing = indicator->_icon.Get()) {
                                    pulsing->transform().SetLocalScale(indicator->_iconOriginalScale);
                                }
                            });
}

void MoneyIndicator::OnCoinEarnedAt(glm::vec3 worldPosition) {
    // Without a template no coin flies, so nothing here starts a count either.
    if (!_particlesTemplate.build) {
        return;
    }
    engine::GameObject& effect = engine::Instantiate(_particlesTemplate, &transform());
    auto* emitter = effect.GetComponent<engine::UiParticleEmitter>();
    if (!emitter) {
        throw engine::InvalidOperationException("The coin effect template \"" + _particlesTemplate.path +
                                                "\" carries no particle emitter");
    }
    // Each burst scatters its coins its own way.
    engine::UiParticleSettings settings = emitter->Settings();
    // The first burst adds 7717 to the authored seed, the second 15434. The cast comes before the
    // multiplication so that it wraps as unsigned.
    settings.seed += static_cast<std::uint32_t>(++_effectCount) * 7717u;
    emitter->SetSettings(std::move(settings));
    const glm::vec2 screen = MainCameraScreenPoint(worldPosition);
    effect.GetTransform().SetPosition(glm::vec3(screen, transform().Position().z));
    emitter->SetAttractorTarget(_icon ? _icon->GetRectTransform() : nullptr);
    // Must be added before Play: CoinFlight subscribes in its constructor and would otherwise miss
    // the start of the burst.
    effect.AddComponent<CoinFlight>(*emitter, *this);
    emitter->Play();
}

} // namespace clawline::game
