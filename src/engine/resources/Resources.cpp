#include "engine/resources/Resources.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

namespace clawline::engine {

void ResourceStore::RegisterTemplate(const std::string& path, std::function<GameObject&(Transform*)> build) {
    Register<Template>(path, [path, build] { return std::make_unique<Template>(Template{path, build}); });
}

GameObject& Instantiate(const Template& source, Transform* parent) {
    return source.build(parent);
}

ResourceStore& Resources::Store() {
    return Engine::Current().Resources();
}

} // namespace clawline::engine
