#pragma once
// Logging shorthands for scene components: the message goes out prefixed with the component's full type name.
#include "engine/scene/Component.hpp"

#include <string>

namespace clawline::game {

class ComponentExtensions {
public:
    static void TarqLog(const engine::Component& component, const std::string& message);
    static void TarqLogError(const engine::Component& component, const std::string& message);
    static void TarqLogWarning(const engine::Component& component, const std::string& message);
    static void TarqLogSuccess(const engine::Component& component, const std::string& message);
    // "[clawline::game::SoundManager]: message"
    static std::string Prefixed(const engine::Component& component, const std::string& message);
};

} // namespace clawline::game
