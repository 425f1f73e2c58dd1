/*
 * Shows one dock tab: `Setup` writes its content, `SetScaleAndAlpha` restyles it on each layout,
 * and taps run one stored action. The button is subscribed a single time and reads that action
 * when clicked, so binding again swaps the action and leaves the subscription alone. The widget
 * references are optional; a missing one only skips its part of the look.
 */
#include "Scripts/UI/Shell/CarouselNavItemUI.h"

#include "Engine/Core/Text.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color FocusTeal{0.06f, 0.62f, 0.50f, 1};
constexpr Color FocusedBackground{0.84f, 0.98f, 0.93f, 0.95f};
} // namespace

void CarouselNavItemUI::FindOwnParts()
{
    if (!_canvasGroup)
        _canvasGroup = GetNode().Get<AlphaGroup>();
    if (!_clickButton)
        _clickButton = GetNode().Get<Button>();
    if (_clickButton && !_isWired)
    {
        _isWired = true;
        // The action is copied before the call, so it stays alive even if running it binds another
        // tap or destroys this item.
        _clickButton->OnClick.Subscribe(this, [this] {
            if (const std::function<void()> action = _boundClick)
                action();
        });
    }
}

void CarouselNavItemUI::Setup(const NavItemData& data, std::function<void()> onClick)
{
    _itemType = data.Type;
    if (_iconImage && data.Icon)
    {
        _iconImage->SetSprite(data.Icon);
        _iconImage->SetColor(Color::White);
        _iconImage->SetKeepAspect(true);
        _iconImage->SetEnabled(true);
    }
    if (_labelText)
        _labelText->SetText(Text::ToUpper(data.Title));
    if (_glowRingImage)
        _glowRingImage->SetColor(data.AccentColor);
    SetNotificationVisible(data.HasNotification);
    if (onClick)
        BindClick(std::move(onClick));
}

void CarouselNavItemUI::BindClick(std::function<void()> action)
{
    FindOwnParts();
    // Without a button the action is dropped, not kept for later, so the caller has to bind again
    // once there is one.
    if (!_clickButton)
        return;
    _boundClick = std::move(action);
}

void CarouselNavItemUI::SetNotificationVisible(bool visible)
{
    if (_notificationDot)
        _notificationDot->GetNode().SetActive(visible);
}

void CarouselNavItemUI::SetScaleAndAlpha(float scale, float alpha, bool isFocused, bool isHeroRide)
{
    if (_visualRoot)
        _visualRoot->SetLocalScale(scale);
    if (!_canvasGroup)
        _canvasGroup = GetNode().Get<AlphaGroup>();
    if (_canvasGroup)
        _canvasGroup->SetAlpha(alpha);
    if (_glowRingImage)
    {
        _glowRingImage->GetNode().SetActive(isFocused || isHeroRide);
        // This overwrites the accent colour that `Setup` gave the ring. Hero wins over focus here:
        // the hero's ring stays navy either way.
        _glowRingImage->SetColor(isHeroRide ? NavyInk : isFocused ? FocusTeal : Color{1, 1, 1, 0});
    }
    if (_backgroundImage)
        _backgroundImage->SetColor(isHeroRide ? (isFocused ? SunnyGold : MintAccent)
                                              : (isFocused ? FocusedBackground : Color{1, 1, 1, 0}));
    if (_labelText)
    {
        _labelText->GetNode().SetActive(true);
        _labelText->SetBold(true);
        _labelText->SetColor(isHeroRide ? MintInk : isFocused ? FocusTeal : NavyInk);
    }
}

// The tap action and the wired flag are left out on purpose of the copy: a clone has no tap until
// `BindClick` runs, which then subscribes the clone's own button.
void CarouselNavItemUI::CopyFrom(const CarouselNavItemUI& original, const CloneMap& map)
{
    _iconImage = map(original._iconImage);
    _backgroundImage = map(original._backgroundImage);
    _glowRingImage = map(original._glowRingImage);
    _labelText = map(original._labelText);
    _notificationDot = map(original._notificationDot);
    _canvasGroup = map(original._canvasGroup);
    _clickButton = map(original._clickButton);
    _itemType = original._itemType;
    _visualRoot = map(original._visualRoot);
}
} // namespace ZuviQuest::UI
