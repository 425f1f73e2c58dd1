#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Math.h"

#include <GLES3/gl3.h>

#include <chrono>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>

/// Thin helpers over OpenGL ES 3.0, for the engine's source files only. Use them while drawing, when a context exists
/// and `RenderTarget::Current()` is bound. Each pass sets the state it needs with `Apply` and restores nothing.
///
/// Colour on the GPU is premultiplied throughout: in textures, in shader output and in render targets.
namespace Engine::Gl
{

enum class Cull
{
    None,
    Back,
    Front
};

struct State
{
    bool Blend = false;
    bool DepthTest = false;
    bool DepthWrite = false;
    /// Front faces wind clockwise.
    Gl::Cull Cull = Cull::None;
};

/// Also switches the scissor test off.
void Apply(const State& state);
void Clear(const Color& color);

/// Draw triangles from the bound vertex array and count them in `DrawStats`. `indexType` is that of the bound
/// indices, `GL_UNSIGNED_INT` or `GL_UNSIGNED_SHORT`.
void DrawIndexed(int firstIndex, int indexCount, int instances = 1, GLenum indexType = GL_UNSIGNED_INT);

/// Waits until GL has done all that it was asked, as a window's swap does, and counts the wait as GL time.
void Finish();

/// Adds its own lifetime to `DrawStats::GlSeconds` and to `SecondsInside()`. One inside another counts once: only the
/// outermost of this thread's times.
class Timed
{
public:
    Timed();
    Timed(const Timed&) = delete;
    Timed& operator=(const Timed&) = delete;
    ~Timed();

private:
    std::chrono::steady_clock::time_point _start;
    bool _isOutermost;
};

/// All the time that this thread has spent inside `Timed` since it started, on the wall clock. Unlike
/// `DrawStats::GlSeconds` it is never reset, so the difference of two readings is the GL time between them.
double SecondsInside();

/// A buffer object, made at its first use.
class Buffer
{
public:
    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer();

    void Bind(GLenum target);
    /// Binds the buffer and replaces its contents.
    void Upload(GLenum target, const void* data, size_t bytes, GLenum usage = GL_DYNAMIC_DRAW);
    GLuint Handle() const { return _handle; }

private:
    GLuint _handle = 0;
};

/// One input of a vertex shader. `GL_UNSIGNED_BYTE` components arrive as 0..1.
struct Attribute
{
    int Location = 0;
    int Components = 4;
    size_t Offset = 0;
    GLenum Type = GL_FLOAT;
};

/// Points attributes of the bound vertex array into the bound array buffer.
void SetAttributes(size_t stride, std::initializer_list<Attribute> attributes, bool perInstance = false);

/// A vertex array with its vertex and index buffers, made at its first use.
class Geometry
{
public:
    Geometry() = default;
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;
    ~Geometry();

    void Bind();

    /// Both bind the geometry and replace what it held.
    template <class Vertex>
    void SetVertices(std::span<const Vertex> vertices, std::initializer_list<Attribute> attributes,
                     GLenum usage = GL_DYNAMIC_DRAW)
    {
        Bind();
        _vertices.Upload(GL_ARRAY_BUFFER, vertices.data(), vertices.size_bytes(), usage);
        SetAttributes(sizeof(Vertex), attributes);
    }
    void SetIndices(std::span<const uint32_t> indices, GLenum usage = GL_DYNAMIC_DRAW);
    void SetIndices(std::span<const uint16_t> indices, GLenum usage = GL_DYNAMIC_DRAW);

private:
    GLuint _array = 0;
    Buffer _vertices;
    Buffer _indices;
};

/// A linked pair of shaders. It belongs to the context and lives as long as the process.
class Program
{
public:
    /// Builds Assets/Shaders/<vertex>.vert with <fragment>.frag, once. The version and precision lines are added,
    /// each blank-separated word of `defines` is defined, and `#include "File"` lines are expanded. Throws when a file
    /// is missing or does not compile.
    static Program& Load(std::string_view vertex, std::string_view fragment, std::string_view defines = {});
    static Program& Load(std::string_view name) { return Load(name, name); }

    void Use() const;
    GLuint Handle() const { return _handle; }

    /// Set a uniform of the program in use; one that it lacks is skipped.
    void Set(std::string_view name, int value);
    void Set(std::string_view name, float value);
    void Set(std::string_view name, const Vec2& value);
    void Set(std::string_view name, const Vec3& value);
    void Set(std::string_view name, const Vec4& value);
    void Set(std::string_view name, const Color& value);
    void Set(std::string_view name, const Mat4& value);

private:
    GLint Location(std::string_view name);

    GLuint _handle = 0;
    std::map<std::string, GLint, std::less<>> _locations;
};

} // namespace Engine::Gl
