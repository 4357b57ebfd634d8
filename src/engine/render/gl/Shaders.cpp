/*
 * Holds GLSL sources as vertex and fragment stages that are linked by name: what a vertex shader
 * puts out, its fragment shader must take in with the same name and type. MeshVertex feeds two
 * fragment shaders, one for the lit surface and one for the outline. Attribute locations are
 * written into the text, so the code that sets up vertex arrays must use the same numbers;
 * GpuMeshCache supplies locations 0 and 1 of MeshVertex.
 */
#include "engine/render/gl/Shaders.hpp"

namespace clawline::engine::gl::shaders {

// Locations 2 to 5 carry the model matrix column by column. The outline push is measured in
// pixels: clip space is 2 units wide after the perspective divide, so 3 pixels in a 1200-pixel
// viewport are 3 * 2 / 1200 = 0.005. Multiplying by clip.w cancels that divide and keeps the line
// equally thick at every depth. A normal with almost no direction on screen gets no push, which
// avoids dividing by zero.
const char* const MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColour;
layout(location = 7) in vec4 aEmission;
layout(location = 8) in vec4 aFlash;
uniform mat4 uViewProjection;
uniform float uOutlinePixels;
uniform vec2 uViewport;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColour;
out vec3 vEmission;
out vec4 vFlash;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    // Dividing by the squared axis scales turns normals correctly under non-uniform scale (no skew).
    vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                       dot(model[2].xyz, model[2].xyz));
    vec3 normal = normalize(mat3(model) * (aNormal / max(scale2, vec3(1e-8))));
    vec4 world = model * vec4(aPosition, 1.0);
    vec4 clip = uViewProjection * world;
    if (uOutlinePixels > 0.0) {
        vec2 outward = (uViewProjection * vec4(normal, 0.0)).xy;
        float len = length(outward);
        outward = len > 1e-5 ? outward / len : vec2(0.0);
        clip.xy += outward * uOutlinePixels * 2.0 / uViewport * clip.w;
    }
    gl_Position = clip;
    vNormal = normal;
    vWorld = world.xyz;
    vColour = aColour;
    vEmission = aEmission.rgb;
    vFlash = aFlash;
}
)";

// uLightDirection points toward the light and must have unit length, since it is used as it comes.
// The tone climbs while the cosine goes from -0.05 to 0.3 and is half lit at 0.125. Ambient is all
// ground at n.y = -1, an even mix at 0 and all sky at 1. Gloss is scaled by lit, so it vanishes on
// the dark side. Emission is added after the flash is mixed in, so a full flash does not hide it.
const char* const MeshLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColour;
in vec3 vEmission;
in vec4 vFlash;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec2 uViewport;
out vec4 fragColour;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uEye - vWorld);
    // Two soft tones instead of a smooth falloff: the painted look of plastic toys.
    float lit = smoothstep(-0.05, 0.3, dot(n, uLightDirection));
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 colour = vColour.rgb * (ambient + uLightColour * lit);
    vec3 halfway = normalize(toEye + uLightDirection);
    float gloss = smoothstep(0.95, 0.985, dot(n, halfway)) * 0.3 * lit;
    float rim = smoothstep(0.6, 1.0, 1.0 - max(dot(n, toEye), 0.0)) * 0.12;
    colour += vec3(gloss) + rim * uSkyAmbient;
    // A gentle vignette keeps the eye on the middle of the play area.
    vec2 fromMiddle = gl_FragCoord.xy / uViewport - 0.5;
    colour *= 1.0 - 0.2 * smoothstep(0.3, 0.85, length(fromMiddle * vec2(1.2, 1.0)));
    colour = mix(colour, vFlash.rgb, vFlash.a) + vEmission;
    fragColour = vec4(colour, vColour.a);
}
)";

// Darkens the instance's colour after its flash, so the line follows a hit flash too. White gives
// (0.38, 0.37, 0.40), and black keeps the small constant tint.
const char* const MeshOutlineFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColour;
in vec3 vEmission;
in vec4 vFlash;
out vec4 fragColour;
void main() {
    vec3 ink = mix(vColour.rgb, vFlash.rgb, vFlash.a) * 0.35 + vec3(0.03, 0.02, 0.05);
    fragColour = vec4(ink, vColour.a);
}
)";

