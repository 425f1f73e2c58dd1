#pragma once

#include "Scripts/Data/InventoryItemData.h"
#include "Scripts/Game.h"

namespace Engine
{
class Button;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::UI
{
/// One row of the server bag, for a list that makes one per item from a template.
class InventorySlotUI final : public Component
{
public:
    /// Any may be missing.
    struct Widgets
    {
        Ref<UiLabel> IconText;
        Ref<UiLabel> NameText;
        Ref<UiLabel> QuantityText;
        Ref<UiLabel> ValueTagText;
        Ref<Button> SlotButton;
    };

    explicit InventorySlotUI(Widgets widgets = {}) : _w(std::move(widgets)) {}

    /// Fills the texts and makes a click tell which item was chosen.
    void Bind(const InventoryItemData& item);
    const std::optional<InventoryItemData>& CurrentItem() const { return _currentItem; }

private:
    void OnClicked() const;

    Widgets _w;
    std::optional<InventoryItemData> _currentItem;
};
} // namespace ZuviQuest::UI
