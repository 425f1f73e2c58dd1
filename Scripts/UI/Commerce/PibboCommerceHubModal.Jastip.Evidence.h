#pragma once

#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"

namespace ZuviQuest::UI
{
/// The proof cameras of a live personal-shopper order and of a parcel's hand-overs, and the buyer's receipt photo.
/// Each camera is an overlay above the hub that survives its rebuilds.
class PibboCommerceHubModal::EvidenceCameras
{
public:
    EvidenceCameras(PibboCommerceHubModal& hub, HubState& state) : _hub(hub), _state(state) {}

    void OpenLiveReceiptCameraOverlay(const OrderPtr& ord);
    void CloseLiveReceiptCameraOverlay();
    void OpenLiveEvidenceCameraOverlay(const OrderPtr& order, JastipCameraPurpose purpose);
    /// The full-screen scrim of a camera overlay, above the hub and taking every tap, with its dark preview; opening
    /// it closes the open one. Null without the hub's root.
    Node* OpenCameraOverlayBase(std::string name, Vec2 previewSize, Vec2 previewAnchor, bool clipPreview);
    /// Lights the preview and unlocks capture once the camera delivers frames; an empty tag leaves the status line.
    Routine<> WatchReceiptCameraReady(std::string gpsTag);
    void CaptureAndUploadLiveEvidence(const OrderPtr& order, const std::string& gpsTag);
    void UploadLiveEvidence(const OrderPtr& order, std::string jpeg, std::string digest, std::int64_t actualUnits,
                            const std::string& gpsTag);
    void FinishLiveEvidenceAction(bool ok, const std::string& message);
    void ShowCameraStatus(const std::string& text, Color color);
    void CaptureParcelProof(const OrderPtr& order, bool pickup);
    /// The service exists, reports ready and has a frame at least 64 wide.
    static bool IsCameraReady();
    /// The current frame, upright; throws when there is none.
    static Bitmap CaptureUprightFrame();
    /// "GPS ±12m • 09:05 UTC" with a real fix, else "LIVE CAM • 09:05 UTC".
    static std::string LiveGpsTag();
    void StartLoadReceiptPhoto(PibboCommerceEngine& engine, const std::string& orderId, const std::string& evidenceId);
    /// The parcel proof camera of one hand-over point.
    void OpenParcelProofCamera(const OrderPtr& ord, bool pickup);

private:
    PibboCommerceHubModal& _hub;
    HubState& _state;

    JastipCameraPurpose _camPurpose = JastipCameraPurpose::Receipt;
    Ref<RawImage> _receiptCamPreview;
    Ref<InputField> _receiptAmountInput;
    Ref<UiLabel> _receiptCamStatus;
    Ref<Button> _receiptCapBtn;
    RoutineHandle _receiptCamWatchRoutine;
};
} // namespace ZuviQuest::UI
