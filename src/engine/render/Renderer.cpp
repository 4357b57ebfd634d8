/*
 * Draws one frame in OpenGL as a fixed chain of passes over shared state. Draw settles the pixel
 * size, switches to a smaller target if the scene is scaled down, clears and sets the baseline GL
 * state; DrawScene then fills the view, has the queue collect the world and uploads the instances
 * the mesh passes share. Each pass puts back the depth, blend and cull settings it changes,
 * because the next one counts on the baseline. Overlays come last at full screen size, and
 * ReadPixels relies on the size Draw leaves behind.
 */
#include "engine/render/Renderer.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/BrowserCanvas.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/gl/GlProgram.hpp"
#include "engine/render/gl/GpuMeshCache.hpp"
#include "engine/render/gl/ScaledScene.hpp"
#include "engine/render/gl/Shaders.hpp"
#include "engine/render/gl/StreamBuffer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace clawline::engine {
namespace {

using gl::GlProgram;
using gl::StreamBuffer;

constexpr glm::vec3 ShadowColour{0.12f, 0.1f, 0.22f};

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Records into the bound vertex array a read from the bound GL_ARRAY_BUFFER, so both must be bound
// first. The divisor of 1 moves the attribute on once per instance, not once per corner.
void InstanceAttribute(GLuint location, GLint components, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          Offset(offset));
    glVertexAttribDivisor(location, 1);
}

// A vertex array whose location 0 is a unit square's corners (-1..1), drawn as two triangles.
GLuint CornerArray(GLuint corners) {
    GLuint array = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, corners);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Still bound on return, so the caller can add its instance attributes to it.
    return array;
}

// Reads the frame's pixels, bottom row first. A multisampled frame is first resolved into a plain one of
// the same size, as reading it directly costs some drivers a buffer they never give back.
void ReadResolved(glm::ivec2 size, std::uint8_t* pixels) {
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (sampleBuffers == 0) {
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return;
    }
    GLuint colour = 0;
    GLuint resolved = 0;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &resolved);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &resolved);
    glDeleteRenderbuffers(1, &colour);
}

} // namespace

// The mesh programs (lit and outline share the vertex stage) and their uniforms, looked up once.
struct MeshProgram {
    // Declared first because members are initialised in declaration order and each uniform lookup
    // needs the finished program.
    GlProgram gl;
    GLint viewProjection, outlinePixels, viewport, lightDirection, lightColour, skyAmbient, groundAmbient,
        eye;
    MeshProgram(const char* name, const char* fragment)
        : gl(name, gl::shaders::MeshVertex, fragment), viewProjection(gl.Uniform("uViewProjection")),
          outlinePixels(gl.Uniform("uOutlinePixels")), viewport(gl.Uniform("uViewport")),
          lightDirection(gl.Uniform("uLightDirection")), lightColour(gl.Uniform("uLightColour")),
          skyAmbient(gl.Uniform("uSkyAmbient")), groundAmbient(gl.Uniform("uGroundAmbient")),
          eye(gl.Uniform("uEye")) {}
};

// A program drawn in world space, with up to two uniforms of its own besides the view projection.
struct WorldProgram {
    GlProgram gl;
    GLint viewProjection, first, second;
    WorldProgram(const char* name, const char* vertex, const char* fragment, const char* firstName = "",
                 const char* secondName = "")
        : gl(name, vertex, fragment), viewProjection(gl.Uniform("uViewProjection")),
          first(gl.Uniform(firstName)), second(gl.Uniform(secondName)) {}
};

