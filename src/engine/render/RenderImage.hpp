#pragma once
// A frame read back from the GPU: 8-bit RGBA pixels, top row first (the order PNG files use).
#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace clawline::engine {

struct RenderImage {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;

    // The pixel at a screen point (pixels, origin at the bottom left like the game's screen points).
    glm::u8vec4 PixelAt(glm::ivec2 screenPoint) const;
};

// Writes the image as a PNG file (creating its folder); false when it cannot be written.
bool WritePng(const RenderImage& image, const std::filesystem::path& path);

} // namespace clawline::engine
