#include "engine/render/gl/CanvasShaders.hpp"

namespace clawline::engine::gl::shaders {

// aLocal is the point in the shape's own units from its centre (glyphs: the atlas coordinate); aShape holds
// the shape's half size, its corner radius (glyphs: how far the edge moves out) and its kind.
const char* const CanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aShape;
uniform vec2 uTargetSize;
out vec2 vLocal;
out vec4 vColour;
out vec4 vShape;
void main() {
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
    vLocal = aLocal;
    vColour = aColour;
    vShape = aShape;
}
)";

// Shapes and icons are signed distances (negative inside); coverage comes from the distance over its
// on-screen rate of change, so edges stay one pixel soft at any size, scale or turn.
const char* const CanvasFragment = R"(
in vec2 vLocal;
in vec4 vColour;
in vec4 vShape;
uniform sampler2D uAtlas;
uniform float uAlphaCut;
out vec4 fragColour;

float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    radius = min(radius, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
float Segment(vec2 p, vec2 a, vec2 b, float width) {
    vec2 pa = p - a;
    vec2 ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - width;
}
float Star(vec2 p, float r, float inner) {
    const float k = 0.6283185;
    float angle = atan(p.x, p.y);
    float sector = mod(angle + k, 2.0 * k) - k;
    vec2 q = length(p) * vec2(abs(sin(sector)), cos(sector));
    vec2 tip = vec2(0.0, r);
    vec2 valley = inner * r * vec2(sin(k), cos(k));
    vec2 edge = valley - tip;
    float h = clamp(dot(q - tip, edge) / dot(edge, edge), 0.0, 1.0);
    float d = length(q - tip - edge * h);
    float side = (q.x - tip.x) * edge.y - (q.y - tip.y) * edge.x;
    return side > 0.0 ? -d : d;
}
float Triangle(vec2 p, float r) {
    // Pointing right, its middle a little left of centre so it looks centred.
    p.x += r * 0.15;
    const float k = 1.7320508;
    vec2 q = vec2(p.y, p.x);
    q.x = abs(q.x) - r;
    q.y = q.y + r / k;
    if (q.x + k * q.y > 0.0) {
        q = vec2(q.x - k * q.y, -k * q.x - q.y) / 2.0;
    }
    q.x -= clamp(q.x, -2.0 * r, 0.0);
    return -length(q) * sign(q.y);
}
float Gear(vec2 p) {
    float angle = atan(p.y, p.x);
    float teeth = smoothstep(-0.25, 0.25, cos(angle * 8.0));
    float outer = length(p) - mix(0.72, 0.95, teeth);
    return max(outer, -(length(p) - 0.32));
}
float Home(vec2 p) {
    // A roof of two thick strokes over a rounded house with its door cut out.
    float roof = min(Segment(p, vec2(-0.82, 0.02), vec2(0.0, 0.8), 0.13), Segment(p, vec2(0.0, 0.8), vec2(0.82, 0.02), 0.13));
    float body = RoundedBox(p - vec2(0.0, -0.36), vec2(0.56, 0.46), 0.1);
    float door = RoundedBox(p - vec2(0.0, -0.56), vec2(0.16, 0.28), 0.06);
    return min(roof, max(body, -door));
}
float Coverage(float d) {
    float w = max(fwidth(d), 1e-4);
    return clamp(0.5 - d / w, 0.0, 1.0);
}
// The icon's alpha in x and how dark its inner detail is in y.
vec2 Icon(int kind, vec2 p) {
    if (kind == 4) {
        float disc = length(p) - 0.95;
        float ring = abs(length(p) - 0.68) - 0.07;
        return vec2(Coverage(disc), 0.28 * Coverage(ring));
    }
    if (kind == 5) {
        return vec2(Coverage(Star(p - vec2(0.0, 0.06), 0.98, 0.48)), 0.0);
    }
    if (kind == 6) {
        float body = RoundedBox(p - vec2(0.0, -0.32), vec2(0.7, 0.56), 0.16);
        vec2 s = p - vec2(0.0, 0.24);
        float shackle = s.y > 0.0 ? abs(length(s) - 0.42) - 0.12
                                  : max(abs(abs(s.x) - 0.42) - 0.12, -s.y - 0.3);
        float hole = min(length(p - vec2(0.0, -0.24)) - 0.13, RoundedBox(p - vec2(0.0, -0.44), vec2(0.05, 0.16), 0.05));
        return vec2(Coverage(min(body, shackle)), 0.45 * Coverage(hole));
    }
    if (kind == 7) {
        return vec2(Coverage(Triangle(p, 0.82) - 0.06), 0.0);
    }
    if (kind == 8) {
        return vec2(Coverage(Gear(p)), 0.0);
    }
    if (kind == 9) {
        float d = min(Segment(p, vec2(-0.62, 0.02), vec2(-0.2, -0.48), 0.15),
                      Segment(p, vec2(-0.2, -0.48), vec2(0.66, 0.52), 0.15));
        return vec2(Coverage(d), 0.0);
    }
    if (kind == 10) {
        float d = min(Segment(p, vec2(-0.6, -0.6), vec2(0.6, 0.6), 0.16), Segment(p, vec2(-0.6, 0.6), vec2(0.6, -0.6), 0.16));
        return vec2(Coverage(d), 0.0);
    }
    return vec2(Coverage(Home(p)), 0.0);
}

void main() {
    int kind = int(vShape.w + 0.5);
    vec2 halfSize = vShape.xy;
    vec4 colour = vColour;
    if (kind == 3) {
        float distance = texture(uAtlas, vLocal).r;
        float w = max(fwidth(distance) * 0.75, 1e-3);
        float edge = 0.5 - vShape.z;
        colour.a *= smoothstep(edge - w, edge + w, distance);
    } else if (kind >= 4) {
        vec2 icon = Icon(kind, vLocal / max(min(halfSize.x, halfSize.y), 1e-4));
        colour.rgb *= 1.0 - icon.y;
        colour.a *= icon.x;
    } else {
        float radius = kind == 2 ? min(halfSize.x, halfSize.y) : (kind == 1 ? vShape.z : 0.0);
        colour.a *= Coverage(RoundedBox(vLocal, halfSize, radius));
    }
    // A mask's shape writes the stencil only where it is mostly covered.
    if (colour.a <= uAlphaCut) {
        discard;
    }
    fragColour = colour;
}
)";

} // namespace clawline::engine::gl::shaders
