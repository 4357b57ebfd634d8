/*
 * Builds named scenes through registered functions and takes them down again, at once or spread
 * over frames. LoadScene and a finished asynchronous load both go through Build, which in Single
 * mode first unloads what is loaded, then directs new objects into the new scene while its builder
 * runs. Asynchronous requests wait in a queue that Advance moves on, and slots with generation
 * counters let callers look an operation up by id. Unloaded scenes stay allocated until
 * ReleaseUnloaded, which must follow the world's flush because dying objects still point at them.
 */
#include "engine/scene/SceneManager.hpp"

#include "engine/core/Errors.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"

#include <algorithm>

namespace clawline::engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (_done) {
        callback(*this);
        return;
    }
    _callbacks.push_back(std::move(callback));
}

SceneManager::SceneManager(World& world)
    : _world(world), _persistent(std::make_unique<Scene>("DontDestroyOnLoad", 0, true)) {
    _world._scenes = this;
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    _builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return _builders.contains(name);
}

const SceneManager::Builder& SceneManager::BuilderOf(const std::string& name) const {
    auto it = _builders.find(name);
    if (it == _builders.end()) {
        throw ArgumentException("Scene \"" + name + "\" is not registered", "name");
    }
    return it->second;
}

Scene& SceneManager::Build(const std::string& name, LoadSceneMode mode) {
    const Builder& builder = BuilderOf(name);
    if (mode == LoadSceneMode::Single) {
        // Copy the list: unloading removes scenes from it.
        const std::vector<Scene*> previous = LoadedScenes();
        for (Scene* scene : previous) {
            Unload(*scene);
        }
    }
    _scenes.push_back(std::make_unique<Scene>(name, ++_lastHandle, false));
    Scene& scene = *_scenes.back();
    if (mode == LoadSceneMode::Single || !_active) {
        _active = &scene;
    }
    // Saved and restored because a builder may itself load a scene: once the inner build ends,
    // also by an exception, new objects go to the outer scene again.
    Scene* outer = _building;
    _building = &scene;
    try {
        builder(scene);
    } catch (...) {
        _building = outer;
        throw;
    }
    _building = outer;
    SceneLoaded.Raise(scene, mode);
    return scene;
}

void SceneManager::Unload(Scene& scene) {
    for (const auto& object : _world.Objects()) {
        // Roots are enough, since RequestDestroy marks the whole subtree below each one. It only
        // sets marks, so the object list keeps its shape during this walk.
        if (object->GetScene() == &scene && !object->GetTransform().Parent()) {
            _world.RequestDestroy(*object);
        }
    }
    scene._loaded = false;
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    // Ownership moves here rather than ends: the objects, the comparison below and the
    // SceneUnloaded listeners still use this Scene.
    _unloaded.push_back(std::move(*it));
    _scenes.erase(it);
    if (_active == &scene) {
        _active = _scenes.empty() ? nullptr : _scenes.front().get();
    }
    SceneUnloaded.Raise(scene);
}

Scene& SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    return Build(name, mode);
}

AsyncOperation& SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    BuilderOf(name); // an unknown scene fails now, not frames later
    auto operation = std::make_unique<AsyncOperation>();
    operation->_kind = AsyncOperation::Kind::Load;
    operation->_sceneName = name;
    operation->_mode = mode;
    return Start(std::move(operation));
}

AsyncOperation& SceneManager::UnloadSceneAsync(const std::string& name) {
    if (!GetSceneByName(name)) {
        throw ArgumentException("Scene \"" + name + "\" is not loaded", "name");
    }
    auto operation = std::make_unique<AsyncOperation>();
    operation->_kind = AsyncOperation::Kind::Unload;
    operation->_sceneName = name;
    return Start(std::move(operation));
}

// Gives the operation a slot, reusing a freed one first, and queues it. Raising the generation
// makes ids of earlier users stale: the first operation in slot 0 gets {0, 1}, the next one there
// {0, 2}, and FindOperation then returns null for {0, 1}.
AsyncOperation& SceneManager::Start(std::unique_ptr<AsyncOperation> operation) {
    operation->_startFrame = _world.GetClock().frameCount;
    std::uint32_t slot = static_cast<std::uint32_t>(_operationSlots.size());
    if (_freeOperationSlots.empty()) {
        _operationSlots.emplace_back();
    } else {
        slot = _freeOperationSlots.back();
        _freeOperationSlots.pop_back();
    }
    OperationSlot& entry = _operationSlots[slot];
    entry.operation = operation.get();
    operation->_id = {slot, ++entry.generation};
    _operations.push_back(std::move(operation));
    return *_operations.back();
}

void SceneManager::Release(const AsyncOperation& operation) {
    _operationSlots[operation._id.slot].operation = nullptr;
    _freeOperationSlots.push_back(operation._id.slot);
}

AsyncOperation* SceneManager::FindOperation(SceneOperationId id) const noexcept {
    if (id.generation == 0 || id.slot >= _operationSlots.size()) {
        return nullptr;
    }
    const OperationSlot& entry = _operationSlots[id.slot];
    return entry.generation == id.generation ? entry.operation : nullptr;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.IsLoaded() || scene.IsPersistent()) {
        return false;
    }
    _active = &scene;
    return true;
}

// With several scenes of one name loaded, the one loaded first wins, so it is also the one an
// unload by name takes.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& scene : _scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : _scenes) {
        scenes.push_back(scene.get());
    }
    return scenes;
}

void SceneManager::Complete(AsyncOperation& operation) {
    if (operation._kind == AsyncOperation::Kind::Load) {
        Build(operation._sceneName, operation._mode);
    } else if (Scene* scene = GetSceneByName(operation._sceneName)) {
        // An unload whose scene has gone in the meantime skips this and still completes.
        Unload(*scene);
    }
    operation._progress = 1.f;
    operation._done = true;
    // Taken out of the operation first. As _done is already set, a callback that calls OnCompleted
    // has its new callback run at once and does not touch the list being walked.
    auto callbacks = std::move(operation._callbacks);
    for (auto& callback : callbacks) {
        callback(operation);
    }
}

// With one call per frame, an operation started in frame 10 reaches 0.5 in frame 11 and completes
// in frame 12. It then rests in _finished until the next call frees its slot, so its id still
// works for the rest of frame 12.
void SceneManager::Advance(std::uint64_t frame) {
    _frame = frame;
    for (const auto& operation : _finished) {
        Release(*operation);
    }
    _finished.clear();
    // Operations started during this pass (from a completion callback) begin moving next frame.
    const std::size_t count = _operations.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The operation is a heap object, so this reference holds even if a callback starts
        // another one and _operations reallocates.
        AsyncOperation& operation = *_operations[i];
        if (operation._startFrame >= frame) {
            continue;
        }
        ++operation._stage;
        if (operation._stage == 1) {
            operation._progress = 0.5f;
        } else {
            Complete(operation);
        }
    }
    for (auto it = _operations.begin(); it != _operations.end();) {
        if ((*it)->_done) {
            _finished.push_back(std::move(*it));
            it = _operations.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace clawline::engine
