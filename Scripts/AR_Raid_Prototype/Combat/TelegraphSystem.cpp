/*
 * Shows a warning line for a set time and reports its progress. ShowTelegraph starts the
 * countdown, each update re-aims the line at the player, and HideTelegraph ends it, by timer or by
 * call.
 */
#include "Scripts/AR_Raid_Prototype/Combat/TelegraphSystem.h"

namespace ZuviQuest::ARRaid::Combat
{
namespace
{
constexpr float EndWidthShare = 0.35f;
} // namespace

void TelegraphSystem::OnAwake()
{
    LineRenderer& line = GetNode().GetOrAdd<LineRenderer>();
    line.SetMaterial(Material::Create(ShaderNames::Particle, {1, 0, 0}));
    // Tapers from 0.08 m at the threat to 0.028 m at the player.
    line.Style = {.StartWidth = _lineWidth, .EndWidth = _lineWidth * EndWidthShare};
    line.SetEnabled(false);
    _laserTelegraphLine = line;
}

void TelegraphSystem::ShowTelegraph(float seconds, Vec3 threatOrigin)
{
    _isTelegraphActive = true;
    // Calling again during a warning restarts the countdown with the new duration.
    _timer = _currentDuration = seconds;
    _threatOrigin = threatOrigin;
    _laserTelegraphLine->SetEnabled(true);
    // Aimed at once, so the line doesn't appear with its previous points before the next update.
    AimLaser();
    OnTelegraphStarted.Raise();
}

void TelegraphSystem::HideTelegraph()
{
    _isTelegraphActive = false;
    _laserTelegraphLine->SetEnabled(false);
    OnTelegraphStopped.Raise();
}

void TelegraphSystem::OnUpdate()
{
    if (!_isTelegraphActive)
        return;
    _timer -= Time::Delta();
    // Raised before the line is hidden, so listeners hear 0 and then the stop.
    OnTelegraphProgress.Raise(RemainingNormalized());
    AimLaser();
    if (_timer <= 0)
        HideTelegraph();
}

void TelegraphSystem::AimLaser()
{
    _laserTelegraphLine->Style.StartColor = WarningColor(0.9f);
    _laserTelegraphLine->Style.EndColor = WarningColor(0.2f);
    _laserTelegraphLine->Points = {_threatOrigin, PlayerPosition()};
}
} // namespace ZuviQuest::ARRaid::Combat
