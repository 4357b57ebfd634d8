/*
 * Both lookups scan one table, so names and numbers cannot disagree. A number without a row, such
 * as 3, has no name but still has a mask bit.
 */
#include "engine/physics/Layers.hpp"

#include <array>
#include <utility>

namespace clawline::engine {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 7> Named{{
    {Layers::Default, "Default"},
    {Layers::TransparentFX, "TransparentFX"},
    {Layers::IgnoreRaycast, "Ignore Raycast"},
    {Layers::Water, "Water"},
    {Layers::UI, "UI"},
    {Layers::Ball, "Ball"},
    {Layers::ClawBlocker, "ClawBlocker"},
}};

} // namespace

int Layers::NameToLayer(std::string_view name) noexcept {
    for (const auto& [layer, layerName] : Named) {
        if (layerName == name) {
            return layer;
        }
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) noexcept {
    for (const auto& [number, layerName] : Named) {
        if (number == layer) {
            return layerName;
        }
    }
    return {};
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) noexcept {
    LayerMask mask = 0;
    for (std::string_view name : names) {
        // An unknown name gives -1, which MaskOf turns into 0. "Ball" and "ClawBlocker" give 64 |
        // 128 = 192.
        mask |= MaskOf(NameToLayer(name));
    }
    return mask;
}

} // namespace clawline::engine
