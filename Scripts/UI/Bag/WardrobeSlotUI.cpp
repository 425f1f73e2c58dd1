/*
 * Shows one avatar asset with its equip state and thumbnail, and sends the request to wear it.
 * Bind stores the item and user that Equip needs later, then shows a cached thumbnail or starts a
 * download. Both results of an equip request return through FinishEquip, which brings the button
 * back from its waiting state. The thumbnail cache is shared by all slots.
 */
#include "Scripts/UI/Bag/WardrobeSlotUI.h"

#include "Engine/Net/Http.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Jobs.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/RawImage.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiLabel.h"
#include "Scripts/Network/LiveInventoryClient.h"
#include "Scripts/UI/Bag/BagModalView.h"

namespace ZuviQuest::UI
{
namespace
{
/// Every slot's thumbnails, by address, for as long as the app runs.
struct ThumbnailCache
{
    // Entries are not removed here, so a changed picture needs a new address to be seen.
    std::map<std::string, TexturePtr, std::less<>> ByUrl;
};
} // namespace

void WardrobeSlotUI::Bind(const Network::LiveInventoryItemDto& item, std::string userId)
{
    _currentItem = item;
    _userId = std::move(userId);
    if (_w.TitleText)
        _w.TitleText->SetText(item.Title.empty() ? "Custom Avatar" : item.Title);
    UpdateEquipStatus(item.IsEquipped);
    if (_w.EquipButton)
    {
        // Cleared first, so that binding again does not make one tap send several requests.
        _w.EquipButton->OnClick.Clear();
        _w.EquipButton->OnClick.Subscribe(this, &WardrobeSlotUI::Equip);
    }
    if (item.ThumbnailUrl.empty())
        return;
    const auto& cache = Static<ThumbnailCache>().ByUrl;
    // A cached picture needs no routine and is shown even on an inactive node; a missing one is
    // fetched only while the node is active.
    if (const auto cached = cache.find(item.ThumbnailUrl); cached != cache.end())
        ShowThumbnail(cached->second);
    else if (GetNode().IsActive())
        Start(DownloadThumbnail(item.ThumbnailUrl));
}

// Changes the widgets only; the stored item's IsEquipped is left to the caller.
void WardrobeSlotUI::UpdateEquipStatus(bool equipped)
{
    if (_w.StatusBadgeText)
    {
        _w.StatusBadgeText->SetText(equipped ? "EQUIPPED" : "OWNED");
        _w.StatusBadgeText->SetColor(equipped ? EquippedBadge : Color::White);
    }
    if (_w.EquipButton)
        _w.EquipButton->SetInteractable(!equipped);
    if (_w.EquipButtonText)
        _w.EquipButtonText->SetText(equipped ? "In Use" : "Equip");
}

void WardrobeSlotUI::Equip()
{
    if (!_currentItem || _userId.empty())
        return;
    // Locked before the request starts, so a second tap cannot send another one meanwhile.
    // UpdateEquipStatus sets both the lock and the text again when the answer comes.
    if (_w.EquipButton)
        _w.EquipButton->SetInteractable(false);
    if (_w.EquipButtonText)
        _w.EquipButtonText->SetText("Equipping...");
    Start(Network::LiveInventoryClient::EquipAvatar(
        _userId, _currentItem->AssetId, [this](bool ok, const std::string& message) { FinishEquip(ok, message); }));
}

void WardrobeSlotUI::FinishEquip(bool ok, const std::string& message)
{
    if (!ok)
    {
        Log::Warning("[WardrobeSlotUI] Failed to equip avatar: {}", message);
        // Goes back to the state the item had before the tap.
        UpdateEquipStatus(_currentItem && _currentItem->IsEquipped);
        return;
    }
    Log::Message("[WardrobeSlotUI] Successfully equipped: {}", _currentItem->Title);
    _currentItem->IsEquipped = true;
    UpdateEquipStatus(true);
    // The bag is told last, when this slot's record and badge are already up to date; a slot
    // outside a bag skips this.
    if (auto* bag = GetNode().GetInParents<BagModalView>())
        bag->RefreshWardrobeGrid();
}

// Takes the address by value, because the routine outlives the caller's string. A failed request
// or undecodable picture ends quietly and caches nothing, so a later Bind tries again.
Routine<> WardrobeSlotUI::DownloadThumbnail(std::string url)
{
    const HttpResponse response = co_await Http::Send({.Url = url});
    if (!response.IsSuccess())
        co_return;
    std::optional<Bitmap> pixels = co_await RunJob([body = response.Body] { return Bitmap::Decode(body); });
    if (!pixels)
        co_return;
    const TexturePtr texture = Texture::Create(std::move(*pixels));
    Static<ThumbnailCache>().ByUrl[url] = texture;
    ShowThumbnail(texture);
}

void WardrobeSlotUI::ShowThumbnail(const TexturePtr& texture)
{
    // The raw image takes the texture directly and is switched on, so it may start hidden; the
    // other kind needs a sprite made around the texture.
    if (_w.ThumbnailRawImage)
    {
        _w.ThumbnailRawImage->SetTexture(texture);
        _w.ThumbnailRawImage->GetNode().SetActive(true);
    }
    else if (_w.ThumbnailImage)
        _w.ThumbnailImage->SetSprite(Sprite::Create(texture));
}
} // namespace ZuviQuest::UI
