#pragma once
// Shows short texts over the game at the screen point of a place in the scene (the combo words), each from a
// pool of text elements that grows when all are in use.
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Ref.hpp"
#include "engine/resources/Resources.hpp"
#include "game/runtime/SingletonComponent.hpp"
#include "game/screens/FloatingTextUiElement.hpp"
#include "game/utils/UniformFloatSource.hpp"

#include <cstdint>
#include <deque>
#include <string>

namespace clawline::game {

class FloatingTextsController final : public SingletonComponent<FloatingTextsController> {
public:
    static constexpr int InitialPoolSize = 10;
    static constexpr float MaxOffsetX = 25.f;
    static constexpr float MinFontSize = 25.f;
    static constexpr float MaxFontSize = 50.f;
    static constexpr float MinDuration = 0.75f;
    static constexpr float MaxDuration = 1.5f;
    static constexpr std::uint64_t DefaultSeed = 0xc0b0;
    // A word's box in font sizes: the width of a letter and of the ink at its ends, and its height.
    static constexpr float WordLetterWidth = 0.62f;
    static constexpr float WordInk = 0.3f;
    static constexpr float WordLineHeight = 1.2f;
    // The room kept between a word and the screen's edges, in the word's own units.
    static constexpr float ScreenMargin = 8.f;

    // Takes the element template and the pool's parent; `floatingTextUiTemplate` builds one
    // FloatingTextUiElement; pooled elements wait under `poolParent`.
    FloatingTextsController(engine::Template floatingTextUiTemplate, engine::RectTransform& poolParent);

    // Shows a word near the screen point of `worldPos` (moved a little at random when asked) in a random
    // size, rising and fading for a random time, after which it goes back to the pool. The word keeps inside
    // the screen and clear of the toys where it can, and takes the place of the one still showing.
    void SpawnComboText(glm::vec3 worldPos, const std::string& message, glm::vec4 color,
                        bool randomizePosition);
    // Puts an element back: under the pool parent, inactive, last in the queue.
    void ReleaseToPool(FloatingTextUiElement& element);

    // Elements waiting in the pool.
    std::size_t PooledCount() const noexcept { return _floatingTextsPool.size(); }
    // Restarts the controller's randomness (places, sizes, times) and its elements' from a seed.
    void SeedRandom(std::uint64_t seed);

protected:
    // Fills the pool.
    void Awake() override;

private:
    FloatingTextUiElement& CreateElement();
    FloatingTextUiElement& TakeElement();
    // Where the word starts, in pixels, for a match at the screen point `match`.
    glm::vec2 WordPlace(glm::vec2 match, const std::string& message, float fontSize,
                        const FloatingTextUiElement& element);
    float Between(float min, float max) { return min + _random.Range(max - min); }

    engine::Template _floatingTextUiTemplate;
    engine::Ref<engine::RectTransform> _poolParent;
    std::deque<engine::Ref<FloatingTextUiElement>> _floatingTextsPool;
    engine::Ref<FloatingTextUiElement> _showing;
    UniformFloatSource _random{DefaultSeed};
    std::uint64_t _seed = DefaultSeed;
    std::uint64_t _created = 0;
};

} // namespace clawline::game
