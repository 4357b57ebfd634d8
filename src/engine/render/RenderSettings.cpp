/*
 * Holds one sky material for the whole process, built with default colours on first use; SetSky
 * assigns into it, so references returned by Sky see the change.
 */
#include "engine/render/RenderSettings.hpp"

namespace clawline::engine {
namespace {
Material& SkyStorage() {
    static Material sky = [] {
        Material made("DefaultSky", {0.72f, 0.86f, 1.f, 1.f});
        made.SetEmissionColor({0.42f, 0.66f, 0.96f, 1.f});
        return made;
    }();
    return sky;
}
} // namespace

const Material& RenderSettings::Sky() {
    return SkyStorage();
}
void RenderSettings::SetSky(const Material& sky) {
    SkyStorage() = sky;
}

} // namespace clawline::engine
