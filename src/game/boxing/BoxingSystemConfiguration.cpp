/*
 * Both template paths go through one helper that refuses an empty string. Whether a template is
 * registered under a path is not looked at here.
 */
#include "game/boxing/BoxingSystemConfiguration.hpp"

namespace clawline::game {

namespace {

std::string ReadTemplatePath(const engine::AssetNode& node) {
    std::string path = node.As<std::string>();
    if (path.empty()) {
        node.Fail("a template path cannot be empty");
    }
    return path;
}

} // namespace

BoxingSystemConfiguration BoxingSystemConfiguration::Load(const engine::AssetNode& node) {
    BoxingSystemConfiguration config;
    config._boxTemplate = ReadTemplatePath(node["BoxTemplate"]);
    config._boxDispenserTemplate = ReadTemplatePath(node["BoxDispenserTemplate"]);
    return config;
}

} // namespace clawline::game
