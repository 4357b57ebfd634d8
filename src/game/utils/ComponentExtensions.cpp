/*
 * Builds log lines that name the component they come from and passes them to TarqLogger at the
 * matching level. All four logging methods go through Prefixed, so the format is decided in one
 * place.
 */
#include "game/utils/ComponentExtensions.hpp"

#include "game/sdk/TarqLogger.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace clawline::game {
namespace {

// typeid on a reference to a polymorphic object gives the most derived type, so a call through the
// base still names the concrete component.
std::string FullTypeName(const engine::Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    // __cxa_demangle allocates the result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // Falls back to the raw name when demangling fails. The returned string is a copy, made before
    // the buffer is freed.
    return status == 0 && demangled ? demangled.get() : mangled;
}

} // namespace

std::string ComponentExtensions::Prefixed(const engine::Component& component, const std::string& message) {
    // Appended in order: `"[" + name` inserts at the front, which GCC 12 takes for an overlapping copy.
    std::string prefixed = "[";
    prefixed.append(FullTypeName(component)).append("]: ").append(message);
    return prefixed;
}

void ComponentExtensions::TarqLog(const engine::Component& component, const std::string& message) {
    TarqLogger::Log(Prefixed(component, message));
}
void ComponentExtensions::TarqLogError(const engine::Component& component, const std::string& message) {
    TarqLogger::LogError(Prefixed(component, message));
}
void ComponentExtensions::TarqLogWarning(const engine::Component& component, const std::string& message) {
    TarqLogger::LogWarning(Prefixed(component, message));
}
void ComponentExtensions::TarqLogSuccess(const engine::Component& component, const std::string& message) {
    TarqLogger::LogSuccess(Prefixed(component, message));
}

} // namespace clawline::game
