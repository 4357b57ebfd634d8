/*
 * Owns the game objects and takes their components through life. OnAttached registers a component,
 * GoLive wakes it and joins it to the start list, RunStarts moves it on to the update lists its
 * hooks ask for, and GoDark takes it out again. Destruction has two steps: RequestDestroy only
 * sets marks, and FlushDestroyed later runs the last hooks, clears the raw pointers and frees the
 * memory. Hooks may change the world while it is being walked, so the walks that run them use
 * copies, fixed counts or an adjusted cursor.
 */
#include "engine/scene/World.hpp"

#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/RoutineScheduler.hpp"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace clawline::engine {
namespace {
World* current = nullptr;
} // namespace

World& World::Current() {
    if (!current) {
        throw InvalidOperationException("No engine is running");
    }
    return *current;
}

bool World::Exists() noexcept {
    return current != nullptr;
}

void World::UseCurrent(World* world) noexcept {
    current = world;
}

World::~World() {
    DestroyAll();
}

std::size_t World::NextContextIndex() noexcept {
    static std::size_t next = 0;
    return next++;
}

GameObject& World::CreateObject(std::string name, Transform* parent, Scene* scene) {
    if (parent) {
        scene = parent->gameObject().GetScene();
    }
    _objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), scene)));
    GameObject& created = *_objects.back();
    if (parent) {
        created.GetTransform().SetParent(parent, false);
    }
    return created;
}

