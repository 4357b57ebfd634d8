/*
 * Keeps one list of hooks and one queue of pending changes for each of the three frame phases.
 * Registering or unregistering wraps the change in a closure and queues it; Dispatch calls the
 * phase's hooks and then applies the queue. The phases are independent, so a change to one waits
 * for that phase's own dispatch.
 */
#include "game/runtime/LoopHelper.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>

namespace clawline::game {

void LoopHelper::EnqueueCallbackModification(ModificationQueue& queue,
                                             std::function<void()> modificationAction) {
    queue.push_back(std::move(modificationAction));
}

void LoopHelper::ProcessQueue(ModificationQueue& queue) {
    // Changes queued while the queue is being worked off run in the same pass.
    while (!queue.empty()) {
        // The change is moved out and popped before it runs, so it stays alive during its own call
        // and may append further changes to the queue.
        std::function<void()> change = std::move(queue.front());
        queue.pop_front();
        if (change) {
            change();
        }
    }
}

void LoopHelper::RegisterCallback(std::vector<UpdateCallback>& list, std::function<void()> action,
                                  std::string systemName) {
    list.emplace_back(std::move(action), std::move(systemName));
}

// Removes only the first match: from A, B, A, removing A leaves B, A. An unknown name changes
// nothing.
void LoopHelper::UnRegisterCallback(std::vector<UpdateCallback>& list, const std::string& systemName) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const UpdateCallback& entry) { return entry.SystemName == systemName; });
    if (it != list.end()) {
        list.erase(it);
    }
}

void LoopHelper::Dispatch(std::vector<UpdateCallback>& list, ModificationQueue& queue) {
    // Registrations wait in the queue, so the list does not grow during this loop. A hook
    // registered beforehand also misses this round: it is added by ProcessQueue below and first
    // runs in the phase's next dispatch.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Caught per hook, so one that throws a standard exception is logged and the rest still
        // run in the same frame.
        try {
            list[i].Callback();
        } catch (const std::exception& error) {
            engine::Log::Error(error.what());
        }
    }
    ProcessQueue(queue);
}

void LoopHelper::RegisterUpdateCallback(std::function<void()> action, std::string systemName) {
    // The closure is mutable so that it can move the captured hook and name into the list; that is
    // fine because each queued change runs only once.
    EnqueueCallbackModification(_updateCallbackModificationQueue,
                                [this, action = std::move(action), name = std::move(systemName)]() mutable {
                                    RegisterCallback(_updateCallbacks, std::move(action), std::move(name));
                                });
}

void LoopHelper::RegisterFixedUpdateCallback(std::function<void()> action, std::string systemName) {
    EnqueueCallbackModification(_fixedUpdateCallbackModificationQueue,
                                [this, action = std::move(action), name = std::move(systemName)]() mutable {
                                    RegisterCallback(_fixedUpdateCallbacks, std::move(action),
                                                     std::move(name));
                                });
}

void LoopHelper::RegisterLateUpdateCallback(std::function<void()> action, std::string systemName) {
    EnqueueCallbackModification(_lateUpdateCallbackModificationQueue,
                                [this, action = std::move(action), name = std::move(systemName)]() mutable {
                                    RegisterCallback(_lateUpdateCallbacks, std::move(action),
                                                     std::move(name));
                                });
}

// Changes apply in the order they were queued. With A, B in the list, unregistering A and then
// registering a new A gives B, A, and the old entry is the one that goes.
void LoopHelper::UnRegisterUpdate(std::string systemName) {
    EnqueueCallbackModification(_updateCallbackModificationQueue, [this, name = std::move(systemName)] {
        UnRegisterCallback(_updateCallbacks, name);
    });
}

void LoopHelper::UnRegisterFixedUpdate(std::string systemName) {
    EnqueueCallbackModification(_fixedUpdateCallbackModificationQueue, [this, name = std::move(systemName)] {
        UnRegisterCallback(_fixedUpdateCallbacks, name);
    });
}

void LoopHelper::UnRegisterLateUpdate(std::string systemName) {
    EnqueueCallbackModification(_lateUpdateCallbackModificationQueue, [this, name = std::move(systemName)] {
        UnRegisterCallback(_lateUpdateCallbacks, name);
    });
}

// A registration still waiting survives this: the list is empty now and holds that hook after the
// phase's next dispatch.
void LoopHelper::Clear() {
    _updateCallbacks.clear();
    _fixedUpdateCallbacks.clear();
    _lateUpdateCallbacks.clear();
}

} // namespace clawline::game
