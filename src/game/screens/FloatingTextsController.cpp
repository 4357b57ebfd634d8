#include "game/screens/FloatingTextsController.hpp"

#include "engine/core/Errors.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/screens/ScreenPoint.hpp"

namespace clawline::game {

FloatingTextsController::FloatingTextsController(engine::Template floatingTextUiTemplate,
                                                 engine::RectTransform& poolParent)
    : _floatingTextUiTemplate(std::move(floatingTextUiTemplate)), _poolParent(poolParent) {}

void FloatingTextsController::Awake() {
    for (int i = 0; i < InitialPoolSize; ++i) {
        _floatingTextsPool.emplace_back(CreateElement());
    }
}

void FloatingTextsController::SeedRandom(std::uint64_t seed) {
    _seed = seed;
    _random = UniformFloatSource(seed);
    for (const engine::Ref<FloatingTextUiElement>& pooled : _floatingTextsPool) {
        if (FloatingTextUiElement* element = pooled.Get()) {
            element->SeedRandom(seed + ++_created);
        }
    }
}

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
        point += glm::vec2(Between(-MaxOffsetX, MaxOffsetX), Between(-MaxOffsetY, MaxOffsetY));
    }
    FloatingTextUiElement& element = TakeElement();
    engine::GameObject& object = element.gameObject();
    object.GetTransform().SetParent(&transform(), false);
    object.GetTransform().SetLocalPosition(glm::vec3(0.f));
    if (engine::RectTransform* rect = element.SelfRect()) {
        rect->SetAnchoredPosition({0.f, 0.f});
    }
    object.SetActive(true);
    element.SetView(message, Between(MinFontSize, MaxFontSize), color);
    object.GetTransform().SetPosition(glm::vec3(point, transform().Position().z));
    const engine::Ref<FloatingTextsController> self(this);
    element.FancyAnimate(Between(MinDuration, MaxDuration), [self](FloatingTextUiElement& done) {
        if (FloatingTextsController* controller = self.Get()) {
            controller->ReleaseToPool(done);
        }
    });
}

void FloatingTextsController::ReleaseToPool(FloatingTextUiElement& element) {
    engine::Transform* parent = _poolParent ? &_poolParent->transform() : &transform();
    element.gameObject().GetTransform().SetParent(parent, false);
    element.gameObject().SetActive(false);
    _floatingTextsPool.emplace_back(element);
}

} // namespace clawline::game
