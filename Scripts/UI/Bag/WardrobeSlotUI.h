#pragma once

#include "Engine/Render/Texture.h"
#include "Scripts/Game.h"
#include "Scripts/Network/Dtos/LiveInventoryDtos.h"

namespace Engine
{
class Button;
class RawImage;
class UiImage;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::UI
{
/// One 3D avatar asset of the player's live inventory, with its thumbnail and a button that wears it. Thumbnails are
/// downloaded once per address for all slots.
class WardrobeSlotUI final : public Component
{
public:
    static constexpr Color EquippedBadge{0.14f, 0.82f, 0.88f, 1};

    /// Any may be missing. The raw image is preferred for the thumbnail.
    struct Widgets
    {
        Ref<UiLabel> TitleText;
        Ref<UiLabel> StatusBadgeText;
        Ref<RawImage> ThumbnailRawImage;
        Ref<UiImage> ThumbnailImage;
        Ref<Button> EquipButton;
        Ref<UiLabel> EquipButtonText;
    };

    explicit WardrobeSlotUI(Widgets widgets = {}) : _w(std::move(widgets)) {}

    void Bind(const Network::LiveInventoryItemDto& item, std::string userId);
    void UpdateEquipStatus(bool equipped);
    const std::optional<Network::LiveInventoryItemDto>& CurrentItem() const { return _currentItem; }

private:
    void Equip();
    void FinishEquip(bool ok, const std::string& message);
    void ShowThumbnail(const TexturePtr& texture);
    Routine<> DownloadThumbnail(std::string url);

    Widgets _w;
    std::optional<Network::LiveInventoryItemDto> _currentItem;
    std::string _userId;
};
} // namespace ZuviQuest::UI
