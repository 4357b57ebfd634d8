#pragma once
// A piece of the engine that works at fixed points of the frame (tweens, physics, the renderer), and the list
// of them a run keeps. It sits at the bottom so that each module can be one without knowing the engine.
#include <memory>
#include <vector>

namespace clawline::engine {

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void FixedStep() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void Render() {}
    // After each simulation step, once its destroyed objects are gone: a watcher sees the step's outcome.
    virtual void AfterStep() {}
};

// The modules of a run, in the order added (the order they run in).
class EngineModules {
public:
    template <typename T>
    T& Add(std::unique_ptr<T> module) {
        T& added = *module;
        _modules.push_back(std::move(module));
        return added;
    }
    template <typename T>
    T* Find() const {
        for (const auto& module : _modules) {
            if (auto* typed = dynamic_cast<T*>(module.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    // Calls `step` on each module; a module added during the walk joins it.
    template <typename Step>
    void ForEach(Step&& step) {
        for (std::size_t i = 0; i < _modules.size(); ++i) {
            step(*_modules[i]);
        }
    }
    void Clear() { _modules.clear(); }

private:
    std::vector<std::unique_ptr<EngineModule>> _modules;
};

} // namespace clawline::engine
