#pragma once
// Keep world-space UI (labels over the belt) facing the right way.
#include "engine/scene/Component.hpp"

namespace clawline::game {

// Lies flat facing up the screen: looks along -y with its up along +z.
class SetUpDirectionToZPlus final : public engine::Component {
protected:
    void Update() override;
};

// Stays parallel to the screen: faces where the main camera faces.
class LookAtTheCamera final : public engine::Component {
protected:
    void Update() override;
};

} // namespace clawline::game
