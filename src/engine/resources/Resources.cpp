/*
 * Keeps a non-owning pointer to the store that look-ups go through, so UseStore must run before
 * Store.
 */
#include "engine/resources/Resources.hpp"

namespace clawline::engine {
namespace {
ResourceStore* current = nullptr;
} // namespace

void ResourceStore::RegisterTemplate(const std::string& path, std::function<GameObject&(Transform*)> build) {
    // The maker runs later, at the first load, so it captures copies of both arguments.
    Register<Template>(path, [path, build] { return std::make_unique<Template>(Template{path, build}); });
}

GameObject& Instantiate(const Template& source, Transform* parent) {
    return source.build(parent);
}

ResourceStore& Resources::Store() {
    if (!current) {
        throw InvalidOperationException("No engine is running");
    }
    return *current;
}

void Resources::UseStore(ResourceStore* store) noexcept {
    current = store;
}

} // namespace clawline::engine
