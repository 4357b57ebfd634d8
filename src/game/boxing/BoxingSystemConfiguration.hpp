#pragma once
// The box packing's authored data: the templates of a box and of the dispenser it stands on.
#include "engine/resources/AssetNode.hpp"

#include <string>

namespace clawline::game {

class BoxingSystemConfiguration {
public:
    // Path of the box template (it carries a BoxBehaviour).
    const std::string& BoxTemplate() const noexcept { return _boxTemplate; }
    // Path of the dispenser template (it carries a BoxDispenser).
    const std::string& BoxDispenserTemplate() const noexcept { return _boxDispenserTemplate; }

    // Reads the asset; an empty template path fails naming the field.
    static BoxingSystemConfiguration Load(const engine::AssetNode& node);

private:
    std::string _boxTemplate;
    std::string _boxDispenserTemplate;
};

} // namespace clawline::game
