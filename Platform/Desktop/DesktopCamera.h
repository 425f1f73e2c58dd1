#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Render/Bitmap.h"
#include "Platform/Camera.h"

namespace Platform
{
/// A simulated camera pair that films one still picture: the file of `--camera`, a picture dropped on the window, or
/// else a generated street scene. Its first frame arrives on the frame after it starts playing.
class DesktopCamera final : public Camera, public Engine::Object
{
public:
    enum class PermissionAnswer
    {
        Ask,   ///< A card of the desktop shell asks.
        Grant, ///< As if the player had allowed it before.
        Deny,
    };

    /// Reads the picture from the setting "camera.file", and follows pictures dropped on the window.
    DesktopCamera();

    PermissionAnswer Answer = PermissionAnswer::Grant;
    /// How many cameras it has: 0, 1 (the back one) or 2.
    int CameraCount = 2;

    /// What every feed shows from its next frame on; until it is called, the generated street.
    void SetPicture(Engine::Bitmap picture);
    const Engine::Bitmap& Picture() const;

    std::vector<CameraDevice> Devices() override;
    bool HasPermission() const override { return Answer == PermissionAnswer::Grant; }
    void RequestPermission(std::function<void()> granted, std::function<void()> denied) override;
    std::unique_ptr<CameraFeed> Open(const CameraDevice& device, int width, int height, int framesPerSecond) override;

    /// A sunny street seen from its left lane, with houses, pavements and trees that fade into the distance.
    static Engine::Bitmap GeneratedScene(int width, int height);

    /// The picture, and the texture that shows it, shared by every feed.
    struct Film
    {
        Engine::Bitmap Picture;
        Engine::TexturePtr Texture;
    };

private:
    Film& Filmed() const;

    std::shared_ptr<Film> _film;
};
} // namespace Platform
