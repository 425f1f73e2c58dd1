#pragma once

/// The fold of the HUD's floating cards between a header-only and an open height.
namespace ZuviQuest::UI::HudFold
{
/// One frame's step of a height toward its target, on unscaled time; the target itself once within half a unit.
float Step(float current, float target);
/// How far open a card of that height is, 0 to 1; 1 when the open height hardly exceeds the closed one.
float Openness(float height, float closedHeight, float openHeight);
} // namespace ZuviQuest::UI::HudFold
