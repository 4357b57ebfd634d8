#pragma once
// The run-time resource store: authored assets and object templates by path ("GameSystemsConfig", "Toy",
// ...). The game registers how to make each one; the first load makes it and later loads return the same
// asset.
#include "engine/core/Errors.hpp"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace clawline::engine {

class GameObject;
class Transform;

// An object template: instantiating it builds a fresh hierarchy with its authored settings.
struct Template {
    std::string path;
    std::function<GameObject&(Transform* parent)> build;
};

// Builds a fresh copy of the template under the parent (or at the root of the active scene).
GameObject& Instantiate(const Template& source, Transform* parent = nullptr);

class ResourceStore {
public:
    template <typename T>
    void Register(const std::string& path, std::function<std::unique_ptr<T>()> make) {
        _entries.insert_or_assign(
            path, Entry{std::type_index(typeid(T)), [make] { return std::shared_ptr<void>(make()); }, {}});
    }
    // Registers an object template under its path.
    void RegisterTemplate(const std::string& path, std::function<GameObject&(Transform*)> build);
    bool Has(const std::string& path) const { return _entries.contains(path); }

    // The asset at the path; throws KeyNotFoundException naming the path when nothing of type T is there.
    template <typename T>
    T& Load(const std::string& path) {
        auto it = _entries.find(path);
        if (it == _entries.end() || it->second.type != std::type_index(typeid(T))) {
            throw KeyNotFoundException("No resource of the requested type at \"" + path + "\"");
        }
        Entry& entry = it->second;
        if (!entry.loaded) {
            entry.loaded = entry.make();
        }
        return *static_cast<T*>(entry.loaded.get());
    }

private:
    struct Entry {
        std::type_index type;
        std::function<std::shared_ptr<void>()> make;
        std::shared_ptr<void> loaded;
    };
    std::map<std::string, Entry> _entries;
};

// The current run's resource store.
class Resources {
public:
    template <typename T>
    static T& Load(const std::string& path);
    // Throws InvalidOperationException when no engine runs.
    static ResourceStore& Store();
    // The engine hands its store over for its lifetime, and null when it ends.
    static void UseStore(ResourceStore* store) noexcept;
};

template <typename T>
T& Resources::Load(const std::string& path) {
    return Store().Load<T>(path);
}

} // namespace clawline::engine
