#pragma once

#include "Engine/Render/Bitmap.h"
#include "Scripts/UI/Toolkit/Modal.h"

namespace Engine
{
class Button;
class RawImage;
class UiImage;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::Device
{
class MobileCameraService;
}

namespace ZuviQuest::UI
{
/// The photo studio: a snapshot of the 3D world without the interface, or a frame of the device camera, optionally in
/// the branded polaroid frame, saved as a JPEG in the share folder with a caption, and the daily photo bonus. After a
/// capture its share bar shares the photo to one app, the share sheet, or the land's publish relay; the social drawer
/// links the five social apps through an authorisation page or, without one, locally.
class PibboPhotoStudioModal final : public Modal<PibboPhotoStudioModal>
{
public:
    struct SocialApp
    {
        std::string_view Id;
        std::string_view Tag;
        std::string_view DisplayName;
        std::string_view ConnectedKey;
        std::string_view AutoKey;
        std::string_view HandleKey;
        Color Top;
        Color Bottom;
        std::optional<std::string> (*ResolveInstalled)();
    };

    static const std::array<SocialApp, 5> SocialApps;
    static constexpr auto SocialCallbackLink = "pibbogo://social-callback";

    static constexpr ModalInfo Info{.id = "photo_studio", .rootName = "PibboPhotoStudioRoot", .sortingOrder = 166};

    /// With `openBindingsDrawer` the social drawer shows at once and the device camera stays off.
    static void Show(bool openBindingsDrawer = false);

    /// The branded frame around a picture: 72 wider, 172 higher, with a navy chin carrying the logo.
    static Bitmap ComposeBrandedPolaroid(const Bitmap& photo);
    /// Blends the resource's opaque pixels (alpha 10 or more) into `target`, scaled into the box at (left, bottom).
    static void StampOfficialLogo(Bitmap& target, std::string_view resource, int left, int bottom, int maxWidth,
                                  int maxHeight);
    /// Backslashes, quotes and control characters escaped, for a JSON string.
    static std::string EscapeJson(std::string_view text);
    /// The first query parameter of that name in a link, ignoring case (`Url::LinkParameter`).
    static std::string ExtractQueryParam(std::string_view link, std::string_view name);
    /// The answer's "auth_url" when it is an http or https address.
    static std::optional<std::string> ExtractAuthUrl(std::string_view json);

    void SetStatus(const std::string& text);
    const std::string& CapturedJpegPath() const { return _capturedJpegPath; }
    const std::string& Caption() const { return _generatedCaption; }

private:
    void OnModalDestroyed() override;

    void BuildUI(bool openDrawer);
    void BuildBrandStrip(Node& preview);
    void BuildCaptureControls(Node& card);
    void BuildShareControls(Node& card);
    void BuildBindingsDrawer(Node& card);

    Routine<> Capture3DWorldRoutine();
    Routine<> CapturePhysicalOrFallbackRoutine();
    void FinalizeCapturedTexture(Bitmap picture);
    void ClaimBonus();
    void ResetToCaptureMode();
    void TryStartPhysicalCamera();
    void OnPhysicalCameraState(bool ready);
    void ReleaseCamera();
    void ShowCapturedPhoto();

    void ShareDirect(const std::string& appLabel, const std::string& package);
    Routine<> RunMultiPostRoutine();
    void ToggleBindingsDrawer();
    void RebuildSocialConnectCards();
    void BuildSocialAppCard(Node& list, const SocialApp& app);
    Routine<> ConnectSocialAppRoutine(std::size_t appIndex);
    void OnSocialOAuthDeepLink(const std::string& link);
    void SetBindFeedback(const std::string& text) { SetStatus(text); }

    bool _usePolaroidFrame = true;
    bool _capturing = false;
    bool _oauthConnecting = false;
    TexturePtr _capturedTex;
    std::string _capturedJpegPath;
    std::string _generatedCaption;

    Ref<Device::MobileCameraService> _camera;
    Ref<RawImage> _preview;
    Ref<Node> _brandStrip;
    Ref<UiLabel> _status;
    Ref<Node> _captureBar;
    Ref<Node> _shareBar;
    Ref<Node> _drawer;
    Ref<Node> _drawerList;
};
} // namespace ZuviQuest::UI
