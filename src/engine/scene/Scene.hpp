#pragma once
#include <string>

namespace clawline::engine {

// A loaded scene: a name and the objects that belong to it (objects point at their scene).
class Scene {
public:
    Scene(std::string name, int handle, bool persistent)
        : _name(std::move(name)), _handle(handle), _persistent(persistent) {}
    const std::string& Name() const noexcept { return _name; }
    int Handle() const noexcept { return _handle; }
    bool IsLoaded() const noexcept { return _loaded; }
    // The scene of objects kept across loads.
    bool IsPersistent() const noexcept { return _persistent; }

private:
    friend class SceneManager;
    std::string _name;
    int _handle;
    bool _persistent;
    bool _loaded = true;
};

} // namespace clawline::engine
