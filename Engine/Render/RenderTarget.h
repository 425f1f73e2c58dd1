#pragma once

#include "Engine/Render/Texture.h"

namespace Engine
{

class RenderTarget;
using RenderTargetPtr = std::shared_ptr<RenderTarget>;

/// A texture with a depth buffer that cameras draw into. It takes GPU memory only once it is drawn into.
class RenderTarget
{
public:
    static RenderTargetPtr Create(int width, int height, bool multisampled = false);

    /// Sizes are clamped to 1..`Bitmap::MaxSide`.
    RenderTarget(int width, int height, bool multisampled = false);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    int Width() const { return _texture->Width(); }
    int Height() const { return _texture->Height(); }

    /// What was last drawn, for an image to show. It may outlive the target.
    const TexturePtr& Texture() const { return _texture; }
    /// A copy of what was last drawn, with straight alpha.
    Bitmap ReadPixels();

    /// Engine use: directs drawing into a target while it lives, then back to the one before.
    class Drawing
    {
    public:
        explicit Drawing(RenderTarget& target);
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;
        ~Drawing();

    private:
        RenderTarget& _target;
        RenderTarget* _previous;
    };

    /// Engine use: the target being drawn into, or null. Its viewport is the whole target.
    static RenderTarget* Current();

private:
    friend class Window;

    /// The window's own framebuffer, which a frame can be drawn into without a copy. It has no texture of its own.
    static RenderTargetPtr OfWindow(int width, int height);

    void Allocate();
    void BindForDrawing() const;
    void Resolve() const;

    TexturePtr _texture;
    bool _isMultisampled;
    bool _isWindow = false;
    unsigned _framebuffer = 0;
    unsigned _depth = 0;
    unsigned _sampleFramebuffer = 0;
    unsigned _sampleColor = 0;
};

} // namespace Engine
