#include "game/utils/CollectionExtensions.hpp"

#include "engine/core/Errors.hpp"

#include <chrono>

namespace clawline::game {

std::mt19937_64 CollectionExtensions::_random(
    static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

int CollectionExtensions::NextIndex(int count) {
    if (count <= 0) {
        return 0;
    }
    return std::uniform_int_distribution<int>(0, count - 1)(_random);
}

glm::vec3 CollectionExtensions::GetAverageOfVector3s(std::span<const glm::vec3> list) {
    // The mean of no positions would be NaN and poison every transform it reached.
    if (list.empty()) {
        throw engine::ArgumentException("Cannot average an empty list of vectors.", "list");
    }
    glm::vec3 sum(0.f);
    for (const auto& vector : list) {
        sum += vector;
    }
    return sum / static_cast<float>(list.size());
}

} // namespace clawline::game