namespace {

// "SoundManager", as the game's developer names it, not the compiler's "N8clawline4game12SoundManagerE".
std::string KindName(const Component& component) {
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : typeid(component).name();
    std::free(readable);
    const std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace

// Keeps one failing hook from stopping the others. GoLive and RunStarts set their flags before the
// call, so an Awake or Start that threw is not repeated. Exceptions not derived from
// std::exception pass through.
void World::Invoke(Component& component, void (Component::*hook)()) {
    try {
        (component.*hook)();
    } catch (const std::exception& error) {
        Log::Error(KindName(component) + " on \"" + component.gameObject().Name() +
                   "\" failed: " + error.what());
    }
}

// Keeps the list in order of serial, which the binary search in Remove needs. A component enabled
// again returns to its old place.
void World::PassList::Insert(Component& component) {
    // Nearly always the newest, so the search ends at the back.
    auto at = _members.end();
    while (at != _members.begin() && (*(at - 1))->_serial > component._serial) {
        --at;
    }
    // Keeps _next on the same member: with serials 2, 5, 9 and _next at 2, inserting 3 shifts 9 to
    // index 3, and _next becomes 3 as well.
    if (static_cast<std::size_t>(at - _members.begin()) < _next) {
        ++_next;
    }
    _members.insert(at, &component);
    component._passes |= _bit;
}

void World::PassList::Remove(Component& component) {
    const auto at = std::lower_bound(
        _members.begin(), _members.end(), component._serial,
        [](const Component* member, std::uint64_t serial) { return member->_serial < serial; });
    if (at == _members.end() || *at != &component) {
        return;
    }
    // The reverse case: dropping 5 from 2, 5, 9 with _next at 2 moves 9 to index 1, and _next must
    // follow or it would pass over 9.
    if (static_cast<std::size_t>(at - _members.begin()) < _next) {
        --_next;
    }
    _members.erase(at);
    component._passes &= static_cast<std::uint8_t>(~_bit);
}

const std::vector<Component*>& World::IndexOf(std::uint32_t type, bool (*isA)(Component*)) const {
    if (type >= _indexes.size()) {
        _indexes.resize(type + 1);
    }
    TypeIndex& index = _indexes[type];
    // The first request for a type scans the components once; from then on OnAttached adds to the
    // index and FlushDestroyed takes from it. Disabled components, and those marked for
    // destruction but not yet flushed, are listed too.
    if (!index.isA) {
        index.isA = isA;
        for (Component* component : _components) {
            if (isA(component)) {
                index.members.push_back(component);
            }
        }
    }
    return index.members;
}

void World::JoinPasses(Component& component) {
    // Until its Start is due a component joins the start list alone, so no update hook comes
    // before Start.
    if (!component._started) {
        _starting.Insert(component);
        return;
    }
    if (component._hooks & Component::UpdateHook) {
        _updating.Insert(component);
    }
    if (component._hooks & Component::FixedUpdateHook) {
        _fixedUpdating.Insert(component);
    }
    if (component._hooks & Component::LateUpdateHook) {
        _lateUpdating.Insert(component);
    }
}

void World::LeavePasses(Component& component) {
    if (!component._started) {
        _starting.Remove(component);
        return;
    }
    _updating.Remove(component);
    _fixedUpdating.Remove(component);
    _lateUpdating.Remove(component);
}

void World::GoLive(Component& component) {
    // Awake runs once, and for a disabled component too, as soon as its object is active.
    if (!component._awoken) {
        component._awoken = true;
        Invoke(component, &Component::Awake);
    }
    // Checked after Awake, which may have disabled, destroyed or deactivated the component, or
    // already made it live through a nested call.
    if (component._enabled && !component._live && !component.IsDestroyPending() &&
        component.gameObject().ActiveInHierarchy()) {
        // Set before OnEnable runs, so that a component which disables itself there is taken back
        // out by GoDark.
        component._live = true;
        JoinPasses(component);
        Invoke(component, &Component::OnEnable);
    }
}

void World::GoDark(Component& component) {
    if (component._live) {
        component._live = false;
        LeavePasses(component);
        Invoke(component, &Component::OnDisable);
    }
}

void World::OnAttached(Component& component) {
    // The serial decides the place in the pass lists, so it must be set before GoLive can insert
    // the component.
    component._serial = NextSerial();
    _components.push_back(&component);
    for (TypeIndex& index : _indexes) {
        if (index.isA && index.isA(&component)) {
            index.members.push_back(&component);
        }
    }
    if (component.gameObject().ActiveInHierarchy()) {
        GoLive(component);
    }
}

void World::OnEnabledChanged(Component& component) {
    if (!component.gameObject().ActiveInHierarchy()) {
        return;
    }
    if (component._enabled) {
        GoLive(component);
    } else {
        // Routines are not stopped here; OnActiveChanged does that when the whole object goes
        // inactive.
        GoDark(component);
    }
}

void World::ForEachInSubtree(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    // Children may be added or moved by a hook; walk a copy of the list.
    const std::vector<Transform*> children = object.GetTransform().Children();
    for (Transform* child : children) {
        // A child switched off by its own flag was inactive before and stays so, so its whole
        // branch is left out.
        if (child->gameObject().ActiveSelf()) {
            ForEachInSubtree(child->gameObject(), visit);
        }
    }
}

void World::OnActiveChanged(GameObject& object, bool wasActive) {
    const bool isActive = object.ActiveInHierarchy();
    if (wasActive == isActive) {
        return;
    }
    ForEachInSubtree(object, [this, isActive](GameObject& at) {
        // Hooks may add components and reallocate the list, hence the index and the fixed count.
        // Additions need no visit, since OnAttached has already dealt with them.
        const std::size_t count = at._components.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& component = *at._components[i];
            if (isActive) {
                GoLive(component);
            } else {
                GoDark(component);
                Routines().StopAllOwnedBy(component.Handle());
            }
        }
    });
}

// Only marks; the object stays in memory until FlushDestroyed, while lookups such as
// FindGameObject already pass over it.
void World::RequestDestroy(GameObject& object) {
    if (object.IsDestroyPending()) {
        return;
    }
    _hasPendingDestroy = true;
    MarkWithAllBelow(object);
}

void World::MarkWithAllBelow(GameObject& object) {
    std::vector<GameObject*> pending{&object};
    while (!pending.empty()) {
        GameObject* at = pending.back();
        pending.pop_back();
        at->MarkDestroyPending();
        for (auto& component : at->_components) {
            component->MarkDestroyPending();
        }
        for (Transform* child : at->GetTransform().Children()) {
            pending.push_back(&child->gameObject());
        }
    }
}

void World::RequestDestroy(Component& component) {
    // The game object holds a raw pointer to its transform, which would dangle if the transform
    // went alone.
    if (component.As<Transform>()) {
        throw InvalidOperationException("A transform goes only with its game object");
    }
    _hasPendingDestroy = true;
    component.MarkDestroyPending();
}

void World::RunStarts() {
    _starting.Run(_nextSerial - 1, [this](Component& component) {
        if (component.IsDestroyPending()) {
            return true;
        }
        // Leaves the start list for the update passes before Start runs, so that Start may disable it.
        _starting.Remove(component);
        component._started = true;
        JoinPasses(component);
        Invoke(component, &Component::Start);
        return true;
    });
}

void World::RunPhase(PassList& pass, void (Component::*hook)(), std::uint8_t flag) {
    pass.Run(_nextSerial - 1, [this, hook, flag](Component& component) {
        if (!component.IsDestroyPending()) {
            Invoke(component, hook);
        }
        // Read after the hook, so a bit the hook has cleared counts at once.
        return (component._hooks & flag) != 0;
    });
}

void World::RunFixedUpdate() {
    RunPhase(_fixedUpdating, &Component::FixedUpdate, Component::FixedUpdateHook);
}
void World::RunUpdate() {
    RunPhase(_updating, &Component::Update, Component::UpdateHook);
}
void World::RunLateUpdate() {
    RunPhase(_lateUpdating, &Component::LateUpdate, Component::LateUpdateHook);
}

void World::LeaveEveryPass(Component& component) {
    for (PassList* pass : {&_starting, &_updating, &_fixedUpdating, &_lateUpdating}) {
        if (pass->Holds(component)) {
            pass->Remove(component);
        }
    }
    if (component._passes != 0) {
        // A list that kept it would read freed memory on its next walk: stop here, where the fault is.
        Log::Error("A component of \"" + component.gameObject().Name() +
                   "\" is still in a pass list as it is destroyed");
        std::abort();
    }
}

void World::LetGo(std::vector<Component*>& dying) {
    dying.clear();
    for (Component* component : _components) {
        if (component->IsDestroyPending()) {
            dying.push_back(component);
        }
    }
    // Hooks may attach components and grow _components, so they run over the collected list.
    // OnDestroy goes only to components that had their Awake.
    for (Component* component : dying) {
        GoDark(*component);
        if (component->_awoken) {
            Invoke(*component, &Component::OnDestroy);
        }
        Routines().StopAllOwnedBy(component->Handle());
    }
    // No hook runs between here and the frees: what leaves the lists now stays out of them. A transform
    // has no hooks, but one shown again after it was hidden did join the start list.
    for (Component* component : dying) {
        LeaveEveryPass(*component);
    }
    // The GameObject constructor does not register its transform in _components, so dying lacks it
    // and it is reached through its object.
    for (auto& object : _objects) {
        if (object->IsDestroyPending()) {
            LeaveEveryPass(object->GetTransform());
        }
    }
}

void World::FlushDestroyed() {
    std::vector<Component*> dying;
    while (_hasPendingDestroy) {
        // Cleared before any hook runs, so a request made by one sets it again and brings another
        // round.
        _hasPendingDestroy = false;
        // A child made under a dying object, or a component added to one, after it was asked to go goes
        // with it: left behind, it would point at freed memory.
        for (const auto& object : _objects) {
            const Transform* parent = object->GetTransform().Parent();
            const bool dyingRoot = object->IsDestroyPending() && !(parent && parent->IsDestroyPending());
            if (dyingRoot) {
                MarkWithAllBelow(*object); // its subtree once, from its top
            }
        }
        // OnDisable and OnDestroy may destroy more; those go in the next round of this loop.
        LetGo(dying);
        const auto dead = [](const Component* component) { return component->IsDestroyPending(); };
        // The raw pointers go before the components they point at are freed below.
        std::erase_if(_components, dead);
        for (TypeIndex& index : _indexes) {
            std::erase_if(index.members, dead);
        }
        for (auto& object : _objects) {
            if (!object->IsDestroyPending()) {
                std::erase_if(object->_components, [](const std::unique_ptr<Component>& component) {
                    return component->IsDestroyPending() && !component->As<Transform>();
                });
            }
        }
        for (auto& object : _objects) {
            Transform& transform = object->GetTransform();
            // A surviving parent would keep a dangling child pointer; a dying one takes its list
            // with it.
            if (object->IsDestroyPending() && transform.Parent() && !transform.Parent()->IsDestroyPending()) {
                auto& siblings = transform.Parent()->_children;
                std::erase(siblings, &transform);
            }
        }
        // Comes last, because the steps above still read the transforms and parents of dying
        // objects. Each object frees its own components.
        std::erase_if(_objects,
                      [](const std::unique_ptr<GameObject>& object) { return object->IsDestroyPending(); });
    }
}

void World::DestroyAll() {
    // Roots are enough, as marking reaches everything below them. No hook runs in this loop, so
    // the list holds still.
    for (auto& object : _objects) {
        if (!object->GetTransform().Parent()) {
            RequestDestroy(*object);
        }
    }
    FlushDestroyed();
}

} // namespace clawline::engine
