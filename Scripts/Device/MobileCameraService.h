#pragma once

#include "Platform/Camera.h"
#include "Scripts/Game.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine
{
class RawImage;
}

namespace ZuviQuest::Device
{
/// The one owner of the device camera. It asks for the permission, runs the chosen lens into a capture feed, shows
/// that feed upright, fitted and un-mirrored in a caller's preview image, and captures frames as PNG files.
///
/// It lives on its own node "[MobileCameraService]", made before the scene. Progress arrives through `Status`
/// (English), `IsReady` and `OnCameraStateChanged`. Every stop advances a request counter, so a start or capture begun
/// before it ends without effect. The preview image belongs to the caller; the service only sets its texture, turn,
/// size and texture rectangle, and forgets it on stop.
class MobileCameraService final : public Singleton<MobileCameraService>
{
public:
    static constexpr auto NodeName = "[MobileCameraService]";
    static constexpr auto CapturesFolder = "Captures";

    /// Makes the service unless there is one.
    static MobileCameraService& Bootstrap();

    bool IsInitialized() const { return _isInitialized; }
    /// The running camera delivered its first frame.
    bool IsReady() const { return _isReady; }
    const std::string& Status() const { return _status; }
    /// A capture feed exists and plays.
    bool IsCameraActive() const;
    bool HasCameraHardware() const { return !_devices.empty(); }
    /// The running feed, or null when stopped. Read its pixels while `IsReady`.
    Platform::CameraFeed* ActiveTexture() const { return _feed.get(); }

    /// Stops whatever runs and starts anew into `preview`, which may be null.
    void StartCamera(RawImage* preview = nullptr);
    void StopCamera();
    /// Switches between the back and the front lens into the same preview; nothing with fewer than two cameras.
    void ToggleCameraLens();

    using CaptureCompletion = std::function<void(TexturePtr picture, const std::string& path)>;
    /// After this frame is drawn, saves the current frame upright as "Captures/ZuviQuest_Camera_*.png". The
    /// completion gets the picture and its path, or null and empty when not ready, superseded or failed.
    Routine<> CaptureGeotaggedPhotoRoutine(CaptureCompletion onComplete);

    /// A new upright picture (row 0 first, as the frame) from a frame's pixels. `rotation` is any multiple of 90,
    /// negative too. Throws std::invalid_argument for bad sizes or another angle.
    static Bitmap OrientFrame(std::span<const Color32> pixels, int width, int height, int rotation,
                              bool verticallyMirrored);
    /// "ZuviQuest_Camera_20250101_090503_042_" + 32 hex digits + ".png".
    static std::string CaptureFileName(std::int64_t unixMilliseconds, const std::string& guidHex);

    /// True when the camera became ready; false when it stopped or failed.
    Event<bool> OnCameraStateChanged;
    Event<TexturePtr, std::string> OnPhotoCaptured;

private:
    void OnAwake() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;
    void OnLateUpdate() override;

    Routine<> StartRoutine(std::uint32_t request);
    Routine<bool> PermissionRoutine();
    void OpenCamera();
    void FailCamera(const std::string& failure, const std::string& detail = {});
    void OrientPreview();
    void SetStatus(std::string status) { _status = std::move(status); }

    int _requestedWidth = 1920;
    int _requestedHeight = 1080;
    int _requestedFPS = 30;
    bool _preferBackCamera = true;
    Ref<RawImage> _previewTarget;
    std::unique_ptr<Platform::CameraFeed> _feed;
    std::vector<Platform::CameraDevice> _devices;
    int _currentDeviceIndex = -1;
    bool _isInitialized = false;
    bool _hasCameraPermission = false;
    std::uint32_t _cameraRequest = 0;
    bool _isReady = false;
    std::string _status = "Camera closed";
    bool _requestingCameraPermission = false;
};
} // namespace ZuviQuest::Device
