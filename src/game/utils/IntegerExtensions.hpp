#pragma once
// Number texts for the money counter and timers.
#include <string>

namespace clawline::game {

class IntegerExtensions {
public:
    // 999, 1.50K, 2.35M, 1.00B; negative amounts get a leading "-". Always a point as decimal separator.
    static std::string AsAbbreviated(int targetInt);
    // Minutes and seconds as "02 : 05".
    static std::string FormatToMmss(int seconds);
    static int ClampBetween(int targetInt, int minValue, int maxValue);

private:
    static std::string _formatToMmssStringBuilder;
};

} // namespace clawline::game
