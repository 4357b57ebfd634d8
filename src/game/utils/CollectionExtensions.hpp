#pragma once
// Random picks from lists and averaging. All picks draw from one shared generator, seeded from the clock at
// start-up or from --seed, so a headless run replays.
#include <cstdint>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace clawline::game {

class CollectionExtensions {
public:
    // Reseeds the shared generator.
    static void Seed(std::uint64_t seed) { _random.seed(seed); }

    // A uniform index in [0, count); 0 for an empty list.
    template <typename TList>
    static int GetRandomIndex(const TList& list) {
        return NextIndex(static_cast<int>(std::size(list)));
    }
    // A random element, or the default value for an empty list (the generator is left alone then).
    template <typename TList>
    static auto GetRandomElement(const TList& list) {
        using Element = std::remove_cvref_t<decltype(list[0])>;
        if (std::size(list) == 0) {
            return Element{};
        }
        return Element(list[static_cast<std::size_t>(GetRandomIndex(list))]);
    }
    // Fisher-Yates in place, with a generator of its own seeded from the shared one; returns the list.
    template <typename TList>
    static TList& Shuffle(TList& list) {
        std::mt19937_64 random(_random());
        for (auto n = std::size(list); n > 1;) {
            const auto k = std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
            --n;
            std::swap(list[k], list[n]);
        }
        return list;
    }
    // The component-wise mean; fails on an empty list.
    static glm::vec3 GetAverageOfVector3s(std::span<const glm::vec3> list);

private:
    static int NextIndex(int count);

    static std::mt19937_64 _random;
};

} // namespace clawline::game
