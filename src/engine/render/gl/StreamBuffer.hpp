#pragma once
// A GL buffer refilled every frame. Each fill hands the driver fresh storage (orphaning), so the GPU never
// makes the CPU wait for last frame's data; the storage grows to the largest frame and stays.
#include "engine/render/gl/Gl.hpp"

#include <cstddef>

namespace clawline::engine::gl {

class StreamBuffer {
public:
    StreamBuffer() { glGenBuffers(1, &_id); }
    ~StreamBuffer() { glDeleteBuffers(1, &_id); }
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Binds the buffer as GL_ARRAY_BUFFER and copies `bytes` into it.
    void Fill(const void* data, std::size_t bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, _id);
        if (bytes > _capacity) {
            _capacity = bytes + bytes / 2;
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
        if (bytes > 0) {
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
        }
    }
    // Binds the buffer as GL_ARRAY_BUFFER.
    void Bind() const { glBindBuffer(GL_ARRAY_BUFFER, _id); }

private:
    GLuint _id = 0;
    std::size_t _capacity = 0;
};

} // namespace clawline::engine::gl
