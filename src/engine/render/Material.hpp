#pragma once
// What a mesh looks like: a base colour, an optional emission, the flash tint toys take on near the grinder,
// and the name of a texture. Plain data; the renderer turns it into shader uniforms.
#include <glm/glm.hpp>

#include <string>

namespace clawline::engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name, glm::vec4 baseColor = glm::vec4(1.f))
        : _name(std::move(name)), _baseColor(baseColor) {}

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // The colour the surface is lit with (rgba, linear 0..1).
    glm::vec4 BaseColor() const noexcept { return _baseColor; }
    void SetBaseColor(glm::vec4 color) noexcept { _baseColor = color; }

    // The light the surface gives off by itself; only drawn while emission is enabled.
    glm::vec4 EmissionColor() const noexcept { return _emissionColor; }
    void SetEmissionColor(glm::vec4 color) noexcept { _emissionColor = color; }
    bool EmissionEnabled() const noexcept { return _emissionEnabled; }
    void SetEmissionEnabled(bool enabled) noexcept { _emissionEnabled = enabled; }

    // How far the surface is blended toward the flash colour: 0 not at all, 1 fully.
    float FlashAmount() const noexcept { return _flashAmount; }
    void SetFlashAmount(float amount) noexcept { _flashAmount = amount; }
    glm::vec4 FlashColor() const noexcept { return _flashColor; }
    void SetFlashColor(glm::vec4 color) noexcept { _flashColor = color; }

    // The texture drawn over the base colour; empty for none.
    const std::string& TextureName() const noexcept { return _textureName; }
    void SetTextureName(std::string name) { _textureName = std::move(name); }

private:
    std::string _name;
    glm::vec4 _baseColor{1.f};
    glm::vec4 _emissionColor{0.f, 0.f, 0.f, 1.f};
    bool _emissionEnabled = false;
    float _flashAmount = 0.f;
    glm::vec4 _flashColor{1.f};
    std::string _textureName;
};

} // namespace clawline::engine
