// Prints, for each maths library function a game step can call, its results (as bits) over a spread of the
// arguments the game gives it. Built for the desktop and for the browser (tools/maths-agreement/run.sh), the
// two lists say how often the two builds' libraries answer differently.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int Samples = 20000;

// Arguments from `from` to `to`, spread evenly with a little of every bit pattern in between.
double At(int i, double from, double to) {
    const double t = static_cast<double>(i) / Samples;
    return from + (to - from) * t + (to - from) * 1e-7 * std::fmod(i * 0.6180339887, 1.0);
}

template <typename F>
void Report(const char* name, double from, double to, F f) {
    for (int i = 0; i < Samples; ++i) {
        const auto value = f(At(i, from, to));
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof value);
        std::printf("%s %d %llx\n", name, i, static_cast<unsigned long long>(bits));
    }
}

} // namespace

int main() {
    // Angles of rotations, eases and shakes; powers of eases and the canvas scaler; exponentials of
    // smoothing.
    Report("sin", -20.0, 20.0, [](double x) { return std::sin(x); });
    Report("cos", -20.0, 20.0, [](double x) { return std::cos(x); });
    Report("tan", -1.5, 1.5, [](double x) { return std::tan(x); });
    Report("asin", -1.0, 1.0, [](double x) { return std::asin(x); });
    Report("acos", -1.0, 1.0, [](double x) { return std::acos(x); });
    Report("atan2", -20.0, 20.0, [](double x) { return std::atan2(x, 3.0 - x * 0.25); });
    Report("pow", 0.0, 4.0, [](double x) { return std::pow(x, 2.5 - x); });
    Report("exp", -30.0, 30.0, [](double x) { return std::exp(x); });
    Report("log", 1e-6, 1e3, [](double x) { return std::log(x); });
    Report("sinf", -20.0, 20.0, [](double x) { return std::sin(static_cast<float>(x)); });
    Report("cosf", -20.0, 20.0, [](double x) { return std::cos(static_cast<float>(x)); });
    Report("tanf", -1.5, 1.5, [](double x) { return std::tan(static_cast<float>(x)); });
    Report("asinf", -1.0, 1.0, [](double x) { return std::asin(static_cast<float>(x)); });
    Report("acosf", -1.0, 1.0, [](double x) { return std::acos(static_cast<float>(x)); });
    Report("atan2f", -20.0, 20.0,
           [](double x) { return std::atan2(static_cast<float>(x), static_cast<float>(3.0 - x * 0.25)); });
    Report("powf", 0.0, 4.0,
           [](double x) { return std::pow(static_cast<float>(x), static_cast<float>(2.5 - x)); });
    Report("expf", -30.0, 30.0, [](double x) { return std::exp(static_cast<float>(x)); });
    Report("logf", 1e-6, 1e3, [](double x) { return std::log(static_cast<float>(x)); });
    Report("sqrtf", 0.0, 1e3, [](double x) { return std::sqrt(static_cast<float>(x)); });
    Report("fmodf", -20.0, 20.0, [](double x) { return std::fmod(static_cast<float>(x), 6.2831853f); });
    return 0;
}
