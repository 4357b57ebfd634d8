#pragma once
// Multicast events. Subscribing returns a Subscription that unsubscribes when it goes away, so a destroyed
// listener is never called. Raising is re-entrant: a listener added while the event is raised is first called
// by the next raise; one removed while it is raised is not called again, even later in the same raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace clawline::engine {

namespace detail {
class EventStateBase {
public:
    virtual ~EventStateBase() = default;
    virtual void Remove(std::uint64_t token) = 0;
};
} // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, std::uint64_t token)
        : _state(std::move(state)), _token(token) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _state = std::move(other._state);
            _token = other._token;
            other._token = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Unsubscribes now (nothing happens when already unsubscribed or when the event is gone).
    void Reset() {
        if (auto state = _state.lock(); state && _token != 0) {
            state->Remove(_token);
        }
        _state.reset();
        _token = 0;
    }
    bool IsActive() const { return _token != 0 && !_state.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> _state;
    std::uint64_t _token = 0;
};

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a listener; keep the Subscription for as long as the listener should hear the event.
    [[nodiscard]] Subscription Subscribe(Listener listener) {
        const std::uint64_t token = ++_state->lastToken;
        _state->listeners.push_back(std::make_unique<Entry>(Entry{token, std::move(listener), true}));
        return Subscription(_state, token);
    }

    // Removes the listener of a subscription (the same as resetting it).
    void Unsubscribe(Subscription& subscription) { subscription.Reset(); }

    // Calls every listener in subscription order; with no listeners it does nothing.
    void Raise(Args... args) const {
        const std::shared_ptr<State> keepAlive = _state; // a listener may destroy the event's owner
        State& state = *keepAlive;
        const std::size_t count = state.listeners.size();
        ++state.raiseDepth;
        for (std::size_t i = 0; i < count; ++i) {
            Entry* entry = state.listeners[i].get();
            if (entry->alive) {
                entry->listener(args...);
            }
        }
        if (--state.raiseDepth == 0) {
            state.Compact();
        }
    }

    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const auto& entry : _state->listeners) {
            count += entry->alive ? 1 : 0;
        }
        return count;
    }

private:
    struct Entry {
        std::uint64_t token;
        Listener listener;
        bool alive;
    };

    struct State final : detail::EventStateBase {
        std::vector<std::unique_ptr<Entry>> listeners;
        std::uint64_t lastToken = 0;
        int raiseDepth = 0;

        void Remove(std::uint64_t token) override {
            for (auto& entry : listeners) {
                if (entry->token == token) {
                    entry->alive = false;
                }
            }
            if (raiseDepth == 0) {
                Compact();
            }
        }
        void Compact() {
            std::erase_if(listeners, [](const std::unique_ptr<Entry>& entry) { return !entry->alive; });
        }
    };

    std::shared_ptr<State> _state;
};

} // namespace clawline::engine
