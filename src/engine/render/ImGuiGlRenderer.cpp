/*
 * Keeps one GL program, vertex array, vertex stream, index buffer and font texture for the debug
 * panel and replays Dear ImGui's recorded triangles with them. Construction sets up the vertex
 * layout and uploads the font atlas, whose texture name is handed to Dear ImGui as an opaque id.
 * That id comes back in the draw commands, so drawing binds whichever texture a command names. For
 * each draw list the two buffers are refilled, then its commands are issued one by one, each
 * inside its own scissor box. Construction, drawing and destruction need the GL context current.
 */
#include "engine/render/ImGuiGlRenderer.hpp"

#include "engine/render/gl/GlProgram.hpp"
#include "engine/render/gl/StreamBuffer.hpp"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

namespace clawline::engine {
namespace {

// Maps pixels to clip space and flips y: in a 1280 x 720 target, pixel (0, 0) becomes (-1, 1) and
// (1280, 720) becomes (1, -1). The attribute locations must match those set up in the Gpu
// constructor.
const char* const DrawListVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColour;
void main() {
    // Dear ImGui's origin is the top left.
    vec2 clip = aPosition / uTargetSize * 2.0 - 1.0;
    gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0);
    vUv = aUv;
    vColour = aColour;
}
)";

// The font atlas holds coverage only; its white texel lets filled shapes through at full strength.
const char* const DrawListFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uAtlas;
out vec4 fragColour;
void main() {
    fragColour = vec4(vColour.rgb, vColour.a * texture(uAtlas, vUv).r);
}
)";

// Draw passes GL_UNSIGNED_SHORT, so a Dear ImGui configured for 32-bit indices has to stop the
// build rather than draw scrambled triangles.
static_assert(sizeof(ImDrawIdx) == 2, "the index buffer is drawn as 16-bit indices");

// Like the vertex stream, the index buffer gets fresh storage each fill.
void FillIndices(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    // The element buffer binding belongs to the bound vertex array, so the caller must have bound
    // its own before this.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        // Growing by half as much again avoids a new size for each slightly larger list: 1000
        // bytes reserve 1500, and a later list of 1200 still fits.
        capacity = bytes + bytes / 2;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

} // namespace

struct ImGuiGlRenderer::Gpu {
    gl::GlProgram program{"debug panel", DrawListVertex, DrawListFragment};
    gl::StreamBuffer vertices;
    GLuint indices = 0;
    std::size_t indexCapacity = 0;
    GLuint vertexArray = 0;
    GLuint atlas = 0;
    GLint targetSize = -1;

    Gpu() {
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        // glVertexAttribPointer records whichever array buffer is bound when it runs, so this
        // empty fill has to come before the attributes are described.
        vertices.Fill(nullptr, 0);
        glGenBuffers(1, &indices);
        // Bound while the vertex array is, so the vertex array remembers it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        const auto attribute = [](GLuint location, GLint components, GLenum type, bool normalised,
                                  std::size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, components, type, normalised ? GL_TRUE : GL_FALSE,
                                  sizeof(ImDrawVert), reinterpret_cast<const void*>(offset));
        };
        attribute(0, 2, GL_FLOAT, false, offsetof(ImDrawVert, pos));
        attribute(1, 2, GL_FLOAT, false, offsetof(ImDrawVert, uv));
        // Normalised, so the four colour bytes reach the shader as 0..1, with 255 read as 1.
        attribute(2, 4, GL_UNSIGNED_BYTE, true, offsetof(ImDrawVert, col));
        glBindVertexArray(0);
        // glUniform1i writes to the program in use. Unit 0 is the one Draw makes active before
        // binding textures.
        program.Use();
        glUniform1i(program.Uniform("uAtlas"), 0);
        targetSize = program.Uniform("uTargetSize");
        UploadAtlas();
    }
    ~Gpu() {
        // Clears the id first, so the font atlas does not keep the name of a deleted texture. The
        // Dear ImGui context must therefore outlive this object.
        ImGui::GetIO().Fonts->SetTexID(nullptr);
        glDeleteTextures(1, &atlas);
        glDeleteBuffers(1, &indices);
        glDeleteVertexArrays(1, &vertexArray);
    }

    void UploadAtlas() {
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
        fonts.GetTexDataAsAlpha8(&pixels, &width, &height);
        // On the first upload the name is still 0, which glDeleteTextures ignores.
        glDeleteTextures(1, &atlas);
        glGenTextures(1, &atlas);
        glBindTexture(GL_TEXTURE_2D, atlas);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The atlas has one byte per pixel and no padding between rows. With GL's default
        // alignment of 4, a width that is not a multiple of 4 would be read skewed; the default is
        // put back after the upload.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D, 0);
        fonts.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(atlas)));
        fonts.ClearTexData(); // the pixels live on the GPU now
    }
};

ImGuiGlRenderer::ImGuiGlRenderer() : _gpu(std::make_unique<Gpu>()) {}

// Defined here because unique_ptr needs the complete Gpu type to delete it, and the header only
// declares it.
ImGuiGlRenderer::~ImGuiGlRenderer() = default;

// Call it before the next frame is recorded, since commands already recorded carry the old
// texture's id.
void ImGuiGlRenderer::UploadFonts() {
    _gpu->UploadAtlas();
}

void ImGuiGlRenderer::Draw(const ImDrawData& drawData, glm::ivec2 targetSize) {
    // Nothing to draw, or a target without area that the shader would divide by; the GL state is
    // left untouched.
    if (drawData.CmdListsCount == 0 || targetSize.x <= 0 || targetSize.y <= 0) {
        return;
    }
    Gpu& gpu = *_gpu;
    gpu.program.Use();
    glUniform2f(gpu.targetSize, static_cast<float>(targetSize.x), static_cast<float>(targetSize.y));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gpu.vertexArray);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    // Alpha has its own factors so that the target's coverage adds up: half-transparent over
    // opaque gives 0.5 + 1 * 0.5 = 1, where the plain blend would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (int list = 0; list < drawData.CmdListsCount; ++list) {
        const ImDrawList& commands = *drawData.CmdLists[list];
        // Indices count from the start of their own list's vertices, so both buffers are refilled
        // together before the list's commands are drawn.
        gpu.vertices.Fill(commands.VtxBuffer.Data,
                          static_cast<std::size_t>(commands.VtxBuffer.Size) * sizeof(ImDrawVert));
        FillIndices(gpu.indices, gpu.indexCapacity, commands.IdxBuffer.Data,
                    static_cast<std::size_t>(commands.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& command : commands.CmdBuffer) {
            if (command.UserCallback) {
                continue; // the panel adds no callbacks of its own
            }
            // One screen, so the lists' display origin is the top left of the frame.
            const ImVec2 min{command.ClipRect.x, command.ClipRect.y};
            // ClipRect holds two corners, not a corner and a size. In a frame 720 high, a clip
            // from y 100 to 300 becomes a scissor box starting at 720 - 300 = 420 with height 200.
            const ImVec2 max{command.ClipRect.z, command.ClipRect.w};
            // An empty clip shows nothing, and glScissor rejects a negative size.
            if (max.x <= min.x || max.y <= min.y) {
                continue;
            }
            // The scissor box counts from the bottom left.
            glScissor(static_cast<GLint>(min.x), static_cast<GLint>(static_cast<float>(targetSize.y) - max.y),
                      static_cast<GLsizei>(max.x - min.x), static_cast<GLsizei>(max.y - min.y));
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(command.GetTexID())));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(command.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
    // Puts back the state changed above, including the plain blend function, for what is drawn
    // next.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

} // namespace clawline::engine
