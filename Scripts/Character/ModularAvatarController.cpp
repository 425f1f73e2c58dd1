/*
 * Finds material slots by name in a map built once from the slot list, at wake or at the first
 * lookup. Colour reads and writes go through that lookup and a check of renderer and index. The
 * original colours are recorded during the build, before any write made here, so that a reset can
 * put them back.
 */
#include "Scripts/Character/ModularAvatarController.h"

namespace ZuviQuest::Character
{
namespace
{
// Null for an unknown slot, a lost renderer or an index outside the renderer's list, so callers
// need just this one test.
const Material* MaterialOf(const MaterialSlot* slot)
{
    if (!slot || !slot->renderer)
        return nullptr;
    const auto& materials = slot->renderer->Materials;
    const int index = slot->materialIndex;
    return index >= 0 && index < std::ssize(materials) ? materials[index].get() : nullptr;
}
} // namespace

void ModularAvatarController::SetColor(std::string_view slotName, Color color)
{
    if (const auto* slot = Find(slotName); MaterialOf(slot))
        slot->renderer->OwnMaterial(slot->materialIndex).SetColor(color);
}

Color ModularAvatarController::GetColor(std::string_view slotName)
{
    const Material* material = MaterialOf(Find(slotName));
    return material ? material->Color() : Color::White;
}

void ModularAvatarController::ResetColor(std::string_view slotName)
{
    if (const auto* slot = Find(slotName))
        SetColor(slotName, slot->originalColor);
}

void ModularAvatarController::ResetAllColors()
{
    for (const auto& slot : _slots)
        ResetColor(slot.name);
}

std::vector<std::string> ModularAvatarController::GetSlotNames() const
{
    std::vector<std::string> names;
    for (const auto& slot : _slots)
        names.push_back(slot.name);
    return names;
}

void ModularAvatarController::BuildSlotMap()
{
    // A second build would record recoloured materials as the originals.
    if (!_slotMap.empty())
        return;
    for (auto& slot : _slots)
    {
        // This comes before the copy into the map, because ResetColor reads the colour from that
        // copy.
        if (const Material* material = MaterialOf(&slot))
            slot.originalColor = material->Color();
        _slotMap[slot.name] = slot;
    }
}

const MaterialSlot* ModularAvatarController::Find(std::string_view slotName)
{
    BuildSlotMap();
    const auto found = _slotMap.find(slotName);
    return found == _slotMap.end() ? nullptr : &found->second;
}
} // namespace ZuviQuest::Character
