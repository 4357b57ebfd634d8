#pragma once
// Named scenes built by builder functions the game registers. Loads and unloads can be immediate (the first
// scene) or asynchronous; an asynchronous operation reports progress and completes in a later frame, never
// inside the call that starts it. Hold an operation across frames by its `SceneOperationId`, never by
// pointer.
#include "engine/core/Event.hpp"
#include "engine/scene/Scene.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace clawline::engine {

class World;

enum class LoadSceneMode { Single, Additive };

// Names an operation's slot and the operation that had it; once the operation has gone the id names nothing.
struct SceneOperationId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; // zero names no operation

    bool operator==(const SceneOperationId&) const = default;
};

class AsyncOperation {
public:
    SceneOperationId Id() const noexcept { return _id; }
    float Progress() const noexcept { return _progress; }
    bool IsDone() const noexcept { return _done; }
    // Called once when the operation completes (at once if it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class SceneManager;
    enum class Kind { Load, Unload };
    SceneOperationId _id;
    Kind _kind = Kind::Load;
    std::string _sceneName;
    LoadSceneMode _mode = LoadSceneMode::Single;
    std::uint64_t _startFrame = 0;
    int _stage = 0;
    float _progress = 0.f;
    bool _done = false;
    std::vector<std::function<void(AsyncOperation&)>> _callbacks;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(World& world);
    ~SceneManager();

    // Registers how to build the scene of that name.
    void RegisterScene(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;

    // Loads a scene now (used for the first scene of a run).
    Scene& LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Starts loading a scene; the returned operation lives until the end of the frame it completes in.
    AsyncOperation& LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    // Starts unloading a loaded scene.
    AsyncOperation& UnloadSceneAsync(const std::string& name);
    // The operation an id names while it lives (until the end of the frame it completes in), else null.
    AsyncOperation* FindOperation(SceneOperationId id) const noexcept;

    Scene* ActiveScene() const noexcept { return _active; }
    // Makes a loaded scene the active one; new objects go there.
    bool SetActiveScene(Scene& scene);
    Scene* GetSceneByName(const std::string& name) const;
    // The loaded scenes in load order (the persistent scene is not among them).
    std::vector<Scene*> LoadedScenes() const;
    Scene& PersistentScene() noexcept { return *_persistent; }
    // The scene that new objects belong to: the one being built, else the active one.
    Scene* SceneForNewObjects() const noexcept { return _building ? _building : _active; }

    // Moves asynchronous operations on; called once per frame by the engine.
    void Advance(std::uint64_t frame);

    Event<Scene&, LoadSceneMode> SceneLoaded;
    Event<Scene&> SceneUnloaded;

private:
    Scene& Build(const std::string& name, LoadSceneMode mode);
    void Unload(Scene& scene);
    void Complete(AsyncOperation& operation);
    AsyncOperation& Start(std::unique_ptr<AsyncOperation> operation);
    void Release(const AsyncOperation& operation);
    const Builder& BuilderOf(const std::string& name) const;

    World& _world;
    std::map<std::string, Builder> _builders;
    std::vector<std::unique_ptr<Scene>> _scenes;   // loaded, in load order
    std::vector<std::unique_ptr<Scene>> _unloaded; // kept until their objects are gone
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    Scene* _building = nullptr;
    int _lastHandle = 0;
    std::vector<std::unique_ptr<AsyncOperation>> _operations;
    std::vector<std::unique_ptr<AsyncOperation>> _finished;
    struct OperationSlot {
        std::uint32_t generation = 0;
        AsyncOperation* operation = nullptr;
    };
    std::vector<OperationSlot> _operationSlots;
    std::vector<std::uint32_t> _freeOperationSlots;
    std::uint64_t _frame = 0;

public:
    // Drops scenes whose objects have been removed (after the world's end-of-frame flush).
    void ReleaseUnloaded() { _unloaded.clear(); }
};

} // namespace clawline::engine
