/*
 * Turns the canvas trees into one list of quads and draws it with the stencil as the mask counter.
 * Draw clears the batch, walks each root canvas through AddTree and hands the result to Submit,
 * the step that uploads and draws it. AddTree carries the group alpha and the mask depth down; a
 * pixel belongs to the current children when its stencil value equals that depth. OpenClip and
 * CloseClip must therefore stay exact opposites, or everything drawn later tests against wrong
 * values. The batch, canvas and particle lists are members reused by each frame.
 */
#include "engine/render/CanvasRenderer.hpp"

#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/InverseMask.hpp"
#include "engine/canvas/Mask.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/Text.hpp"
#include "engine/render/gl/GlProgram.hpp"
#include "engine/render/gl/GlyphAtlas.hpp"
#include "engine/render/gl/StreamBuffer.hpp"
#include "engine/scene/GameObject.hpp"

#include <cmath>
#include <cstddef>
#include <utility>

namespace clawline::engine {
namespace {

using gl::shaders::CanvasKind;

constexpr std::pair<std::string_view, CanvasKind> Icons[] = {
    {"coin", CanvasKind::Coin},   {"star", CanvasKind::Star}, {"lock", CanvasKind::Lock},
    {"play", CanvasKind::Play},   {"gear", CanvasKind::Gear}, {"check", CanvasKind::Check},
    {"cross", CanvasKind::Cross}, {"home", CanvasKind::Home},
};

// Looks at the component's own switch only; AddTree has already turned back at inactive objects.
template <typename T>
T* Enabled(const GameObject& object) {
    T* component = object.GetComponent<T>();
    return component && component->Enabled() ? component : nullptr;
}

CanvasKind ShapeKind(ImageShape shape) {
    switch (shape) {
    case ImageShape::RoundedRectangle:
        return CanvasKind::RoundedRectangle;
    case ImageShape::Circle:
        return CanvasKind::Circle;
    default:
        return CanvasKind::Rectangle;
    }
}

QuadCorners Corners(const Rectangle& rect) {
    return {rect.Min(), glm::vec2(rect.Min().x, rect.Max().y), rect.Max(),
            glm::vec2(rect.Max().x, rect.Min().y)};
}

// The matrix is taken as affine: z and w of the result are dropped, with no perspective division.
QuadCorners ToScreen(const glm::mat4& toScreen, const QuadCorners& local) {
    QuadCorners screen{};
    for (std::size_t i = 0; i < local.size(); ++i) {
        screen[i] = glm::vec2(toScreen * glm::vec4(local[i], 0.f, 1.f));
    }
    return screen;
}

// The quad of a shape in its rect: its points from the rect's centre, cut to `part` of the rect.
QuadCorners FromCentre(const Rectangle& part, const Rectangle& whole) {
    QuadCorners local = Corners(part);
    for (glm::vec2& point : local) {
        point -= whole.Center();
    }
    return local;
}

} // namespace

// The GL objects of the canvas. A context must be current both when this is built and when it is
// destroyed.
struct CanvasRenderer::Gpu {
    gl::GlProgram program{"canvas", gl::shaders::CanvasVertex, gl::shaders::CanvasFragment};
    gl::StreamBuffer vertices;
    GLuint vertexArray = 0;
    GLint targetSize = -1;
    GLint alphaCut = -1;
    gl::GlyphAtlas atlas;

    explicit Gpu(std::span<const std::filesystem::path> fontFiles) : atlas(fontFiles) {
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        // An attribute pointer records the array buffer bound at the time it is set, so the stream
        // buffer comes before the attributes.
        vertices.Fill(nullptr, 0);
        const auto attribute = [](GLuint location, GLint components, std::size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                                  reinterpret_cast<const void*>(offset));
        };
        // The locations and component counts must agree with the inputs of the canvas vertex
        // shader and the fields of CanvasVertex.
        attribute(0, 2, offsetof(CanvasVertex, position));
        attribute(1, 2, offsetof(CanvasVertex, local));
        attribute(2, 4, offsetof(CanvasVertex, colour));
        attribute(3, 4, offsetof(CanvasVertex, shape));
        glBindVertexArray(0);
        // glUniform sets values on the program in use, so Use comes first. Unit 0 is the one
        // Submit binds the atlas to.
        program.Use();
        glUniform1i(program.Uniform("uAtlas"), 0);
        targetSize = program.Uniform("uTargetSize");
        alphaCut = program.Uniform("uAlphaCut");
    }
    ~Gpu() { glDeleteVertexArrays(1, &vertexArray); }
};

