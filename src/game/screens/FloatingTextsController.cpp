/*
 * Places and recycles floating words. A spawn projects the scene point to the screen, sends back
 * any word still showing, takes an element from the front of the queue, and fills, places and
 * animates it; the end of the animation returns it to the back. Sizes, offsets and durations come
 * from the controller's random source, while each element draws its own rise.
 */
#include "game/screens/FloatingTextsController.hpp"

#include "engine/core/Errors.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/screens/ComboWordPlace.hpp"
#include "game/screens/ScreenPoint.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#include <vector>

namespace clawline::game {

FloatingTextsController::FloatingTextsController(engine::Template floatingTextUiTemplate,
                                                 engine::RectTransform& poolParent)
    : _floatingTextUiTemplate(std::move(floatingTextUiTemplate)), _poolParent(poolParent) {}

void FloatingTextsController::Awake() {
    for (int i = 0; i < InitialPoolSize; ++i) {
        _floatingTextsPool.emplace_back(CreateElement());
    }
}

// Each element gets its own seed from the running count, so that they do not all rise alike. The
// count is not restarted: after ten creations the first pooled element gets seed + 11. An element
// on show is not in the queue and keeps its current source.
void FloatingTextsController::SeedRandom(std::uint64_t seed) {
    _seed = seed;
    _random = UniformFloatSource(seed);
    for (const engine::Ref<FloatingTextUiElement>& pooled : _floatingTextsPool) {
        if (FloatingTextUiElement* element = pooled.Get()) {
            element->SeedRandom(seed + ++_created);
        }
    }
}

// Builds an inactive element but does not queue it: Awake adds it to the pool, while TakeElement
// hands it straight to the caller.
FloatingTextUiElement& FloatingTextsController::CreateElement() {
    engine::Transform* parent = _poolParent ? &_poolParent->transform() : &transform();
    engine::GameObject& object = engine::Instantiate(_floatingTextUiTemplate, parent);
    auto* element = object.GetComponent<FloatingTextUiElement>();
    if (!element) {
        throw engine::InvalidOperationException("The floating text template \"" +
                                                _floatingTextUiTemplate.path +
                                                "\" carries no floating text element");
    }
    object.GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (engine::RectTransform* rect = element->SelfRect()) {
        rect->SetAnchoredPosition({0.f, 0.f});
    }
    element->SeedRandom(_seed + ++_created);
    object.SetActive(false);
    return *element;
}

// Drops entries whose element no longer exists until a live one turns up, and builds a new one
// when the queue runs out.
FloatingTextUiElement& FloatingTextsController::TakeElement() {
    while (!_floatingTextsPool.empty()) {
        FloatingTextUiElement* pooled = _floatingTextsPool.front().Get();
        _floatingTextsPool.pop_front();
        if (pooled) {
            return *pooled;
        }
    }
    return CreateElement();
}

void FloatingTextsController::SpawnComboText(glm::vec3 worldPos, const std::string& message, glm::vec4 color,
                                             bool randomizePosition) {
    glm::vec2 point = MainCameraScreenPoint(worldPos);
    if (randomizePosition) {
        // Only sideways: up and down the word keeps its place beside the toys.
        point.x += Between(-MaxOffsetX, MaxOffsetX);
    }
    // One word at a time: a new combo takes the place of the word still showing.
    if (FloatingTextUiElement* showing = _showing.Get(); showing && showing->gameObject().ActiveSelf()) {
        // Stopping comes before the release: a tween left running would later complete and release
        // the element a second time, putting it in the queue twice.
        showing->Stop();
        ReleaseToPool(*showing);
    }
    FloatingTextUiElement& element = TakeElement();
    _showing = engine::Ref<FloatingTextUiElement>(element);
    engine::GameObject& object = element.gameObject();
    object.GetTransform().SetParent(&transform(), false);
    object.GetTransform().SetLocalPosition(glm::vec3(0.f));
    // A word cut short may have been stopped mid-wobble.
    object.GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (engine::RectTransform* rect = element.SelfRect()) {
        rect->SetAnchoredPosition({0.f, 0.f});
    }
    object.SetActive(true);
    const float fontSize = Between(MinFontSize, MaxFontSize);
    element.SetView(message, fontSize, color);
    // The place is set before the animation starts, because the rise reads the rect's anchored
    // position as its starting point. The size has to be drawn by then too, as the word's box
    // depends on it.
    object.GetTransform().SetPosition(
        glm::vec3(WordPlace(point, message, fontSize, element), transform().Position().z));
    // The completion goes through a reference, so it does nothing if the controller is gone by
    // then.
    const engine::Ref<FloatingTextsController> self(this);
    element.FancyAnimate(Between(MinDuration, MaxDuration), [self](FloatingTextUiElement& done) {
        if (FloatingTextsController* controller = self.Get()) {
            controller->ReleaseToPool(done);
        }
    });
}

// Gathers what the placement needs, all in screen pixels: the word's box, its climb, the usable
// screen area and the toys' points with their radius.
glm::vec2 FloatingTextsController::WordPlace(glm::vec2 match, const std::string& message, float fontSize,
                                             const FloatingTextUiElement& element) {
    // The word's box from its letters (the font's letters average about 0.62 of the size, the ink adds to
    // both ends), in pixels.
    const float scale = element.transform().LossyScale().x;
    const float letters = static_cast<float>(message.size());
    // For "Combo" at font size 40 and scale 1 the box is (5 * 0.62 + 0.3) * 40 = 136 wide and 1.2
    // * 40 = 48 high.
    const glm::vec2 size = glm::vec2(letters * WordLetterWidth + WordInk, WordLineHeight) * fontSize * scale;
    // The element draws its real rise only when it animates, so the longest one is reserved here.
    const float rise = FloatingTextUiElement::MaxRise * transform().LossyScale().y;
    ComboWordSpace space;
    // The controller's rect covers the screen.
    if (const auto* screen = gameObject().GetComponent<engine::RectTransform>()) {
        const auto corners = screen->WorldCorners();
        space.screenMin = glm::vec2(corners[0]) + ScreenMargin * scale;
        space.screenMax = glm::vec2(corners[2]) - ScreenMargin * scale;
    }
    std::vector<glm::vec2> toys;
    if (const ZumaSystemManager* chains = ZumaSystemManager::Instance()) {
        for (const auto& chain : chains->ToyChains()) {
            for (const engine::Ref<ToyBehaviour>& toy : chain->Toys()) {
                if (const ToyBehaviour* shown = toy.Get()) {
                    toys.push_back(MainCameraScreenPoint(shown->transform().Position()));
                }
            }
        }
        // Projecting two scene points half a toy apart and measuring between them turns the radius
        // into pixels; this one value serves for every toy.
        space.toyRadius =
            glm::length(MainCameraScreenPoint(glm::vec3(ToyBehaviour::Diameter * 0.5f, 0.f, 0.f)) -
                        MainCameraScreenPoint(glm::vec3(0.f)));
    }
    // The span only views the vector, so it is set once the vector has stopped growing, and the
    // vector has to outlive the placement call.
    space.toys = toys;
    return PlaceComboWord(match, size, rise, space);
}

// Call this once per showing, since each call adds a queue entry. Making the element inactive also
// tells SpawnComboText that the word it remembers is no longer on show.
void FloatingTextsController::ReleaseToPool(FloatingTextUiElement& element) {
    engine::Transform* parent = _poolParent ? &_poolParent->transform() : &transform();
    element.gameObject().GetTransform().SetParent(parent, false);
    element.gameObject().SetActive(false);
    _floatingTextsPool.emplace_back(element);
}

} // namespace clawline::game
