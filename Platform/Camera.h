#pragma once

#include "Engine/Render/Color32.h"
#include "Engine/Render/Texture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{
struct CameraDevice
{
    std::string Name;
    bool IsFrontFacing = false;
};

/// One opened camera: its frames as a texture. Like a phone's, it reports 16 by 16 until the first frame arrives.
class CameraFeed
{
public:
    virtual ~CameraFeed() = default;

    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// A new frame arrived in the current frame of the app.
    virtual bool DidUpdateThisFrame() const = 0;
    /// Degrees clockwise that the picture must turn to stand upright: 0, 90, 180 or 270.
    virtual int RotationAngle() const = 0;
    virtual bool IsVerticallyMirrored() const = 0;

    /// The current frame, Width × Height colours, row after row from row 0.
    virtual std::vector<Engine::Color32> ReadPixels() const = 0;
    /// What a preview shows; it follows the frames.
    virtual Engine::TexturePtr Texture() const = 0;
};

/// The device's cameras and the permission to use them.
class Camera
{
public:
    virtual ~Camera() = default;

    /// Throws when the list cannot be read.
    virtual std::vector<CameraDevice> Devices() = 0;

    virtual bool HasPermission() const = 0;
    /// Asks the player. One of the two is called later, on the main thread; perhaps never.
    virtual void RequestPermission(std::function<void()> granted, std::function<void()> denied) = 0;

    /// A feed of the named camera at about that size and rate, not yet playing. Throws when it cannot be opened.
    virtual std::unique_ptr<CameraFeed> Open(const CameraDevice& device, int width, int height,
                                             int framesPerSecond) = 0;
};
} // namespace Platform
