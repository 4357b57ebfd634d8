#pragma once
// Draws a mesh with a material at its object's transform. Each renderer owns its material, so tinting one toy
// never tints another.
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/scene/Component.hpp"

namespace clawline::engine {

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(Mesh mesh, Material material) : _mesh(mesh), _material(std::move(material)) {}

    const Mesh& GetMesh() const noexcept { return _mesh; }
    void SetMesh(const Mesh& mesh) noexcept { _mesh = mesh; }
    Material& GetMaterial() noexcept { return _material; }
    const Material& GetMaterial() const noexcept { return _material; }
    void SetMaterial(Material material) { _material = std::move(material); }
    // Toys and claw parts get the outline pass.
    bool Outlined() const noexcept { return _outlined; }
    void SetOutlined(bool outlined) noexcept { _outlined = outlined; }
    bool CastsShadow() const noexcept { return _castsShadow; }
    void SetCastsShadow(bool casts) noexcept { _castsShadow = casts; }

private:
    Mesh _mesh;
    Material _material;
    bool _outlined = false;
    bool _castsShadow = true;
};

} // namespace clawline::engine
