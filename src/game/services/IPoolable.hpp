#pragma once
// Something kept in a pool: told when it leaves the pool for use and when it comes back.
namespace clawline::game {

class IPoolable {
public:
    virtual ~IPoolable() = default;
    // Called when the object has been taken from its pool and activated.
    virtual void OnLeavingPool() = 0;
    // Called when the object has been deactivated and put back into its pool.
    virtual void OnReturningToPool() = 0;
};

} // namespace clawline::game