struct Renderer::State {
    MeshProgram lit{"mesh", gl::shaders::MeshLitFragment};
    MeshProgram outline{"outline", gl::shaders::MeshOutlineFragment};
    WorldProgram blob{"blob shadow", gl::shaders::BlobVertex, gl::shaders::BlobFragment, "uShadowColour"};
    WorldProgram particle{"particle", gl::shaders::ParticleVertex, gl::shaders::ParticleFragment,
                          "uCameraRight", "uCameraUp"};
    WorldProgram line{"line", gl::shaders::LineVertex, gl::shaders::LineFragment};
    WorldProgram sky{"sky", gl::shaders::SkyVertex, gl::shaders::SkyFragment, "uHorizon", "uZenith"};
    gl::GpuMeshCache meshes;
    StreamBuffer instances;
    StreamBuffer shadows;
    StreamBuffer particles;
    StreamBuffer lines;
    GLuint corners = 0;
    GLuint shadowArray = 0;
    GLuint particleArray = 0;
    GLuint lineArray = 0;
    // A core profile refuses to draw with no vertex array bound, even when no attribute is read;
    // the sky uses this one.
    GLuint emptyArray = 0;
    RenderQueue queue;
    RenderView view;
    std::optional<gl::ScaledScene> scaled; // made the first time the scene is drawn below the screen's size
    // The scene's pixels while its passes run, the screen's once Draw has finished.
    glm::ivec2 size{0};
    bool errorLogged = false;

    State();
    ~State();
    void DrawSky() const;
    void DrawMeshes(RenderStats& stats, const DirectionalLight& light, bool transparent);
    void DrawOutlines(RenderStats& stats, float outlinePixels);
    void DrawBatches(RenderStats& stats, bool transparent, bool outline);
    void BindInstances(const MeshBatch& batch);
    void DrawShadows();
    void DrawLines();
    void DrawParticles(const Camera& camera);
};

Renderer::State::State() {
    constexpr float square[] = {-1.f, -1.f, 1.f, -1.f, 1.f, 1.f, -1.f, -1.f, 1.f, 1.f, -1.f, 1.f};
    glGenBuffers(1, &corners);
    glBindBuffer(GL_ARRAY_BUFFER, corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(square), square, GL_STATIC_DRAW);

    shadowArray = CornerArray(corners);
    // The attributes that follow take the buffer bound at that moment, which must be this stream
    // and no longer the corners, so the empty fill comes first.
    shadows.Fill(nullptr, 0);
    InstanceAttribute(1, 3, sizeof(BlobShadow), offsetof(BlobShadow, centre));
    InstanceAttribute(2, 2, sizeof(BlobShadow), offsetof(BlobShadow, radii));
    InstanceAttribute(3, 1, sizeof(BlobShadow), offsetof(BlobShadow, strength));

    particleArray = CornerArray(corners);
    particles.Fill(nullptr, 0);
    InstanceAttribute(1, 4, sizeof(ParticleState), offsetof(ParticleState, position));
    InstanceAttribute(2, 4, sizeof(ParticleState), offsetof(ParticleState, colour));

    glGenVertexArrays(1, &lineArray);
    glBindVertexArray(lineArray);
    lines.Fill(nullptr, 0);
    for (const auto& [location, components, offset] :
         {std::tuple{0u, 3, offsetof(LineVertex, position)}, std::tuple{1u, 4, offsetof(LineVertex, colour)},
          std::tuple{2u, 1, offsetof(LineVertex, across)}}) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(LineVertex), Offset(offset));
    }
    glGenVertexArrays(1, &emptyArray);
    glBindVertexArray(0);
}

Renderer::State::~State() {
    const GLuint arrays[] = {shadowArray, particleArray, lineArray, emptyArray};
    glDeleteVertexArrays(4, arrays);
    glDeleteBuffers(1, &corners);
}

// Cleared depth is the far plane's own value, so a sky lying exactly there passes with GL_LEQUAL
// but not with GL_LESS. No attributes are read, so the vertex stage has to place the three
// vertices itself.
void Renderer::State::DrawSky() const {
    const Material& skyMaterial = RenderSettings::Sky();
    sky.gl.Use();
    const glm::vec3 horizon(skyMaterial.BaseColor());
    const glm::vec3 zenith(skyMaterial.EmissionColor());
    glUniform3fv(sky.first, 1, glm::value_ptr(horizon));
    glUniform3fv(sky.second, 1, glm::value_ptr(zenith == glm::vec3(0.f) ? horizon : zenith));
    // Drawn at the far plane after the opaque scene, so it fills only the pixels nothing else covers.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
}

