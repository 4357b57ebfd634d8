#pragma once
// Base of everything that lives in a scene and can be destroyed: game objects and components. Each object
// owns a slot in a process-wide registry; `Ref<T>` handles name the slot and its generation, so a handle to a
// destroyed object reads as empty instead of dangling.
#include <cstdint>

namespace clawline::engine {

struct ObjectHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; // generations start at one so that zero can represent "no object"

    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const noexcept { return _handle; }
    // True once Destroy has been asked for; the object goes away at the end of the frame.
    bool IsDestroyPending() const noexcept { return _destroyPending; }

    // The live object behind a handle, or null when it has been destroyed. Inline: every `Ref` read comes
    // here, thousands of times a frame.
    static Object* Resolve(ObjectHandle handle) noexcept {
        if (handle.generation == 0 || handle.slot >= theSlotCount) {
            return nullptr;
        }
        const Slot& slot = theSlots[handle.slot];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

    // A place in the registry: the object there now and how many objects have held it.
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

protected:
    void MarkDestroyPending() noexcept { _destroyPending = true; }

private:
    // The registry's slots as they are now (kept by Object.cpp whenever a slot is added).
    static inline const Slot* theSlots = nullptr;
    static inline std::uint32_t theSlotCount = 0;

    ObjectHandle _handle;
    bool _destroyPending = false;
};

} // namespace clawline::engine
