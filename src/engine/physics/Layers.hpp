#pragma once
// The named layers of a scene's objects, and masks built from them. The numbers are fixed, so a layer
// stored in content means the same in every build.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace clawline::engine {

// A set of layers, one bit per layer number.
using LayerMask = std::uint32_t;

class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Ball = 6;        // the toys the claw probes for
    static constexpr int ClawBlocker = 7; // what stops the claw's probe
    static constexpr int Count = 32;

    // The layer number of a name ("Default", "Ignore Raycast", "Ball", ...), or -1 when no layer has it.
    static int NameToLayer(std::string_view name) noexcept;
    // The name of a layer number, or "" when it has none.
    static std::string_view LayerToName(int layer) noexcept;
    // A mask of the named layers; names of no layer add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names) noexcept;
    // The mask of a single layer number (0 outside 0..31).
    static constexpr LayerMask MaskOf(int layer) noexcept {
        return layer >= 0 && layer < Count ? LayerMask{1} << layer : LayerMask{0};
    }
};

} // namespace clawline::engine