// Spreads the corner over x and z at the centre's height, so the ellipse lies level. vCorner stays
// unscaled, which lets the fragment shader measure distance in radii whatever the ellipse's shape.
const char* const BlobVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCentre;
layout(location = 2) in vec2 aRadii;
layout(location = 3) in float aStrength;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vStrength;
void main() {
    vec3 world = aCentre + vec3(aCorner.x * aRadii.x, 0.0, aCorner.y * aRadii.y);
    gl_Position = uViewProjection * vec4(world, 1.0);
    vCorner = aCorner;
    vStrength = aStrength;
}
)";

// Full strength holds out to 0.3 of the radius and is gone at 1; at 0.65 half of vStrength is
// left. A blob weaker than 0.03 draws nothing at all.
const char* const BlobFragment = R"(
in vec2 vCorner;
in float vStrength;
uniform vec3 uShadowColour;
out vec4 fragColour;
void main() {
    float alpha = vStrength * (1.0 - smoothstep(0.3, 1.0, length(vCorner)));
    // Faint edges must not claim the stencil, or they would block a stronger neighbour's middle.
    if (alpha < 0.03) {
        discard;
    }
    fragColour = vec4(uShadowColour, alpha);
}
)";

// The camera's right and up vectors span the quad, which turns it to the viewer. The size in w is
// a full width, hence the half: with size 2, corner (1, 1) lies one unit right and one up.
const char* const ParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColour;
void main() {
    float halfSize = aPositionSize.w * 0.5;
    vec3 world = aPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * halfSize;
    gl_Position = uViewProjection * vec4(world, 1.0);
    vCorner = aCorner;
    vColour = aColour;
}
)";

// Opaque as vColour.a allows out to 0.7 of the radius, then faded to nothing at 1, so the quad's
// corners beyond the disc are discarded.
const char* const ParticleFragment = R"(
in vec2 vCorner;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float d = length(vCorner);
    float alpha = vColour.a * (1.0 - smoothstep(0.7, 1.0, d));
    if (alpha <= 0.003) {
        discard;
    }
    // Lighter toward the top left, so a puff reads as a little ball.
    float shade = 1.0 - 0.18 * clamp(d + 0.3 * (vCorner.y - vCorner.x), 0.0, 1.0);
    fragColour = vec4(vColour.rgb * shade, alpha);
}
)";

// Positions arrive in world space with the ribbon's width already in them; only the projection
// happens here.
const char* const LineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in float aAcross;
uniform mat4 uViewProjection;
out vec4 vColour;
out float vAcross;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColour = aColour;
    vAcross = aAcross;
}
)";

// Squaring makes both sides of the ribbon alike: the factor is 1 at the middle, 0.8875 at 0.5 and
// 0.55 at 1 or -1.
const char* const LineFragment = R"(
in vec4 vColour;
in float vAcross;
out vec4 fragColour;
void main() {
    // Darker at the edges, so a flat ribbon reads as a round rope.
    float shade = 1.0 - 0.45 * vAcross * vAcross;
    fragColour = vec4(vColour.rgb * shade, vColour.a);
}
)";

// Needs no vertex attributes: vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), one
// triangle that covers the viewport. Depth equals w, which is the far plane, so with depth testing
// on, the comparison must accept equal values to show the sky over a buffer cleared to 1. vHeight
// is 0 at the bottom edge and 1 at the top.
const char* const SkyVertex = R"(
out float vHeight;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
    vHeight = corner.y * 0.5 + 0.5;
}
)";

// The blend eases at both ends: a quarter of the way up, the zenith's share is 0.156 instead of
// 0.25.
const char* const SkyFragment = R"(
in float vHeight;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColour;
void main() {
    fragColour = vec4(mix(uHorizon, uZenith, smoothstep(0.0, 1.0, vHeight)), 1.0);
}
)";

} // namespace clawline::engine::gl::shaders
