/*
 * Shows one bag item on a row: Bind copies the item and fills the texts that exist, and a later
 * click logs that copy's name and description.
 */
#include "Scripts/UI/Bag/InventorySlotUI.h"

#include "Engine/Core/Format.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/UiLabel.h"

namespace ZuviQuest::UI
{
void InventorySlotUI::Bind(const InventoryItemData& item)
{
    _currentItem = item;
    if (_w.IconText)
        _w.IconText->SetText(item.IconCode);
    if (_w.NameText)
        _w.NameText->SetText(item.Name);
    if (_w.QuantityText)
        _w.QuantityText->SetText(Format("x{0}", item.Quantity));
    if (_w.ValueTagText)
        _w.ValueTagText->SetText(item.ValueLabel);
    if (_w.SlotButton)
    {
        // A row may be bound again; without the clear, one click would log once per earlier Bind.
        _w.SlotButton->OnClick.Clear();
        _w.SlotButton->OnClick.Subscribe(this, &InventorySlotUI::OnClicked);
    }
}

void InventorySlotUI::OnClicked() const
{
    if (_currentItem)
        Log::Message("[InventorySlotUI] Item dipilih: {} - {}", _currentItem->Name, _currentItem->Description);
}
} // namespace ZuviQuest::UI
