#pragma once
// Keeps every game object of a run and calls the component hooks in creation order. Each pass walks only
// the components that take part in it (live, started, and with the hook), and look-ups by type go through an
// index per type that is kept as components come and go. Changes during a pass are safe: components made
// during it wait for the next one, and destroyed objects leave only at the end of the frame.
#include "engine/core/EngineModule.hpp"
#include "engine/scene/GameObject.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace clawline::engine {

struct Clock;
class Input;
class RoutineScheduler;
class SceneManager;

// What the objects of a world reach through it: the run's clock, input, routines and modules.
struct WorldParts {
    const Clock& clock;
    Input& input;
    RoutineScheduler& routines;
    EngineModules& modules;
};

class World {
public:
    explicit World(const WorldParts& parts) : _parts(parts) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the running engine, for callers that have no object at hand; throws
    // InvalidOperationException when no engine runs.
    static World& Current();
    static bool Exists() noexcept;
    // The engine hands its world over for its lifetime, and null when it ends.
    static void UseCurrent(World* world) noexcept;

    const Clock& GetClock() const noexcept { return _parts.clock; }
    Input& GetInput() const noexcept { return _parts.input; }
    RoutineScheduler& Routines() const noexcept { return _parts.routines; }
    EngineModules& Modules() const noexcept { return _parts.modules; }
    // The scenes the world's objects belong to (the scene manager made over this world).
    SceneManager& Scenes() const noexcept { return *_scenes; }

    GameObject& CreateObject(std::string name, Transform* parent, Scene* scene);
    // Numbers a component in creation order; every component has its own number, transforms too.
    std::uint64_t NextSerial() noexcept { return _nextSerial++; }
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    // Destroys everything now (the end of a run).
    void DestroyAll();

    void OnAttached(Component& component);
    void OnActiveChanged(GameObject& object, bool wasActive);
    void OnEnabledChanged(Component& component);

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Removes what was destroyed this frame.
    void FlushDestroyed();

    // What belongs to the world without being an object in it (the registry of its game systems, the
    // events its objects raise to each other, the lists a module keeps): one T per world, made on first
    // use and let go with the world, after its objects.
    template <typename T>
    T& Context() {
        const std::size_t index = ContextIndex<T>();
        if (index >= _context.size()) {
            _context.resize(index + 1);
        }
        if (!_context[index]) {
            _context[index] = std::make_shared<T>();
        }
        return *static_cast<T*>(_context[index].get());
    }

    // Every component that is a T, in creation order, with those of inactive objects and those going at the
    // end of the frame; the world's own index, so no list is made.
    template <typename T>
    const std::vector<Component*>& ComponentsOfType() const {
        return IndexOf(component_type::Of<T>(), &IsA<T>);
    }

    // Every live object, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const noexcept { return _objects; }
    template <typename T>
    void FindComponents(std::vector<T*>& out, bool includeInactive) const {
        for (Component* component : IndexOf(component_type::Of<T>(), &IsA<T>)) {
            if (!component->IsDestroyPending() &&
                (includeInactive || component->gameObject().ActiveInHierarchy())) {
                out.push_back(component->As<T>());
            }
        }
    }

private:
    friend class SceneManager;

    // Components in creation order that a pass walks. A pass may add and remove members while it runs.
    // Each member carries the list's bit, so a component that goes away can leave every list it is in.
    class PassList {
    public:
        explicit PassList(std::uint8_t bit) : _bit(bit) {}
        // True when the component is a member (its mark says so; no search).
        bool Holds(const Component& component) const noexcept { return (component._passes & _bit) != 0; }
        void Insert(Component& component);
        void Remove(Component& component);
        // Calls `visit` on each member made before the pass began; it returns false to leave the list.
        template <typename Visit>
        void Run(std::uint64_t lastSerial, Visit&& visit) {
            for (_next = 0; _next < _members.size();) {
                Component& component = *_members[_next++];
                if (component._serial > lastSerial) {
                    break;
                }
                if (!visit(component)) {
                    Remove(component);
                }
            }
            _next = 0;
        }

    private:
        std::vector<Component*> _members;
        std::size_t _next = 0; // the next member a running pass visits
        std::uint8_t _bit;
    };

    static std::size_t NextContextIndex() noexcept;
    template <typename T>
    static std::size_t ContextIndex() noexcept {
        static const std::size_t index = NextContextIndex();
        return index;
    }
    template <typename T>
    static bool IsA(Component* component) {
        return component->As<T>() != nullptr;
    }
    const std::vector<Component*>& IndexOf(std::uint32_t type, bool (*isA)(Component*)) const;
    void JoinPasses(Component& component);
    void LeavePasses(Component& component);
    // Marks the object, its components and everything under it as going at the end of the frame.
    void MarkWithAllBelow(GameObject& object);
    // Runs the last hooks of what goes this round and takes it, transforms included, out of every list.
    void LetGo(std::vector<Component*>& dying);
    void LeaveEveryPass(Component& component);

    void Invoke(Component& component, void (Component::*hook)());
    void GoLive(Component& component);
    void GoDark(Component& component);
    void ForEachInSubtree(GameObject& object, const std::function<void(GameObject&)>& visit);
    void RunPhase(PassList& pass, void (Component::*hook)(), std::uint8_t flag);

    WorldParts _parts;
    SceneManager* _scenes = nullptr;
    std::vector<std::shared_ptr<void>> _context; // before the objects, so that it outlives them
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components; // creation order; transforms are not in it
    struct TypeIndex {
        bool (*isA)(Component*) = nullptr;
        std::vector<Component*> members; // creation order
    };
    mutable std::vector<TypeIndex> _indexes; // by the number of the type looked for; empty until first asked
    PassList _starting{1};                   // live, not started yet
    PassList _updating{2}, _fixedUpdating{4}, _lateUpdating{8};
    std::uint64_t _nextSerial = 1;
    bool _hasPendingDestroy = false;
};

} // namespace clawline::engine
