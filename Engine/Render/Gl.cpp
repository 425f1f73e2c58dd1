/*
 * Wraps GL state, buffers, vertex arrays and draw calls, and measures what they cost. Draws and
 * timers add to one DrawStats shared by the whole process, while a depth counter for each thread
 * keeps nested timers from counting twice. Buffers and vertex arrays create their GL objects when
 * first bound, so they can be constructed before a context exists.
 */
#include "Engine/Render/Gl.h"

#include "Engine/Render/DrawStats.h"

namespace Engine
{

DrawStats& DrawStats::Current()
{
    static DrawStats stats;
    return stats;
}

namespace Gl
{
namespace
{

void Switch(GLenum capability, bool isOn)
{
    if (isOn)
        glEnable(capability);
    else
        glDisable(capability);
}

void CountDraw(int corners, int instances)
{
    auto& stats = DrawStats::Current();
    ++stats.DrawCalls;
    // 36 corners in 10 instances count as 120 triangles.
    stats.Triangles += corners / 3 * instances;
}

/// GL takes offsets into buffers as pointers.
const void* AsPointer(size_t offset)
{
    return reinterpret_cast<const void*>(offset);
}

} // namespace

void Apply(const State& state)
{
    Switch(GL_BLEND, state.Blend);
    // For premultiplied colour: half-opaque red, (0.5, 0, 0, 0.5), over white gives (1, 0.5, 0.5).
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_DEPTH_TEST, state.DepthTest);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(state.DepthWrite);
    Switch(GL_CULL_FACE, state.Cull != Cull::None);
    glCullFace(state.Cull == Cull::Front ? GL_FRONT : GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_SCISSOR_TEST);
}

void Clear(const Color& color)
{
    const Timed timed;
    // glClear obeys the depth mask and the scissor. Without this, a pass that left depth writing
    // off would keep the old depths.
    Apply({.DepthWrite = true});
    glClearColor(color.R * color.A, color.G * color.A, color.B * color.A, color.A);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Finish()
{
    const Timed timed;
    glFinish();
}

void DrawIndexed(int firstIndex, int indexCount, int instances, GLenum indexType)
{
    const Timed timed;
    // GL wants the start in bytes: index 6 of short indices lies at byte 12.
    const size_t indexSize = indexType == GL_UNSIGNED_SHORT ? sizeof(uint16_t) : sizeof(uint32_t);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, indexType, AsPointer(firstIndex * indexSize), instances);
    CountDraw(indexCount, instances);
}

namespace
{
thread_local int TimedDepth = 0;
thread_local double TimedSeconds = 0;
} // namespace

// The depth is compared before it is raised: the first timer sees 0 and is outermost, one inside
// it sees 1.
Timed::Timed() : _isOutermost(TimedDepth++ == 0)
{
    // Only the outermost reads the clock; an inner one's time is already inside it.
    if (_isOutermost)
        _start = std::chrono::steady_clock::now();
}

Timed::~Timed()
{
    // Inner timers must lower the depth too, or no later timer on this thread would be outermost.
    --TimedDepth;
    if (!_isOutermost)
        return;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    DrawStats::Current().GlSeconds += seconds;
    TimedSeconds += seconds;
}

double SecondsInside()
{
    return TimedSeconds;
}

Buffer::~Buffer()
{
    if (_handle)
        glDeleteBuffers(1, &_handle);
}

void Buffer::Bind(GLenum target)
{
    if (!_handle)
        glGenBuffers(1, &_handle);
    glBindBuffer(target, _handle);
}

void Buffer::Upload(GLenum target, const void* data, size_t bytes, GLenum usage)
{
    const Timed timed;
    Bind(target);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
}

void SetAttributes(size_t stride, std::initializer_list<Attribute> attributes, bool perInstance)
{
    for (const auto& attribute : attributes)
    {
        glEnableVertexAttribArray(attribute.Location);
        // Types other than float are normalized, so a byte of 255 arrives as 1.
        glVertexAttribPointer(attribute.Location, attribute.Components, attribute.Type, attribute.Type != GL_FLOAT,
                              static_cast<GLsizei>(stride), AsPointer(attribute.Offset));
        // The vertex array remembers the divisor, so 0 is set explicitly when it is reused for
        // plain vertices.
        glVertexAttribDivisor(attribute.Location, perInstance ? 1 : 0);
    }
}

Geometry::~Geometry()
{
    if (_array)
        glDeleteVertexArrays(1, &_array);
}

void Geometry::Bind()
{
    if (!_array)
        glGenVertexArrays(1, &_array);
    glBindVertexArray(_array);
}

void Geometry::SetIndices(std::span<const uint32_t> indices, GLenum usage)
{
    // The index buffer binding belongs to the bound vertex array; without this the upload would
    // attach the indices to another geometry.
    Bind();
    _indices.Upload(GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size_bytes(), usage);
}

void Geometry::SetIndices(std::span<const uint16_t> indices, GLenum usage)
{
    Bind();
    _indices.Upload(GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size_bytes(), usage);
}

} // namespace Gl
} // namespace Engine
