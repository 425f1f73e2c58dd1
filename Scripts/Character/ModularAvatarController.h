#pragma once

#include "Engine/Render/Renderer.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Character
{
/// One material of a stored model, by a name such as "Hair".
struct MaterialSlot
{
    std::string name;
    Ref<Renderer> renderer;
    int materialIndex = 0;
    /// Recorded when the controller wakes.
    Color originalColor = Color::White;
};

/// Recolours the named materials of a stored model without touching others that share them. An unknown name is
/// ignored, and of slots with one name the last counts.
class ModularAvatarController final : public Component
{
public:
    explicit ModularAvatarController(std::vector<MaterialSlot> slots) : _slots(std::move(slots)) {}

    void SetColor(std::string_view slotName, Color color);
    /// White when the slot has no material.
    Color GetColor(std::string_view slotName);
    void ResetColor(std::string_view slotName);
    void ResetAllColors();
    std::vector<std::string> GetSlotNames() const;

private:
    void OnAwake() override { BuildSlotMap(); }

    void BuildSlotMap();
    const MaterialSlot* Find(std::string_view slotName);

    std::vector<MaterialSlot> _slots;
    std::map<std::string, MaterialSlot, std::less<>> _slotMap;
};
} // namespace ZuviQuest::Character
