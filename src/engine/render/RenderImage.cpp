/*
 * Looks up single pixels by screen point and saves whole images as PNG through stb_image_write,
 * both relying on tightly packed rows of four bytes per pixel.
 */
#include "engine/render/RenderImage.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <algorithm>
#include <system_error>

namespace clawline::engine {

glm::u8vec4 RenderImage::PixelAt(glm::ivec2 screenPoint) const {
    const int x = std::clamp(screenPoint.x, 0, size.x - 1);
    // Screen y counts up while rows count down: in a 4 by 3 image, point (1, 0) is row 2, byte 36.
    const int row = std::clamp(size.y - 1 - screenPoint.y, 0, size.y - 1);
    const auto at = static_cast<std::size_t>((row * size.x + x) * 4);
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

bool WritePng(const RenderImage& image, const std::filesystem::path& path) {
    if (image.size.x <= 0 || image.size.y <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.size.x * image.size.y * 4)) {
        return false;
    }
    if (path.has_parent_path()) {
        std::error_code error;
        // The error is not checked here, as a folder that could not be made shows up as a failed
        // write below.
        std::filesystem::create_directories(path.parent_path(), error);
    }
    return stbi_write_png(path.string().c_str(), image.size.x, image.size.y, 4, image.rgba.data(),
                          image.size.x * 4) != 0;
}

} // namespace clawline::engine