// GL 3.3 has no base instance for draws, so each batch points the attributes at its own first
// record: with first at 10, reading starts 10 * sizeof(MeshInstance) bytes in. The mesh's vertex
// array must be bound, as it stores these pointers until the next batch of that mesh overwrites
// them.
void Renderer::State::BindInstances(const MeshBatch& batch) {
    instances.Bind();
    const std::size_t base = batch.first * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column) {
        InstanceAttribute(2 + column, 4, sizeof(MeshInstance), base + column * sizeof(glm::vec4));
    }
    InstanceAttribute(6, 4, sizeof(MeshInstance), base + offsetof(MeshInstance, colour));
    InstanceAttribute(7, 4, sizeof(MeshInstance), base + offsetof(MeshInstance, emission));
    InstanceAttribute(8, 4, sizeof(MeshInstance), base + offsetof(MeshInstance, flash));
}

// The caller has already chosen program, uniforms and cull side; this picks the batches whose two
// flags both match and adds them to the stats. The instance buffer must hold the same collected
// queue, since first and count index into it.
void Renderer::State::DrawBatches(RenderStats& stats, bool transparent, bool outline) {
    for (const MeshBatch& batch : queue.Batches()) {
        if (batch.transparent != transparent || batch.outline != outline) {
            continue;
        }
        const gl::GpuMesh& mesh = meshes.Get(batch.mesh);
        glBindVertexArray(mesh.vertexArray);
        BindInstances(batch);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        // Widened before multiplying, so large counts do not overflow an int: 300 indices in 50
        // instances give 100 * 50 = 5000 triangles.
        stats.triangles += static_cast<long long>(mesh.indexCount / 3) * static_cast<long long>(batch.count);
        if (outline) {
            ++stats.outlineDraws;
            stats.outlined += static_cast<int>(batch.count);
        } else {
            ++stats.meshDraws;
            stats.instances += static_cast<int>(batch.count);
        }
    }
}

void Renderer::State::DrawMeshes(RenderStats& stats, const DirectionalLight& light, bool transparent) {
    lit.gl.Use();
    glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform1f(lit.outlinePixels, 0.f);
    // The light may be set unnormalised but not as a zero vector, which would normalise to NaN.
    glUniform3fv(lit.lightDirection, 1, glm::value_ptr(glm::normalize(light.towardLight)));
    glUniform3fv(lit.lightColour, 1, glm::value_ptr(light.colour));
    glUniform3fv(lit.skyAmbient, 1, glm::value_ptr(light.skyAmbient));
    glUniform3fv(lit.groundAmbient, 1, glm::value_ptr(light.groundAmbient));
    glUniform3fv(lit.eye, 1, glm::value_ptr(view.eye));
    glUniform2f(lit.viewport, static_cast<float>(size.x), static_cast<float>(size.y));
    if (transparent) {
        glEnable(GL_BLEND);
        // Transparent pieces are still hidden by opaque ones but leave no depth, so they do not
        // cut out what is blended behind them later.
        glDepthMask(GL_FALSE);
    }
    DrawBatches(stats, transparent, false);
    // Reset after either pass; the mask also governs glClear, so leaving it off would carry old
    // depth into the next frame.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::State::DrawOutlines(RenderStats& stats, float outlinePixels) {
    outline.gl.Use();
    glUniformMatrix4fv(outline.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform1f(outline.outlinePixels, outlinePixels);
    glUniform2f(outline.viewport, static_cast<float>(size.x), static_cast<float>(size.y));
    // The inverted hull: the back faces pushed outward show as a rim around the front faces.
    glCullFace(GL_FRONT);
    DrawBatches(stats, false, true);
    glCullFace(GL_BACK);
}

void Renderer::State::DrawShadows() {
    const std::vector<BlobShadow>& list = queue.Shadows();
    if (list.empty()) {
        return;
    }
    blob.gl.Use();
    glUniformMatrix4fv(blob.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(blob.first, 1, glm::value_ptr(ShadowColour));
    glBindVertexArray(shadowArray);
    shadows.Fill(list.data(), list.size() * sizeof(BlobShadow));
    // Each pixel is darkened once: where a toy's parts overlap, the first (largest) blob wins.
    glEnable(GL_STENCIL_TEST);
    // Draw clears the stencil to 0. A fragment passes while the value is not 1, and only one that
    // also passes the depth test writes 1, so a hidden blob does not use up the pixel.
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list.size()));
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
}

