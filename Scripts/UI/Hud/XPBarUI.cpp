/*
 * Shows a player's level and experience as two texts and a gliding bar. Bind or OnStart picks the
 * source, and its XPChanged and LevelUp events then feed Refresh and OnLevelUp. Those write the
 * texts at once but only store a target fraction, which OnUpdate moves the slider toward.
 */
#include "Scripts/UI/Hud/XPBarUI.h"

#include "Engine/Core/Format.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/UiLabel.h"
#include "Scripts/Core/PlayerProgress.h"

namespace ZuviQuest::UI
{
void XPBarUI::Bind(PlayerProgress* source)
{
    // Must run before _player changes, since it unsubscribes from whatever _player still points
    // to.
    Unsubscribe();
    _player = source;
    if (!source)
        return;
    Subscribe();
    Refresh(source->CurrentXP(), source->XPRequired(), source->Level());
}

void XPBarUI::Refresh(int current, int required, int level)
{
    // A requirement of 0 or less gives an empty bar instead of a division by zero; 1,000 of 4,000
    // gives 0.25.
    _target = required > 0 ? float(current) / float(required) : 0;
    if (levelText)
        levelText->SetText(Format("{0}", level));
    if (xpText)
        xpText->SetText(Format("{0:N0} / {1:N0} XP", current, required));
}

// Leaves the bar's target alone; that moves when Refresh runs.
void XPBarUI::OnLevelUp(int level)
{
    if (levelText)
        levelText->SetText(Format("{0}", level));
}

void XPBarUI::Subscribe()
{
    // Unsubscribing first keeps a bind while enabled from subscribing twice.
    Unsubscribe();
    if (PlayerProgress* source = _player.Get())
    {
        source->XPChanged.Subscribe(this, &XPBarUI::Refresh);
        source->LevelUp.Subscribe(this, &XPBarUI::OnLevelUp);
    }
}

void XPBarUI::Unsubscribe()
{
    if (PlayerProgress* source = _player.Get())
    {
        source->XPChanged.Unsubscribe(this);
        source->LevelUp.Unsubscribe(this);
    }
}

void XPBarUI::OnEnable()
{
    if (PlayerProgress* source = _player.Get())
    {
        Subscribe();
        // Catches up on changes that raised no call here while the subscriptions were off.
        Refresh(source->CurrentXP(), source->XPRequired(), source->Level());
    }
}

void XPBarUI::OnDisable()
{
    Unsubscribe();
}

void XPBarUI::OnStart()
{
    if (_player)
        return;
    if (auto* found = FindFirst<PlayerProgress>())
        return Bind(found);
    // Sample values for a scene without a progress source; 2,480 / 4,000 is the 0.62 set below.
    if (levelText)
        levelText->SetText("12");
    if (xpText)
        xpText->SetText("2,480 / 4,000 XP");
    _target = 0.62f;
    if (slider)
        slider->SetValue(0.62f, false);
}

void XPBarUI::OnUpdate()
{
    if (!slider)
        return;
    const float value = slider->Value();
    const float step = smoothSpeed * Time::Delta();
    // Snaps once the gap fits in one step, so the bar can't overshoot and jitter. At speed 8 and
    // 0.05 s the step is 0.4: from 0.1 toward 0.9 it goes to 0.5, then 0.9.
    slider->SetValue(std::abs(_target - value) <= step ? _target : value + std::copysign(step, _target - value), false);
}
} // namespace ZuviQuest::UI
