#pragma once
// The one component that receives the engine's frame phases and calls the registered system hooks. Every
// change to its lists waits in a queue until the current dispatch of that phase is over, so a hook may
// register or unregister anything at any time.
#include "engine/scene/Component.hpp"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace clawline::game {

struct UpdateCallback {
    UpdateCallback(std::function<void()> callback, std::string systemName)
        : Callback(std::move(callback)), SystemName(std::move(systemName)) {}

    std::function<void()> Callback;
    std::string SystemName;
};

class LoopHelper final : public engine::Component {
public:
    // Queues the hook to join the frame-update phase.
    void RegisterUpdateCallback(std::function<void()> action, std::string systemName);
    // Queues the hook to join the fixed-step phase.
    void RegisterFixedUpdateCallback(std::function<void()> action, std::string systemName);
    // Queues the hook to join the late-update phase.
    void RegisterLateUpdateCallback(std::function<void()> action, std::string systemName);
    // Queues the removal of the first frame-update entry with the key.
    void UnRegisterUpdate(std::string systemName);
    void UnRegisterFixedUpdate(std::string systemName);
    void UnRegisterLateUpdate(std::string systemName);
    // Empties the three lists at once; queued changes stay queued.
    void Clear();

    const std::vector<UpdateCallback>& UpdateCallbacks() const noexcept { return _updateCallbacks; }
    const std::vector<UpdateCallback>& FixedUpdateCallbacks() const noexcept { return _fixedUpdateCallbacks; }
    const std::vector<UpdateCallback>& LateUpdateCallbacks() const noexcept { return _lateUpdateCallbacks; }

    // Runs one phase's hooks and then its queued changes (the engine's phases call these).
    void DispatchUpdate() { Dispatch(_updateCallbacks, _updateCallbackModificationQueue); }
    void DispatchFixedUpdate() { Dispatch(_fixedUpdateCallbacks, _fixedUpdateCallbackModificationQueue); }
    void DispatchLateUpdate() { Dispatch(_lateUpdateCallbacks, _lateUpdateCallbackModificationQueue); }

protected:
    void Update() override { DispatchUpdate(); }
    void FixedUpdate() override { DispatchFixedUpdate(); }
    void LateUpdate() override { DispatchLateUpdate(); }

private:
    using ModificationQueue = std::deque<std::function<void()>>;

    static void EnqueueCallbackModification(ModificationQueue& queue,
                                            std::function<void()> modificationAction);
    static void ProcessQueue(ModificationQueue& queue);
    static void RegisterCallback(std::vector<UpdateCallback>& list, std::function<void()> action,
                                 std::string systemName);
    static void UnRegisterCallback(std::vector<UpdateCallback>& list, const std::string& systemName);
    static void Dispatch(std::vector<UpdateCallback>& list, ModificationQueue& queue);

    std::vector<UpdateCallback> _updateCallbacks;
    std::vector<UpdateCallback> _fixedUpdateCallbacks;
    std::vector<UpdateCallback> _lateUpdateCallbacks;
    ModificationQueue _updateCallbackModificationQueue;
    ModificationQueue _fixedUpdateCallbackModificationQueue;
    ModificationQueue _lateUpdateCallbackModificationQueue;
};

} // namespace clawline::game
