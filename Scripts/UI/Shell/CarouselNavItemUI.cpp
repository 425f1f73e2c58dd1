#include "Scripts/UI/Shell/CarouselNavItemUI.h"

#include "Engine/Core/Text.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color FocusTeal{0.06f, 0.62f, 0.50f, 1};
constexpr Color HeroLabel{0.06f, 0.56f, 0.44f, 1};
constexpr Color FocusedBackground{0.84f, 0.98f, 0.93f, 0.95f};
} // namespace

void CarouselNavItemUI::FindOwnParts()
{
    if (!_p.CanvasGroup)
        _p.CanvasGroup = GetNode().Get<AlphaGroup>();
    if (!_p.ClickButton)
        _p.ClickButton = GetNode().Get<Button>();
    if (_p.ClickButton && !_isWired)
    {
        _isWired = true;
        _p.ClickButton->OnClick.Subscribe(this, [this] {
            if (const std::function<void()> action = _boundClick)
                action();
        });
    }
}

void CarouselNavItemUI::Setup(const NavItemData& data, std::function<void()> onClick)
{
    _p.ItemType = data.Type;
    if (_p.IconImage && data.Icon)
    {
        _p.IconImage->SetSprite(data.Icon);
        _p.IconImage->SetColor(Color::White);
        _p.IconImage->SetKeepAspect(true);
        _p.IconImage->SetEnabled(true);
    }
    if (_p.LabelText)
        _p.LabelText->SetText(Text::ToUpper(data.Title));
    if (_p.GlowRingImage)
        _p.GlowRingImage->SetColor(data.AccentColor);
    SetNotificationVisible(data.HasNotification);
    if (onClick)
        BindClick(std::move(onClick));
}

void CarouselNavItemUI::BindClick(std::function<void()> action)
{
    FindOwnParts();
    if (!_p.ClickButton)
        return;
    _boundClick = std::move(action);
}

void CarouselNavItemUI::SetNotificationVisible(bool visible)
{
    if (_p.NotificationDot)
        _p.NotificationDot->GetNode().SetActive(visible);
}

void CarouselNavItemUI::SetScaleAndAlpha(float scale, float alpha, bool isFocused, bool isHeroRide)
{
    if (_p.VisualRoot)
        _p.VisualRoot->SetLocalScale(scale);
    if (!_p.CanvasGroup)
        _p.CanvasGroup = GetNode().Get<AlphaGroup>();
    if (_p.CanvasGroup)
        _p.CanvasGroup->SetAlpha(alpha);
    if (_p.GlowRingImage)
    {
        _p.GlowRingImage->GetNode().SetActive(isFocused || isHeroRide);
        _p.GlowRingImage->SetColor(isHeroRide ? NavyInk : isFocused ? FocusTeal : Color{1, 1, 1, 0});
    }
    if (_p.BackgroundImage)
        _p.BackgroundImage->SetColor(isHeroRide ? (isFocused ? SunnyGold : MintAccent)
                                                : (isFocused ? FocusedBackground : Color{1, 1, 1, 0}));
    if (_p.LabelText)
    {
        _p.LabelText->GetNode().SetActive(true);
        _p.LabelText->SetBold(true);
        _p.LabelText->SetColor(isHeroRide ? HeroLabel : isFocused ? FocusTeal : NavyInk);
    }
}

void CarouselNavItemUI::CopyFrom(const CarouselNavItemUI& original, const CloneMap& map)
{
    _p.IconImage = map(original._p.IconImage);
    _p.BackgroundImage = map(original._p.BackgroundImage);
    _p.GlowRingImage = map(original._p.GlowRingImage);
    _p.LabelText = map(original._p.LabelText);
    _p.NotificationDot = map(original._p.NotificationDot);
    _p.CanvasGroup = map(original._p.CanvasGroup);
    _p.ClickButton = map(original._p.ClickButton);
    _p.ItemType = original._p.ItemType;
    _p.VisualRoot = map(original._p.VisualRoot);
}
} // namespace ZuviQuest::UI
