#pragma once
// The renderer's shader sources (without their version line, see GlProgram::Header).
namespace clawline::engine::gl::shaders {

// Mesh instances: the lit toon pass, and the inverted hull of the outline pass (uOutlinePixels > 0).
extern const char* const MeshVertex;
extern const char* const MeshLitFragment;
extern const char* const MeshOutlineFragment;
// Soft ellipses on the ground.
extern const char* const BlobVertex;
extern const char* const BlobFragment;
// Camera-facing particle discs.
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;
// Ribbons of line renderers.
extern const char* const LineVertex;
extern const char* const LineFragment;
// The full-screen sky gradient.
extern const char* const SkyVertex;
extern const char* const SkyFragment;

} // namespace clawline::engine::gl::shaders