void Renderer::State::DrawLines() {
    const std::vector<LineVertex>& vertices = queue.LineVertices();
    if (vertices.empty()) {
        return;
    }
    line.gl.Use();
    glUniformMatrix4fv(line.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glBindVertexArray(lineArray);
    lines.Fill(vertices.data(), vertices.size() * sizeof(LineVertex));
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

void Renderer::State::DrawParticles(const Camera& camera) {
    const std::vector<ParticleState>& list = queue.Particles();
    if (list.empty()) {
        return;
    }
    particle.gl.Use();
    glUniformMatrix4fv(particle.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    // The camera's own axes span each quad, so particles face the screen however the camera turns.
    glUniform3fv(particle.first, 1, glm::value_ptr(camera.transform().Right()));
    glUniform3fv(particle.second, 1, glm::value_ptr(camera.transform().Up()));
    glBindVertexArray(particleArray);
    particles.Fill(list.data(), list.size() * sizeof(ParticleState));
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list.size()));
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

Renderer::Renderer() : _state(std::make_unique<State>()) {
    Log::Info(std::string("Rendering with ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
              " (" + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ")");
}

// Defined here, where State is complete; unique_ptr cannot delete an incomplete type.
Renderer::~Renderer() = default;

// Takes ownership. A null overlay must not be passed, since Draw calls each one without a check.
void Renderer::AddOverlay(std::unique_ptr<RenderOverlay> overlay) {
    _overlays.push_back(std::move(overlay));
}

void Renderer::Render() {
    if (_drawsFrames) {
        Draw();
    }
}

// Opaque meshes and outlines go first to lay down depth, the sky fills what they left open, and
// the blended passes come last so that they mix with the colours already behind them. With no main
// camera only the sky is drawn and the counts stay at zero.
void Renderer::DrawScene() {
    State& state = *_state;
    const Camera* camera = Camera::Main();
    if (camera) {
        const glm::mat4 projection = camera->ProjectionMatrix();
        state.view.eye = camera->transform().Position();
        state.view.viewProjection = projection * camera->ViewMatrix();
        // Pixels that one world unit covers at distance 1 in a perspective view. With a 60 degree
        // vertical field of view projection[1][1] is 1.732, so 1280 rows give about 1109, and at
        // distance 10 a unit covers about 111. It uses the scene's own rows, so a scaled-down
        // scene yields a smaller value.
        state.view.pixelsPerUnit = projection[1][1] * static_cast<float>(state.size.y) * 0.5f;
        state.view.cull = _options.cull;
        state.view.levelOfDetail = _options.levelOfDetail;
        // Collecting takes the view, so its fields have to be set above. The instance upload
        // follows at once because the opaque, outline and transparent mesh passes all read from
        // it.
        state.queue.Collect(World::Current(), state.view);
        state.instances.Fill(state.queue.Instances().data(),
                             state.queue.Instances().size() * sizeof(MeshInstance));
        state.DrawMeshes(_stats, _light, false);
        // Never thinner than two pixels, which multisampled edges would blend away on small screens.
        const float outline = _outlineWidth * static_cast<float>(state.size.y) / 1280.f;
        state.DrawOutlines(_stats, _outlineWidth > 0.f ? std::max(outline, 2.f) : 0.f);
    }
    state.DrawSky();
    if (camera) {
        state.DrawShadows();
        state.DrawMeshes(_stats, _light, true);
        state.DrawLines();
        state.DrawParticles(*camera);
        _stats.shadows = static_cast<int>(state.queue.Shadows().size());
        _stats.particles = static_cast<int>(state.queue.Particles().size());
        // Each segment is stored as two triangles, six vertices.
        _stats.lineSegments = static_cast<int>(state.queue.LineVertices().size() / 6);
    }
}

// Measures from one Draw to the next, so the wait between frames counts too. The first call has
// nothing to measure from and only notes the time.
void Renderer::TimeFrame() {
    const auto now = std::chrono::steady_clock::now();
    if (_lastFrame && _options.dynamicResolution) {
        _scale.AddFrame(std::chrono::duration<double>(now - *_lastFrame).count());
    }
    // Kept up even with dynamic resolution off, so switching it on later does not measure one long
    // gap.
    _lastFrame = now;
}

void Renderer::Draw() {
    State& state = *_state;
    _stats = {};
    TimeFrame();
    Input& input = World::Current().GetInput();
    // Read after TimeFrame, so a step decided on the last frame's length already applies to this
    // one.
    float sceneScale = SceneScale();
    if (const auto browser = FitBrowserCanvas(sceneScale)) {
        input.SetScreenSize(browser->buffer); // what the UI lays itself out for this frame
        // In the browser only the drawing buffer gives way: WebKitGTK's page process crashes on its first
        // frames when the scene is drawn into a framebuffer of its own and stretched over the screen.
        sceneScale = 1.f;
    }
    // Read after the browser branch, which may just have changed it.
    const glm::ivec2 screen = input.ScreenSize();
    _drawnSceneScale = sceneScale;
    const bool scaled = sceneScale < 1.f;
    // The scene's passes read state.size: the pixels they draw in.
    state.size = scaled ? RenderScale::SceneSize(screen, sceneScale) : screen;
    if (scaled) {
        if (!state.scaled) {
            state.scaled.emplace();
        }
        state.scaled->Begin(state.size);
    }
    glViewport(0, 0, state.size.x, state.size.y);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Outward faces are wound clockwise on screen in the engine's left-handed world.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    DrawScene();
    if (scaled) {
        // Overlays are given this size and ReadPixels reads back by it, so it returns to the full
        // screen before either runs.
        state.size = screen;
        state.scaled->Present(screen);
        glClear(GL_STENCIL_BUFFER_BIT); // the screen's own stencil, for the UI's masks
    }

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    for (const auto& overlay : _overlays) {
        overlay->Draw(state.size);
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // WebGL waits for the GPU to finish at every glGetError, and the browser logs its GL errors itself.
    if (state.errorLogged || !gl::IsDesktopGl()) {
        return;
    }
    // One error is logged in the renderer's lifetime; errorLogged then skips the query altogether.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        state.errorLogged = true;
        Log::Warning("OpenGL reported error " + std::to_string(error) + " while drawing a frame");
    }
}

// GL hands rows over bottom first, while the image keeps the top row first. The size comes from
// the last Draw; before the first one it is zero, which gives an empty image.
RenderImage Renderer::ReadPixels() const {
    RenderImage image;
    image.size = _state->size;
    const auto rowBytes = static_cast<std::size_t>(image.size.x) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(image.size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    ReadResolved(image.size, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    for (int row = 0; row < image.size.y; ++row) {
        // With 3 rows, output row 0 copies source row 2, row 1 copies row 1 and row 2 copies row
        // 0.
        const auto from = bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes) * (image.size.y - 1 - row);
        std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes),
                  image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes) * row);
    }
    for (std::size_t alpha = 3; alpha < image.rgba.size(); alpha += 4) {
        image.rgba[alpha] = 255; // a screenshot is opaque whatever the framebuffer keeps in alpha
    }
    return image;
}

void Renderer::Finish() const {
    glFinish();
}

} // namespace clawline::engine
