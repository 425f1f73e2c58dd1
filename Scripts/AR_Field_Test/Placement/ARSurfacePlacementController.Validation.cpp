/*
 * Decides whether the selected point may still be used, by testing the stored pose against the
 * present state of its plane and camera. State checks come first and geometry last, and the first
 * failure ends the run with its text in _validationReason. The same test serves a fresh hit, each
 * frame of a locked candidate and the final confirmation, so a point can be lost when the plane or
 * the user moves.
 */
#include "Scripts/AR_Field_Test/Placement/ARSurfacePlacementController.h"

#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Placement/SurfaceFootprint.h"
#include "Scripts/AR_Field_Test/Session/ARPlane.h"

#include <array>

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
constexpr float MostTiltChangeDegrees = 2;
constexpr float DegenerateSquaredProduct = 1e-30f;
constexpr float NearestReference = 0.5f, FarthestReference = 3;
constexpr float NearestPortal = 10, FarthestPortal = 30;
constexpr float LeastUpDot = 0.98f;
constexpr float MostHeightOffPlane = 0.05f;

struct Footprint
{
    float HalfWidth, HalfDepth, Height;
};
constexpr Footprint ReferenceFootprint{0.055f, 0.055f, 0};
// Half sizes, so the portal covers 6.48 × 7 m. Its pose floats 1.6 m above the ground, and Height
// brings the corners back down.
constexpr Footprint PortalFootprint{3.24f, 3.5f, -1.6f};

float TiltDegrees(Vec3 a, Vec3 b)
{
    if (LengthSquared(a) * LengthSquared(b) < DegenerateSquaredProduct)
        return 0;
    // Rounding can push the dot product just past 1, where acos gives NaN; NaN would pass the
    // "greater than" test on the tilt.
    return glm::degrees(std::acos(Clamp(Dot(Normalized(a), Normalized(b)), -1, 1)));
}
} // namespace

// Returns false so that a check can store its reason and leave in one statement.
bool ARSurfacePlacementController::Fail(std::string reason)
{
    _validationReason = std::move(reason);
    return false;
}

// Reads _selectedPlane, _planeAtSelection, _selectedPose and _isReferenceSelection, which must be
// set before the call, as ExamineHit does.
bool ARSurfacePlacementController::ValidateCandidate()
{
    _validationReason.clear();
    if (!_anchor || !_anchor->CanPlace())
        return Fail("Tracking/kalibrasi belum siap.");
    const ARPlane* plane = _selectedPlane.Get();
    if (!plane)
        return Fail("Permukaan terpilih hilang.");
    if (plane->SubsumedBy())
        return Fail("Permukaan terpilih digabung oleh AR. Pilih ulang.");
    if (plane->TrackingState() != Platform::TrackableTracking::Tracking)
        return Fail("Permukaan terpilih belum Tracking.");
    const Vec3 up = plane->Normal();
    // Compared with the plane at selection, not with the last frame, so a slow drift adds up and
    // is caught.
    if (TiltDegrees(up, _planeAtSelection.Rotation * Axis::Up) > MostTiltChangeDegrees)
        return Fail("Kemiringan permukaan berubah lebih dari 2°.");
    const Camera* camera = MainCamera();
    if (!camera)
        return Fail("Kamera AR tidak tersedia.");
    // Measured from where the camera is now, so walking can invalidate a locked point. For a
    // portal the far end is the raised pose, not the ground below it.
    const float distance = Distance(camera->GetNode().Position(), _selectedPose.Position);
    if (_isReferenceSelection && (distance < NearestReference || distance > FarthestReference))
        return Fail("Titik referensi perlu berada 0,5–3 m dari kamera.");
    if (!_isReferenceSelection && (distance < NearestPortal || distance > FarthestPortal))
        return Fail("Titik AR berjarak " + CultureNumber(distance, "F1") +
                    " m; portal perlu titik 10–30 m. Bidik tanah yang terdeteksi, tanpa mengejar target.");
    // A dot product of 0.98 allows about 11.5° of tilt.
    if (Dot(up, Axis::Up) < LeastUpDot)
        return Fail("Permukaan terlalu miring untuk marker horizontal.");
    const Node& planeNode = plane->GetNode();
    // In plane space y is the height off the surface; more than 5 cm either way fails, for
    // instance after the plane was re-estimated.
    if (std::abs(planeNode.InverseTransformPoint(CandidateGroundPosition()).y) > MostHeightOffPlane)
        return Fail("Titik tidak berada pada pose permukaan saat ini.");

    const Footprint table = _isReferenceSelection ? ReferenceFootprint : PortalFootprint;
    const std::array<Vec3, 4> corners{
        Vec3{-table.HalfWidth, table.Height, -table.HalfDepth}, Vec3{table.HalfWidth, table.Height, -table.HalfDepth},
        Vec3{table.HalfWidth, table.Height, table.HalfDepth}, Vec3{-table.HalfWidth, table.Height, table.HalfDepth}};
    std::array<Vec2, 4> rectangle;
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        // Each corner goes from pose space to world to plane space, so the rectangle follows the
        // marker's heading. Dropping y leaves the 2D outline coordinates.
        const Vec3 local =
            planeNode.InverseTransformPoint(_selectedPose.Position + _selectedPose.Rotation * corners[i]);
        rectangle[i] = {local.x, local.z};
    }
    const std::vector<Vec2> outline = plane->Boundary();
    if (SurfaceFootprint::Contains(outline, rectangle))
        return true;
    return Fail(_isReferenceSelection
                    ? "Permukaan belum mencakup bola 8 cm dan bayangannya. Pilih ulang."
                    : "Surface terdeteksi belum mencakup footprint 6,48 × 7 m. Pilih area lebih luas; bukan diperkecil "
                      "otomatis.");
}
} // namespace ZuviQuest::ARRaid::Phase0