CanvasRenderer::CanvasRenderer() : CanvasRenderer(gl::GlyphAtlas::DefaultFontFiles()) {}

CanvasRenderer::CanvasRenderer(std::span<const std::filesystem::path> fontFiles)
    : _gpu(std::make_unique<Gpu>(fontFiles)) {}

// Defined here because the unique_ptr needs the complete Gpu type to delete it.
CanvasRenderer::~CanvasRenderer() = default;

bool CanvasRenderer::DrawsText() const noexcept {
    return _gpu->atlas.Loaded();
}

const std::filesystem::path& CanvasRenderer::FontFile() const noexcept {
    return _gpu->atlas.FontFile();
}

std::optional<CanvasKind> CanvasRenderer::IconFor(std::string_view sprite) {
    for (const auto& [name, kind] : Icons) {
        if (name == sprite) {
            return kind;
        }
    }
    return std::nullopt;
}

void CanvasRenderer::Draw(glm::ivec2 targetSize) {
    // Kept for the full-screen stencil quads of inverse masks.
    _targetSize = glm::vec2(targetSize);
    _batch.Clear();
    Canvas::RootCanvasesInDrawOrder(_canvases);
    for (Canvas* canvas : _canvases) {
        // Before AddTree, which reads the rects and matrices of this frame.
        canvas->RefreshLayout();
        AddTree(canvas->transform(), 1.f, 0);
    }
    Submit(targetSize);
}

