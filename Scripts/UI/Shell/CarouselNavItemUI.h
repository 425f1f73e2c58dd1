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

/// What the scene sets.
struct CarouselNavItemUIFields
{
    Ref<UiImage> _iconImage, _backgroundImage, _glowRingImage;
    Ref<UiLabel> _labelText;
    Ref<UiImage> _notificationDot;
    /// The item's own when not set.
    Ref<AlphaGroup> _canvasGroup;
    Ref<Button> _clickButton;
    NavItemType _itemType = NavItemType::Map;
    /// What is scaled; a child, so that the tab's hit area keeps its size.
    Ref<Node> _visualRoot;
};

/// One tab of the bottom dock, authored in the scene: icon, label, background, glow ring and notification dot over a
/// visual root that the dock scales.
class CarouselNavItemUI final : public Component, private CarouselNavItemUIFields, public Cloneable<CarouselNavItemUI>
{
public:
    CarouselNavItemUI() = default;
    using Fields = CarouselNavItemUIFields;
    explicit CarouselNavItemUI(Fields fields) : CarouselNavItemUIFields(std::move(fields)) {}

    NavItemType ItemType() const { return _itemType; }
    void SetItemType(NavItemType type) { _itemType = type; }
    UiImage* IconImage() const { return _iconImage.Get(); }
    UiImage* BackgroundImage() const { return _backgroundImage.Get(); }
    UiImage* GlowRingImage() const { return _glowRingImage.Get(); }
    UiLabel* LabelText() const { return _labelText.Get(); }
    UiImage* NotificationDot() const { return _notificationDot.Get(); }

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

    std::function<void()> _boundClick;
    bool _isWired = false;
};
} // namespace ZuviQuest::UI
