/*
 * Each update measures the signed horizontal angle from the camera's forward direction to the
 * target, and the GUI pass draws a chevron with a text while that angle lies outside the comfort
 * cone. The two passes share only stored state: EvaluateTargetAngle writes the comfort flag and
 * the direction sign, and OnGui reads them without measuring again. Listeners hear of a change of
 * either value through the event, not of every new angle.
 */
#include "Scripts/AR_Field_Test/Operator/DirectionalIndicator.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Profiler.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/FieldTest.h"

#include <cmath>

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
constexpr float UnitPixels = 480;
constexpr float MinimumFlatLengthSquared = 0.0001f;

// Projects onto the ground plane in place. A squared length under 0.0001, that is 0.01 units,
// leaves no usable heading and gives false; y is already zeroed by then, so callers must drop the
// vector.
bool Flatten(Vec3& vector)
{
    vector.y = 0;
    if (glm::dot(vector, vector) < MinimumFlatLengthSquared)
        return false;
    vector = glm::normalize(vector);
    return true;
}
} // namespace

void DirectionalIndicator::OnStart()
{
    FindIfMissing(_anchor);
}

void DirectionalIndicator::OnUpdate()
{
    EvaluateTargetAngle();
}

void DirectionalIndicator::EvaluateTargetAngle()
{
    const Camera* eye = MainCamera();
    // Without a reliable measurement the arrow is hidden. This reset raises no event and keeps the
    // last direction sign.
    if (!eye || !_target || !_anchor || !_anchor->IsValidationActive() || !_anchor->IsPresentationReliable())
    {
        _currentAngleDelta = 0;
        _isTargetInComfortFOV = true;
        return;
    }
    const Node& camera = eye->GetNode();
    Vec3 forward = camera.Rotation() * Axis::Forward;
    Vec3 toTarget = _target->Position() - camera.Position();
    // Looking straight up or down, or standing on the target, keeps the previous angle and arrow.
    if (!Flatten(forward) || !Flatten(toTarget))
        return;
    // Positive to the right, about the world's up axis.
    const float sine = glm::dot(glm::cross(forward, toTarget), Axis::Up);
    // atan2 of sine and cosine covers the full circle, so a target behind the viewer gives up to
    // 180° instead of folding back under 90°.
    _currentAngleDelta = glm::degrees(std::atan2(sine, glm::dot(forward, toTarget)));
    const bool comfort = std::abs(_currentAngleDelta) <= ComfortHalfAngle;
    // An angle of exactly 0 counts as right.
    const int sign = _currentAngleDelta < 0 ? -1 : 1;
    const bool changed = comfort != _isTargetInComfortFOV || sign != _directionSign;
    _isTargetInComfortFOV = comfort;
    _directionSign = sign;
    if (changed)
        OnTargetFOVStateChanged.Raise(comfort, sign);
}

void DirectionalIndicator::DrawChevron(Gui& gui, float tipX, float tipY, int direction, float scale)
{
    // The unrotated bar runs to the right of the tip. Turned by ±45° both bars open to the right,
    // so the tip points left; ±135° mirrors this.
    const float angles[2] = {direction < 0 ? -45.f : -135.f, direction < 0 ? 45.f : 135.f};
    for (const float angle : angles)
    {
        const Affine2 matrix = gui.Matrix;
        gui.Rotate(angle, {tipX, tipY});
        gui.Fill({tipX, tipY - scale, 7 * scale, 2 * scale}, Color::White);
        // Restored per bar, or the second rotation would add to the first.
        gui.Matrix = matrix;
    }
}

void DirectionalIndicator::OnGui(Gui& gui)
{
    ProfilerScope whole("ZuviQuest.AR.ArrowGUI");
    if (_isTargetInComfortFOV)
        return;
    const float k = static_cast<float>(Screen::Width()) / UnitPixels;
    const float width = 155 * k, height = 32 * k, top = 0.45f * static_cast<float>(Screen::Height());
    const bool left = _directionSign < 0;
    const float x = left ? 16 * k : static_cast<float>(Screen::Width()) - width - 16 * k;
    TextStyle style;
    {
        ProfilerScope sample("ZuviQuest.AR.ArrowStyle");
        style = {.size = static_cast<float>(RoundHalfEven(13 * k)), .align = Align::Center, .wrap = false};
    }
    // _textSign starts at 0, which is no direction, so the first draw fills the text.
    if (_textSign != _directionSign)
    {
        ProfilerScope sample("ZuviQuest.AR.ArrowText");
        _arrowText = left ? "Putar ke kiri" : "Putar ke kanan";
        _textSign = _directionSign;
    }
    ProfilerScope sample("ZuviQuest.AR.ArrowLabel");
    const Color previous = gui.Tint;
    DrawChevron(gui, left ? x + 8 * k : x + width - 8 * k, top + height / 2, _directionSign, k);
    // A dark copy, offset by one unit, keeps the white text readable over the camera view.
    style.color = {0, 0, 0, 0.65f};
    gui.Label({x + 18 * k + k, top + k, width - 36 * k, height}, _arrowText, style);
    style.color = Color::White;
    gui.Label({x + 18 * k, top, width - 36 * k, height}, _arrowText, style);
    gui.Tint = previous;
}
} // namespace ZuviQuest::ARRaid::Phase0
