/*
 * Registers a keyword dictionary set, read from a JSON file, and a template whose object carries a
 * localization controller given that set.
 */
#include "game/content/LocalizationContent.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/services/KeywordDictionarySet.hpp"
#include "game/services/TarqLocalizationController.hpp"

namespace clawline::game::content {

void RegisterLocalizationContent(engine::ResourceStore& resources) {
    resources.Register<KeywordDictionarySet>("KeywordDictionarySet", [] {
        return std::make_unique<KeywordDictionarySet>(
            KeywordDictionarySet::Load(engine::AssetNode::ReadFile("KeywordDictionarySet.json")));
    });
    // The set is loaded when the template is built, not here. The lambda holds the store by
    // reference, so the store must outlive the template's use.
    resources.RegisterTemplate(
        LocalizationControllerTemplate, [&resources](engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& object = engine::GameObject::Create("TarqLocalizationController", parent);
            object.AddComponent<TarqLocalizationController>(
                resources.Load<KeywordDictionarySet>("KeywordDictionarySet"));
            return object;
        });
}

} // namespace clawline::game::content
