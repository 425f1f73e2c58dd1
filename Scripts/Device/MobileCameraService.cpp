/*
 * Takes the camera from permission through opening to the first real frame, then keeps the preview
 * upright until a stop. StartCamera and FailCamera both pass through StopCamera, which advances
 * the request counter. A start or capture notes the counter before it waits and compares it
 * afterwards, because the feed and the preview may by then be gone or belong to a later start. Any
 * wait added to those routines needs the same check before it touches shared state.
 */
#include "Scripts/Device/MobileCameraService.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Scope.h"
#include "Engine/Storage/Folders.h"
#include "Engine/Ui/RawImage.h"
#include "Engine/Ui/UiRect.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace ZuviQuest::Device
{
namespace
{
constexpr float FirstFrameTimeoutSeconds = 15;
constexpr float PermissionTimeoutSeconds = 60;
/// A feed reports this size, or less, until its first frame.
constexpr int PlaceholderSide = 16;

constexpr auto StatusClosed = "Camera closed";
constexpr auto StatusAsking = "Waiting for camera permission";
constexpr auto StatusDenied = "Camera permission denied. Allow Camera in app settings to retry.";
constexpr auto StatusUnavailable = "Camera unavailable";
constexpr auto StatusStarting = "Starting camera";
constexpr auto StatusReady = "Camera ready";
constexpr auto StatusNoFrame = "Camera did not deliver a frame. Please retry.";
constexpr auto StatusPaused = "Camera paused. Tap Retry camera to resume.";

bool IsTurnedSideways(int angle)
{
    return angle == 90 || angle == 270;
}

int NormalisedAngle(int rotation)
{
    // The remainder keeps the sign of the rotation: -90 stays -90 and becomes 270, while 450
    // becomes 90.
    const int angle = rotation % 360;
    return angle < 0 ? angle + 360 : angle;
}

bool PermissionGranted()
{
    const auto* camera = FindService<Platform::Camera>();
    // Without a camera facility there is nothing to ask; opening then finds no camera.
    return !camera || camera->HasPermission();
}
} // namespace

MobileCameraService& MobileCameraService::Bootstrap()
{
    if (auto* existing = Existing())
        return *existing;
    return Node::Create(NodeName).Add<MobileCameraService>();
}

bool MobileCameraService::IsCameraActive() const
{
    return _feed && _feed->IsPlaying();
}

void MobileCameraService::OnAwake()
{
    Log::Message("[MobileCameraService] Ready.");
}

void MobileCameraService::OnDestroy()
{
    // The full stop writes to the preview and raises an event, so it is left out while the whole
    // world closes. The feed is still released with its unique_ptr.
    if (!World::Current().IsShuttingDown())
        StopCamera();
}

void MobileCameraService::StartCamera(RawImage* preview)
{
    // Must come first: it forgets the old preview, resets the status and advances the counter that
    // the new routine is given below.
    StopCamera();
    _previewTarget = preview;
    SetStatus(StatusAsking);
    Start(StartRoutine(_cameraRequest));
}

Routine<> MobileCameraService::StartRoutine(std::uint32_t request)
{
    const bool granted = co_await PermissionRoutine();
    // A stop or a newer start came during the permission prompt. The status and the feed now
    // belong to that later call, so this routine leaves without touching them.
    if (_cameraRequest != request)
        co_return;
    if (!granted)
    {
        SetStatus(StatusDenied);
        OnCameraStateChanged.Raise(false);
        co_return;
    }
    try
    {
        OpenCamera();
    }
    catch (const std::exception& error)
    {
        FailCamera(StatusUnavailable, error.what());
        co_return;
    }

    SetStatus(StatusStarting);
    const double deadline = Time::RealPrecise() + FirstFrameTimeoutSeconds;
    const auto waitingForFrame = [this] {
        return _feed->Width() <= PlaceholderSide || _feed->Height() <= PlaceholderSide || !_feed->DidUpdateThisFrame();
    };
    // The order of the tests matters. StopCamera empties the feed, and waitingForFrame
    // dereferences it, so the counter and IsCameraActive have to be tested first.
    while (_cameraRequest == request && IsCameraActive() && Time::RealPrecise() < deadline && waitingForFrame())
        co_await NextFrame();
    if (_cameraRequest != request)
        co_return;

    // The loop also ends at the deadline or when the feed stops playing, so its end alone does not
    // mean that a frame came.
    if (IsCameraActive() && _feed->Width() > PlaceholderSide && _feed->DidUpdateThisFrame())
    {
        // Set before the event, so that listeners already find IsReady true.
        _isReady = true;
        SetStatus(StatusReady);
        OrientPreview();
        OnCameraStateChanged.Raise(true);
    }
    else
        FailCamera(StatusNoFrame);
}

Routine<bool> MobileCameraService::PermissionRoutine()
{
    // Another start is already asking. Waiting for its flag to fall avoids a second prompt, and
    // the platform is then asked for the outcome.
    if (_requestingCameraPermission)
    {
        while (_requestingCameraPermission)
            co_await NextFrame();
        co_return PermissionGranted();
    }
    if (PermissionGranted())
    {
        _hasCameraPermission = true;
        co_return true;
    }

    // The platform's answers only raise a flag, which this routine reads on its next frame.
    auto answered = std::make_shared<bool>(false);
    // The callback owns a share of the flag, so an answer that arrives after the timeout still
    // writes to live memory although the routine has ended.
    const auto markAnswered = [answered] { *answered = true; };
    // Falls when the routine ends, which releases the starts that wait in the loop above.
    const ScopedFlag inFlight(_requestingCameraPermission);
    Service<Platform::Camera>().RequestPermission(markAnswered, markAnswered);
    const double deadline = Time::RealPrecise() + PermissionTimeoutSeconds;
    while (!*answered && Time::RealPrecise() < deadline)
        co_await NextFrame();
    // Granting and refusing raise the same flag, so the result is read from the platform. After a
    // timeout this is whatever holds at that moment.
    _hasCameraPermission = PermissionGranted();
    co_return _hasCameraPermission;
}

void MobileCameraService::OpenCamera()
{
    auto* camera = FindService<Platform::Camera>();
    try
    {
        _devices = camera ? camera->Devices() : std::vector<Platform::CameraDevice>{};
        _isInitialized = true;
        Log::Message("[MobileCameraService] Found {} video input device(s).", _devices.size());
    }
    catch (const std::exception& error)
    {
        Log::Warning("[MobileCameraService] Could not query camera devices: {}", error.what());
        // A failed query ends up as an empty list, so it meets the case of no camera at the single
        // throw below.
        _devices.clear();
    }
    if (_devices.empty())
        throw std::runtime_error("No physical camera devices found.");

    // A device fits when its facing differs from the back preference: with the back preferred,
    // IsFrontFacing must be false. For a front lens followed by a back lens this picks index 1. If
    // none fits, the first device is used.
    const auto wanted = std::ranges::find_if(
        _devices, [this](const Platform::CameraDevice& device) { return device.IsFrontFacing != _preferBackCamera; });
    _currentDeviceIndex = wanted == _devices.end() ? 0 : static_cast<int>(wanted - _devices.begin());
    const Platform::CameraDevice& device = _devices[static_cast<std::size_t>(_currentDeviceIndex)];

    if (_feed)
    {
        if (_feed->IsPlaying())
            _feed->Stop();
        _feed.reset();
    }
    // The facility cannot be null here, since without it the list is empty and the function has
    // already thrown.
    _feed = camera->Open(device, _requestedWidth, _requestedHeight, _requestedFPS);
    _feed->Play();
    if (_previewTarget)
        _previewTarget->SetTexture(_feed->Texture());
    Log::Message("[MobileCameraService] Started camera: {} ({}x{})", device.Name, _feed->Width(), _feed->Height());
}

void MobileCameraService::StopCamera()
{
    _isReady = false;
    SetStatus(StatusClosed);
    // Ends waiting starts and captures. A start that still waits for permission has no feed yet,
    // so this number is all that cancels it.
    ++_cameraRequest;
    if (_feed)
    {
        if (_feed->IsPlaying())
            _feed->Stop();
        _feed.reset();
    }
    if (_previewTarget)
        _previewTarget->SetTexture(nullptr);
    _previewTarget = nullptr;
    OnCameraStateChanged.Raise(false);
    Log::Message("[MobileCameraService] Camera stopped.");
}

void MobileCameraService::FailCamera(const std::string& failure, const std::string& detail)
{
    StopCamera();
    // Set after the stop, which writes its own "Camera closed". Listeners hear false twice, and
    // only at the second event can they read the failure in Status.
    SetStatus(failure);
    Log::Warning("[MobileCameraService] {}{}", failure, detail.empty() ? "" : ": " + detail);
    OnCameraStateChanged.Raise(false);
}

void MobileCameraService::OnPause(bool paused)
{
    // A start that is still waiting for permission has no playing feed, so a pause caused by the
    // prompt does not cancel it.
    if (paused && IsCameraActive())
        FailCamera(StatusPaused);
}

void MobileCameraService::ToggleCameraLens()
{
    // The list is filled by OpenCamera, so this does nothing before the first opening.
    if (_devices.size() < 2)
        return;
    _preferBackCamera = !_preferBackCamera;
    // The pointer is taken out before StartCamera runs, because the stop inside it clears
    // _previewTarget.
    StartCamera(_previewTarget.Get());
}

void MobileCameraService::OnLateUpdate()
{
    if (_isReady && IsCameraActive())
        OrientPreview();
}

void MobileCameraService::OrientPreview()
{
    if (!_previewTarget || !_feed)
        return;
    const int angle = NormalisedAngle(_feed->RotationAngle());
    UiRect& rect = UiRect::Of(_previewTarget->GetNode());
    rect.SetRotation(static_cast<float>(-angle));
    if (const UiRect* parent = rect.ParentRect())
    {
        const Vec2 frame(static_cast<float>(_feed->Width()), static_cast<float>(_feed->Height()));
        // The fit uses the size as seen after the turn, but the size is set on the unturned
        // rectangle. A 1920x1080 frame at 90 degrees in a 540x1200 parent is seen as 1080x1920, so
        // the scale is min(0.5, 0.625) = 0.5. The rectangle becomes 960x540 and appears as
        // 540x960.
        const Vec2 shown = IsTurnedSideways(angle) ? Vec2(frame.y, frame.x) : frame;
        const float scale = std::max(0.0f, std::min(parent->Width() / shown.x, parent->Height() / shown.y));
        rect.SetSize(frame * scale);
    }
    // Starting at 1 with a height of -1 reads the texture from the other end, which undoes the
    // mirroring.
    _previewTarget->SetUvRect(_feed->IsVerticallyMirrored() ? Rect{0, 1, 1, -1} : Rect{0, 0, 1, 1});
}

Routine<> MobileCameraService::CaptureGeotaggedPhotoRoutine(CaptureCompletion onComplete)
{
    const std::uint32_t request = _cameraRequest;
    co_await EndOfFrame();
    TexturePtr picture;
    std::string path;
    // If the camera was stopped or restarted during the wait, nothing is saved and the completion
    // below gets null and an empty path.
    if (_cameraRequest == request && _isReady && IsCameraActive())
    {
        try
        {
            const std::vector<Color32> pixels = _feed->ReadPixels();
            Bitmap upright = OrientFrame(pixels, _feed->Width(), _feed->Height(), _feed->RotationAngle(),
                                         _feed->IsVerticallyMirrored());
            const std::filesystem::path folder = std::filesystem::path(Folders::Data()) / CapturesFolder;
            std::filesystem::create_directories(folder);
            const std::string file =
                (folder / CaptureFileName(DateTime::UtcNow().UnixMilliseconds(), NewCompactUuid())).string();
            if (!upright.SavePng(file))
                throw std::runtime_error("could not write " + file);
            Log::Message("[MobileCameraService] Saved camera photo ({}x{}) -> {}", upright.Width(), upright.Height(),
                         file);
            // The bitmap is moved away here, so its size has to be logged before.
            picture = Texture::Create(std::move(upright), {.Name = "CameraPhoto"});
            path = file;
        }
        catch (const std::exception& error)
        {
            // Picture and path are cleared together, so a failure cannot report one without the
            // other.
            picture.reset();
            path.clear();
            Log::Warning("[MobileCameraService] Photo save failed: {}", error.what());
        }
    }
    if (picture)
    {
        // Kept apart from the saving, so that a throwing listener is not logged as a failed save.
        // The completion still runs before the exception goes on.
        try
        {
            OnPhotoCaptured.Raise(picture, path);
        }
        catch (...)
        {
            if (onComplete)
                onComplete(picture, path);
            throw;
        }
    }
    if (onComplete)
        onComplete(picture, path);
}

std::string MobileCameraService::CaptureFileName(std::int64_t unixMilliseconds, const std::string& guidHex)
{
    const DateTime time = DateTime::FromUnixMilliseconds(unixMilliseconds);
    return Format("ZuviQuest_Camera_{}_{}.png", time.ToString("yyyyMMdd_HHmmss_fff"), guidHex);
}

Bitmap MobileCameraService::OrientFrame(std::span<const Color32> pixels, int width, int height, int rotation,
                                        bool verticallyMirrored)
{
    // The product is formed in size_t, since large sides could overflow an int.
    if (pixels.empty() || width < 1 || height < 1 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("Invalid camera frame dimensions.");
    const int angle = NormalisedAngle(rotation);
    if (angle % 90 != 0)
        throw std::invalid_argument("Camera rotation must be a right angle.");

    const bool sideways = IsTurnedSideways(angle);
    Bitmap output(sideways ? height : width, sideways ? width : height);
    for (int y = 0; y < height; ++y)
    {
        // Mirroring is undone first and the turn is applied to the result, so the formulas below
        // use ym. For a 3x2 frame at 90 degrees the output is 2x3, and the pixel at x 0, y 0 goes
        // to column 0, row 2. If mirrored, ym is 1 and it goes to column 1, row 2.
        const int ym = verticallyMirrored ? height - 1 - y : y;
        for (int x = 0; x < width; ++x)
        {
            int column = x;
            int row = ym;
            if (angle == 90)
                column = ym, row = width - 1 - x;
            else if (angle == 180)
                column = width - 1 - x, row = height - 1 - ym;
            else if (angle == 270)
                column = height - 1 - ym, row = x;
            // The source is read with the plain y; using ym here too would cancel the flip.
            output.At(column, row) = pixels[static_cast<std::size_t>(y) * width + x];
        }
    }
    return output;
}
} // namespace ZuviQuest::Device
