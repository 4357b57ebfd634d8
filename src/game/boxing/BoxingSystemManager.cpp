/*
 * Connects the toy chain to the dispenser: toys reported by the chain's event are passed on as a
 * batch, and the dispenser calls back here whenever it needs another box. Both objects are
 * instantiated from templates whose paths come from the configuration. The payout draw is
 * independent of this flow and depends only on the generator's state.
 */
#include "game/boxing/BoxingSystemManager.hpp"

#include "engine/core/Errors.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/boxing/BoxBehaviour.hpp"
#include "game/boxing/BoxDispenser.hpp"
#include "game/boxing/BoxingSystemConfiguration.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#include <string>

namespace clawline::game {

namespace {

// Throws when the template lacks the component, so callers get a reference and need no null check.
template <typename T>
T& InstantiateCarrying(const std::string& path) {
    engine::GameObject& object = engine::Instantiate(engine::Resources::Load<engine::Template>(path));
    T* component = object.GetComponent<T>();
    if (!component) {
        throw engine::InvalidOperationException("The template \"" + path + "\" carries no " +
                                                SimpleTypeName(typeid(T)));
    }
    return *component;
}

} // namespace

void BoxingSystemManager::OnInitialize() {
    const BoxingSystemConfiguration& config = GameConfiguration::Instance()->BoxingSystemConfiguration();
    BoxDispenser& dispenser = InstantiateCarrying<BoxDispenser>(config.BoxDispenserTemplate());
    dispenser.transform().SetPosition({0.f, 0.f, ZPositionOfDispenser});
    _boxDispenser = dispenser;
    // Comes after the positioning because it brings in the first box at once, placed by the
    // dispenser's world-space markers.
    dispenser.Initialize();
    if (ZumaSystemManager* chain = ZumaSystemManager::Instance()) {
        _runsMatched = chain->ToysTakenForBox.Subscribe([this](const ToyList& toys) { PutToysInBox(toys); });
    }
}

void BoxingSystemManager::OnShutdown() {
    _runsMatched.Reset();
}

BoxBehaviour& BoxingSystemManager::GenerateNewBox() {
    return InstantiateCarrying<BoxBehaviour>(
        GameConfiguration::Instance()->BoxingSystemConfiguration().BoxTemplate());
}

BoxDispenser* BoxingSystemManager::Dispenser() const noexcept {
    return _boxDispenser.Get();
}

void BoxingSystemManager::PutToysInBox(const std::vector<engine::Ref<ToyBehaviour>>& toys) {
    _boxDispenser->TakeToysInside(toys);
}

std::int32_t BoxingSystemManager::DrawMoneyForBox() {
    // Drawn by rejection rather than with a library distribution, whose results differ between standard
    // libraries: a seed replays the same payouts everywhere.
    constexpr std::uint64_t span = MaximumMoneyPerBoxExcluded - MinimumMoneyPerBox;
    // The largest multiple of span the generator can reach, so each remainder is equally likely
    // below it. With span 10 the maximum 2^64 - 1 leaves remainder 5, and only the top six values
    // are drawn again.
    constexpr std::uint64_t limit = std::mt19937_64::max() - std::mt19937_64::max() % span;
    std::uint64_t draw = _moneyRandom();
    while (draw >= limit) {
        draw = _moneyRandom();
    }
    // A draw of 27 gives remainder 7 and pays 12.
    return MinimumMoneyPerBox + static_cast<std::int32_t>(draw % span);
}

} // namespace clawline::game
