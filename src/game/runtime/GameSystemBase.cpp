/*
 * Turns a compiler's type name into the short class name under which systems are keyed.
 */
#include "game/runtime/GameSystemBase.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace clawline::game {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc buffer, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop template arguments and namespaces: "clawline::game::SoundManager" -> "SoundManager".
    if (const auto angle = name.find('<'); angle != std::string::npos) {
        // Arguments go first: "a::Box<b::Item>" becomes "a::Box", then "Box"; cutting at the last
        // "::" first would leave "Item>".
        name.erase(angle);
    }
    if (const auto colons = name.rfind("::"); colons != std::string::npos) {
        name.erase(0, colons + 2);
    }
    return name;
}

} // namespace clawline::game