// Draws the node, then its children over it. `depth` is the number of masks open above the node,
// and so the stencil value its own graphics need.
void CanvasRenderer::AddTree(Transform& node, float alpha, int depth) {
    const GameObject& object = node.gameObject();
    if (!object.ActiveSelf() || object.IsDestroyPending()) {
        return;
    }
    if (const CanvasGroup* group = Enabled<CanvasGroup>(object)) {
        // A group at 0.5 inside another at 0.5 gives 0.25, or 0.5 if it ignores its parents.
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
    }
    if (alpha <= 0.f) {
        return;
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // Canvas world space is used directly as screen pixels; no camera takes part.
    const glm::mat4 toScreen = node.LocalToWorldMatrix();
    // A clip needs a shape, so an object without a rect never clips. OpenClip and CloseClip rely
    // on this when they dereference `rect`.
    const Clip clip = rect ? ClipOf(object) : Clip::None;
    // Before OpenClip, so the object's own graphics are cut by the masks above it but not by its
    // own.
    AddGraphics(object, rect, toScreen, alpha, clip);
    const int childDepth = clip == Clip::None ? depth : depth + 1;
    OpenClip(clip, rect, toScreen, depth);
    _batch.SetPass(CanvasPass::Colour, childDepth);
    for (Transform* child : node.Children()) {
        AddTree(*child, alpha, childDepth);
    }
    CloseClip(clip, rect, toScreen, depth);
    // The next sibling's AddGraphics sets no pass of its own and counts on finding this one.
    _batch.SetPass(CanvasPass::Colour, depth);
}

// Mask wins when an object has both kinds enabled.
CanvasRenderer::Clip CanvasRenderer::ClipOf(const GameObject& object) {
    if (Enabled<Mask>(object)) {
        return Clip::Mask;
    }
    return Enabled<InverseMask>(object) ? Clip::Hole : Clip::None;
}

void CanvasRenderer::AddGraphics(const GameObject& object, const RectTransform* rect,
                                 const glm::mat4& toScreen, float alpha, Clip clip) {
    if (rect) {
        const Image* image = Enabled<Image>(object);
        const Mask* mask = clip == Clip::Mask ? Enabled<Mask>(object) : nullptr;
        // Hiding the mask graphic drops only the image; the stencil shape, the text and the
        // particles stay.
        if (image && (!mask || mask->ShowMaskGraphic())) {
            AddImage(*image, *rect, toScreen, alpha);
        }
        if (const Text* text = Enabled<Text>(object)) {
            _text.Add(*text, rect->Rect(), toScreen, alpha, _gpu->atlas, _batch);
        }
    }
    // Outside the rect test: particles are placed by the matrix alone.
    if (const UiParticleEmitter* emitter = Enabled<UiParticleEmitter>(object)) {
        AddParticles(*emitter, toScreen, alpha);
    }
}

// At depth 0 a mask raises the pixels under its shape from 0 to 1, and the children draw where the
// stencil holds 1. Inside another mask the same step goes from 1 to 2, and pixels outside the
// outer mask, still at 0, fail the test and stay out.
void CanvasRenderer::OpenClip(Clip clip, const RectTransform* rect, const glm::mat4& toScreen, int depth) {
    if (clip == Clip::Mask) {
        _batch.SetPass(CanvasPass::Enter, depth);
        AddMaskShape(*rect, toScreen);
    } else if (clip == Clip::Hole) {
        // Everything rises one step, then the hole goes back down: the children draw only outside it.
        _batch.SetPass(CanvasPass::Enter, depth);
        _batch.AddScreenQuad(_targetSize);
        // At depth 0 the screen now holds 1 and the hole returns to 0, so children testing for 1
        // miss it.
        _batch.SetPass(CanvasPass::Leave, depth + 1);
        AddMaskShape(*rect, toScreen);
    }
}

// Undoes OpenClip after the children have undone their own clips. The shape must be the same as on
// opening, or some pixels would keep a raised value.
void CanvasRenderer::CloseClip(Clip clip, const RectTransform* rect, const glm::mat4& toScreen, int depth) {
    if (clip == Clip::Mask) {
        _batch.SetPass(CanvasPass::Leave, depth + 1);
        AddMaskShape(*rect, toScreen);
    } else if (clip == Clip::Hole) {
        // In reverse order: the hole rises to the level of its surroundings, then everything at
        // that level drops together. From depth 0 the hole goes 0 to 1, then the whole screen 1 to
        // 0.
        _batch.SetPass(CanvasPass::Enter, depth);
        AddMaskShape(*rect, toScreen);
        _batch.SetPass(CanvasPass::Leave, depth + 1);
        _batch.AddScreenQuad(_targetSize);
    }
}

void CanvasRenderer::AddImage(const Image& image, const RectTransform& rect, const glm::mat4& toScreen,
                              float alpha) {
    glm::vec4 colour = image.Color();
    colour.a *= alpha;
    const Rectangle whole = rect.Rect();
    Rectangle filled = whole;
    // The fill narrows the quad, not the shape. A bar 200 wide at 0.25 gets a quad 50 wide, while
    // its half size stays 100 and its points are still measured from the full rect's centre, so
    // the corners are cut off and not squeezed.
    filled.size.x *= image.FillAmount();
    if (colour.a <= 0.f || filled.size.x <= 0.f || filled.size.y <= 0.f) {
        return;
    }
    // A known icon name wins over the image's shape; any other sprite name falls back to the
    // shape.
    const CanvasKind kind = IconFor(image.Sprite()).value_or(ShapeKind(image.Shape()));
    const glm::vec4 shape = CanvasShape(whole.size * 0.5f, image.CornerRadius(), kind);
    _batch.AddQuad(ToScreen(toScreen, Corners(filled)), FromCentre(filled, whole), colour, shape);
}

void CanvasRenderer::AddParticles(const UiParticleEmitter& emitter, const glm::mat4& toScreen, float alpha) {
    emitter.LiveParticles(_particles);
    const UiParticleSettings& settings = emitter.Settings();
    const CanvasKind plain = settings.rectangles ? CanvasKind::Rectangle : CanvasKind::Circle;
    const CanvasKind kind = IconFor(settings.sprite).value_or(plain);
    for (const UiParticle& particle : _particles) {
        glm::vec4 colour = particle.colour;
        colour.a *= alpha;
        const glm::vec2 half = particle.size * 0.5f;
        if (colour.a <= 0.f || half.x <= 0.f || half.y <= 0.f) {
            continue;
        }
        const float turn = glm::radians(particle.rotationDegrees);
        // The half extents turned by the particle's angle. At 90 degrees a half size of (4, 2)
        // gives across (0, 4) and up (-2, 0), so the bottom left corner lands at (2, -4) from the
        // particle.
        const glm::vec2 across = glm::vec2(std::cos(turn), std::sin(turn)) * half.x;
        const glm::vec2 up = glm::vec2(-std::sin(turn), std::cos(turn)) * half.y;
        // The shape's points stay unturned and match the turned corners one for one, so the icon
        // turns with its quad.
        const QuadCorners shape{-half, glm::vec2(-half.x, half.y), half, glm::vec2(half.x, -half.y)};
        const glm::vec2 at = particle.position;
        const QuadCorners local{at - across - up, at - across + up, at + across + up, at + across - up};
        _batch.AddQuad(ToScreen(toScreen, local), shape, colour, CanvasShape(half, 0.f, kind));
    }
}

// Uses the image's plain shape over the whole rect: icon names and the fill amount do not change
// what a mask cuts. Without an enabled image the mask is the full rectangle.
void CanvasRenderer::AddMaskShape(const RectTransform& rect, const glm::mat4& toScreen) {
    const Rectangle whole = rect.Rect();
    const Image* image = Enabled<Image>(rect.gameObject());
    const CanvasKind kind = image ? ShapeKind(image->Shape()) : CanvasKind::Rectangle;
    const float radius = image ? image->CornerRadius() : 0.f;
    _batch.AddQuad(ToScreen(toScreen, Corners(whole)), FromCentre(whole, whole), glm::vec4(1.f),
                   CanvasShape(whole.size * 0.5f, radius, kind));
}

void CanvasRenderer::Submit(glm::ivec2 targetSize) {
    const std::vector<CanvasVertex>& vertices = _batch.Vertices();
    // Each quad is two triangles, six vertices, and stencil quads count too. Set before the early
    // return, so an empty frame reports zeros.
    _stats = {0, static_cast<int>(vertices.size() / 6)};
    if (vertices.empty()) {
        return;
    }
    Gpu& gpu = *_gpu;
    gpu.program.Use();
    glUniform2f(gpu.targetSize, static_cast<float>(targetSize.x), static_cast<float>(targetSize.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu.atlas.Texture());
    glBindVertexArray(gpu.vertexArray);
    gpu.vertices.Fill(vertices.data(), vertices.size() * sizeof(CanvasVertex));
    // A mirrored node reverses the winding of its quads, and culling could drop them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);
    // The stencil mask also limits glClear, so it is opened before the clear that puts every pixel
    // at depth 0.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    for (const CanvasDraw& draw : _batch.Draws()) {
        const bool colour = draw.pass == CanvasPass::Colour;
        // Enter and Leave passes change only the stencil; their white quads never reach the
        // picture.
        glColorMask(colour, colour, colour, colour);
        glStencilFunc(GL_EQUAL, draw.depth, 0xFF);
        const GLenum change = colour ? GL_KEEP : (draw.pass == CanvasPass::Enter ? GL_INCR : GL_DECR);
        glStencilOp(GL_KEEP, GL_KEEP, change);
        // The stencil moves in whole steps and cannot hold a soft edge, so its passes get a cut of
        // 0.5.
        glUniform1f(gpu.alphaCut, colour ? 0.f : 0.5f);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.first), static_cast<GLsizei>(draw.count));
        ++_stats.draws;
    }
    // The last draw may be a stencil pass with colour writes off, which would also block later
    // colour clears.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace clawline::engine
