/*
 * Works out the height at which the node's soles touch the ground plane and writes it back in the
 * late update whenever the node has strayed, leaving x and z alone.
 */
#include "Scripts/Character/CharacterFootAnchor.h"

#include "Engine/Render/Animation/Animator.h"
#include "Scripts/Map/RoadMaterialFallback.h"

namespace ZuviQuest::Character
{
namespace
{
constexpr float ToleranceMetres = 0.0005f;
constexpr float ToesAboveSoleMetres = 0.03f;
} // namespace

float CharacterFootAnchor::StandingHeight()
{
    const auto* roads = FindFirst<RoadMaterialFallback>(Inactive::Include);
    return (roads ? roads->RoadSurfaceY() : 0) + SoleClearance;
}

void CharacterFootAnchor::OnAwake()
{
    const float plane = StandingHeight();
    // Shifts the held height by as much as the plane moved, so a sole offset already calibrated
    // survives.
    _calibratedGroundY += plane - _groundPlaneY;
    _groundPlaneY = plane;
    if (_autoCalibrateOnStart)
        CalibrateAndLock();
    else
        ApplyGrounding();
}

void CharacterFootAnchor::OnLateUpdate()
{
    if (_isLocked && std::abs(GetNode().Position().y - _calibratedGroundY) > ToleranceMetres)
        ApplyGrounding();
}

float CharacterFootAnchor::CalibrateAndLock()
{
    const float soleOffset = SoleOffset();
    // Toes 0.05 above the origin give an offset of 0.02, so on a plane at 0.0035 the node is held
    // at -0.0165.
    _calibratedGroundY = _groundPlaneY - soleOffset;
    _measuredSoleWorldY = _calibratedGroundY + soleOffset;
    _isLocked = true;
    ApplyGrounding();
    return _calibratedGroundY;
}

void CharacterFootAnchor::ApplyGrounding()
{
    GetNode().SetPosition(Flat(GetNode().Position()) + Axis::Up * _calibratedGroundY);
}

void CharacterFootAnchor::SetTargetGroundY(float height)
{
    _groundPlaneY = height;
    CalibrateAndLock();
}

float CharacterFootAnchor::SoleOffset() const
{
    // The first toe node found decides, the left before the right. Measuring in the node's own
    // space makes the result independent of its present height.
    if (const auto* animator = GetNode().GetInChildren<Animator>())
        for (const auto name : {"LeftToes", "RightToes"})
            if (const Node* toes = animator->GetNode().FindDescendant(name))
                return std::max(GetNode().InverseTransformPoint(toes->Position()).y - ToesAboveSoleMetres, 0.0f);
    return 0;
}
} // namespace ZuviQuest::Character
