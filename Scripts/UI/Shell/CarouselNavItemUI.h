#pragma once

#include "Engine/Render/Sprite.h"
#include "Engine/Ui/Clone.h"
#include "Scripts/Game.h"
#include "Scripts/UI/Shell/NavItemType.h"

namespace Engine
{
class AlphaGroup;
class Button;
class UiImage;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::UI
{
/// What one tab of the bottom dock shows.
struct NavItemData
{
    NavItemType Type = NavItemType::Map;
    std::string Title;
    SpritePtr Icon;
    Color AccentColor{0.14f, 0.82f, 0.95f, 1};
    bool HasNotification = false;
};

/// One tab of the bottom dock, authored in the scene: icon, label, background, glow ring and notification dot over a
/// visual root that the dock scales.
class CarouselNavItemUI final : public Component, public Cloneable<CarouselNavItemUI>
{
public:
    struct Parts
    {
        Ref<UiImage> IconImage, BackgroundImage, GlowRingImage;
        Ref<UiLabel> LabelText;
        Ref<UiImage> NotificationDot;
        /// The item's own when not set.
        Ref<AlphaGroup> CanvasGroup;
        Ref<Button> ClickButton;
        NavItemType ItemType = NavItemType::Map;
        /// What is scaled; a child, so that the tab's hit area keeps its size.
        Ref<Node> VisualRoot;
    };

    CarouselNavItemUI() = default;
    explicit CarouselNavItemUI(Parts parts) : _p(std::move(parts)) {}

    NavItemType ItemType() const { return _p.ItemType; }
    void SetItemType(NavItemType type) { _p.ItemType = type; }
    UiImage* IconImage() const { return _p.IconImage.Get(); }
    UiImage* BackgroundImage() const { return _p.BackgroundImage.Get(); }
    UiImage* GlowRingImage() const { return _p.GlowRingImage.Get(); }
    UiLabel* LabelText() const { return _p.LabelText.Get(); }
    UiImage* NotificationDot() const { return _p.NotificationDot.Get(); }

    /// Takes the data's type, icon, title (upper case), accent and dot; `onClick`, when given, becomes the tap.
    void Setup(const NavItemData& data, std::function<void()> onClick);
    /// Replaces the tap bound earlier, so a tab never runs two.
    void BindClick(std::function<void()> action);
    void SetNotificationVisible(bool visible);
    /// The hero is the raised RIDE tab.
    void SetScaleAndAlpha(float scale, float alpha, bool isFocused, bool isHeroRide = false);

    void CopyFrom(const CarouselNavItemUI& original, const CloneMap& map);

private:
    void FindOwnParts();

    Parts _p;
    std::function<void()> _boundClick;
    bool _isWired = false;
};
} // namespace ZuviQuest::UI
