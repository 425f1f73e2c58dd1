/*
 * Draws into a texture through framebuffers that are made when the target is first drawn to. A
 * `Drawing` binds its target and remembers the one before; when it ends, it resolves the samples
 * into the texture and binds the earlier target again. Drawings may therefore nest, but must end
 * in the reverse order, and the earlier target must still exist by then.
 */
#include "Engine/Render/RenderTarget.h"

#include "Engine/Render/Gl.h"
#include "Engine/Render/Window.h"

#include <algorithm>

namespace Engine
{
namespace
{

/// The count that every OpenGL ES 3.0 driver offers.
constexpr int Samples = 4;

/// Mirrors the context's framebuffer binding, so it is as process-wide as the context.
RenderTarget* currentTarget = nullptr;

// Leaves the new framebuffer bound, and what is attached next goes to it.
GLuint NewFramebuffer()
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return framebuffer;
}

GLuint AttachRenderbuffer(GLenum attachment, GLenum format, int samples, int width, int height)
{
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
    return renderbuffer;
}

void Unpremultiply(Bitmap& bitmap)
{
    for (auto& pixel : bitmap.Pixels())
    {
        // Alpha 0 would divide by zero, and alpha 255 would change nothing.
        if (pixel.A == 0 || pixel.A == 255)
            continue;
        // A value of 64 at alpha 128 becomes 64 * 255 / 128 = 127. The limit catches a colour
        // greater than its alpha, which would otherwise wrap round in the byte.
        const auto straight = [&](int value) { return static_cast<uint8_t>(std::min(value * 255 / pixel.A, 255)); };
        pixel = {straight(pixel.R), straight(pixel.G), straight(pixel.B), pixel.A};
    }
}

} // namespace

RenderTargetPtr RenderTarget::Create(int width, int height, bool multisampled)
{
    return std::make_shared<RenderTarget>(width, height, multisampled);
}

RenderTarget::RenderTarget(int width, int height, bool multisampled)
    : _texture(Engine::Texture::Create({}, {.Name = "RenderTarget"})), _isMultisampled(multisampled)
{
    _texture->_width = std::clamp(width, 1, Bitmap::MaxSide);
    _texture->_height = std::clamp(height, 1, Bitmap::MaxSide);
}

RenderTargetPtr RenderTarget::OfWindow(int width, int height)
{
    auto target = Create(width, height);
    target->_isWindow = true;
    return target;
}

RenderTarget::~RenderTarget()
{
    // A target without a framebuffer owns no OpenGL objects, so it makes no OpenGL call. Below,
    // the names that a target without multisampling leaves at 0 are ignored by the delete calls.
    if (!_framebuffer)
        return;
    const GLuint framebuffers[] = {_framebuffer, _sampleFramebuffer};
    const GLuint renderbuffers[] = {_depth, _sampleColor};
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(2, renderbuffers);
}

RenderTarget* RenderTarget::Current()
{
    return currentTarget;
}

Bitmap RenderTarget::ReadPixels()
{
    Bitmap pixels(Width(), Height());
    // A target that was never drawn to yields the new bitmap as it is.
    if (!_framebuffer && !_isWindow)
        return pixels;
    {
        const Gl::Timed timed;
        // Reads the resolved framebuffer, since `glReadPixels` cannot read a multisampled one.
        // Samples drawn since the last resolve are not in it yet.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
        glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.Pixels().data());
    }
    Unpremultiply(pixels);
    return pixels;
}

void RenderTarget::Allocate()
{
    Window::EnsureContext();
    _texture->Bind();
    _framebuffer = NewFramebuffer();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->_handle, 0);
    const int samples = _isMultisampled ? Samples : 0;
    if (_isMultisampled)
    {
        _sampleFramebuffer = NewFramebuffer();
        _sampleColor = AttachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, samples, Width(), Height());
    }
    // Goes to whichever framebuffer was bound last: the multisampled one if there is one,
    // otherwise the texture's. Depth must have the same sample count as the colour beside it, or
    // the framebuffer is incomplete.
    _depth = AttachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, samples, Width(), Height());
}

void RenderTarget::BindForDrawing() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, _isMultisampled ? _sampleFramebuffer : _framebuffer);
    glViewport(0, 0, Width(), Height());
}

void RenderTarget::Resolve() const
{
    if (!_isMultisampled)
        return;
    const Gl::Timed timed;
    // The scissor test also clips blits, so a rectangle left over from drawing would cut the copy
    // short.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _sampleFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
    // Both rectangles are the same because OpenGL ES does not allow a multisampled blit to move or
    // scale the image.
    glBlitFramebuffer(0, 0, Width(), Height(), 0, 0, Width(), Height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

RenderTarget::Drawing::Drawing(RenderTarget& target) : _target(target), _previous(currentTarget)
{
    if (!target._framebuffer && !target._isWindow)
        target.Allocate();
    target.BindForDrawing();
    currentTarget = &target;
}

RenderTarget::Drawing::~Drawing()
{
    // Must come before the earlier target is bound again, since resolving changes the framebuffer
    // bindings.
    _target.Resolve();
    currentTarget = _previous;
    if (_previous)
        _previous->BindForDrawing();
}

} // namespace Engine
