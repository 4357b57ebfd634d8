#pragma once
// A process-wide pool of reusable arrays per element type. Rented arrays may be longer than asked for and
// keep whatever their last user left in them. Main thread only.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

namespace clawline::game {

template <typename T>
class SharedArrayPool {
public:
    // An array of at least `minimumLength` elements.
    static std::vector<T> Rent(std::size_t minimumLength) {
        auto& held = Held();
        const auto fits = std::find_if(held.begin(), held.end(), [&](const std::vector<T>& array) {
            return array.size() >= minimumLength;
        });
        if (fits == held.end()) {
            return std::vector<T>(std::bit_ceil(std::max(minimumLength, _smallestLength)));
        }
        std::vector<T> array = std::move(*fits);
        held.erase(fits);
        return array;
    }
    // Takes an array back for later renters; beyond a few held arrays it is simply freed.
    static void Return(std::vector<T>&& array) {
        auto& held = Held();
        if (held.size() < _maximumHeld && !array.empty()) {
            held.push_back(std::move(array));
        }
        array = {};
    }

private:
    static std::vector<std::vector<T>>& Held() {
        static std::vector<std::vector<T>> held;
        return held;
    }
    static constexpr std::size_t _smallestLength = 16;
    static constexpr std::size_t _maximumHeld = 16;
};

} // namespace clawline::game
