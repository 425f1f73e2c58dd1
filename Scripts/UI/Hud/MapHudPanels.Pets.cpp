/*
 * Shows the pet collection in the shared sheet and lets the player select, equip and feed a pet.
 * OpenPets puts up a loading row and starts LoadPets, which refreshes the pets and then the bag
 * before RenderPets rebuilds the sheet. Selecting a pet only renders again from the data already
 * held, while equipping and feeding wait for the manager first. Each routine remembers the request
 * version and draws only if the same pets sheet is still showing after its waits.
 */
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Scripts/Core/InventoryManager.h"
#include "Scripts/Core/PetManager.h"
#include "Scripts/Data/PetVisualCatalog.h"
#include "Scripts/UI/Hud/HudPanelRow.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <cmath>

namespace ZuviQuest::UI
{
namespace
{
constexpr std::string_view PetsPanel = "pets";
constexpr std::string_view KibbleCode = "PET_KIBBLE_BASIC";
constexpr auto PetsTitle = "Pet collection";

// HungerPercent is a fraction that grows with fullness, not hunger: 0.45 reads "Fullness 45%", and
// 1 is a full pet.
std::string PetDetail(const PetItemData& pet)
{
    const int fullness = RoundToInt(pet.HungerPercent * 100);
    std::string detail = Format("{0}  |  Fullness {1}%", pet.RarityName(), fullness);
    if (!pet.BuffDescription.empty())
        detail += "\n" + pet.BuffDescription;
    if (!PetVisualCatalog::Has3DModel(pet.DefinitionCode))
        detail += "\n3D model pending";
    return detail;
}

// Equipped takes precedence, so a pet that is both equipped and bound reads ACTIVE.
std::string PetValue(const PetItemData& pet)
{
    return pet.IsEquipped ? "ACTIVE" : pet.IsBound ? "BOUND" : "READY";
}

// The first match wins: an error hides the preview notice, and the preview notice hides the active
// pet.
std::string PetsSubtitle(const PetManager& manager)
{
    if (!manager.LastError().empty())
        return manager.LastError();
    if (manager.IsPreviewCollection())
        return "Companion preview - sign in to collect and equip";
    if (const PetItemData* active = manager.ActivePet())
        return active->Name + " is exploring with you";
    return "Choose a companion";
}
} // namespace

void MapHudPanels::OpenPets()
{
    Begin(std::string(PetsPanel), PetsTitle, "Loading your companions");
    Row("Loading collection", "Checking your account", "...", PetIcon);
    PetManager* manager = PetManager::Instance();
    if (!manager)
    {
        SetSubtitle("Pet service unavailable");
        return;
    }
    // The version is read after Begin, so it belongs to the sheet just opened.
    Start(LoadPets(*manager, _requestVersion));
}

Routine<> MapHudPanels::LoadPets(Ref<PetManager> manager, int version)
{
    co_await manager->Refresh();
    // The bag is refreshed before rendering because the kibble row and the feed action depend on
    // its count and verified state.
    if (InventoryManager* bag = InventoryManager::Instance())
        co_await bag->Refresh();
    // The player may have closed the sheet or opened another during the waits, and the manager may
    // be gone.
    if (manager && IsShowing(PetsPanel, version))
        RenderPets(*manager);
}

// The pointer leads into the manager's own collection, so do not keep it across a refresh; the
// routines below carry the id instead.
const PetItemData* MapHudPanels::FindPet(const PetManager& manager, std::string_view id)
{
    for (const PetItemData& pet : manager.Pets())
        if (pet.Id == id)
            return &pet;
    return nullptr;
}

bool MapHudPanels::ContainsPet(const PetManager& manager, std::string_view id)
{
    return FindPet(manager, id) != nullptr;
}

void MapHudPanels::RenderPets(PetManager& manager)
{
    Begin(std::string(PetsPanel), PetsTitle, PetsSubtitle(manager));
    // The row and action handlers outlive this call, so they hold this reference rather than the
    // parameter.
    const Ref<PetManager> kept = manager;
    if (!manager.LastError().empty())
    {
        Row("Collection unavailable", manager.LastError(), "OFFLINE", PetIcon);
        Action("Retry", [this] { OpenPets(); });
        FitSheetToContent();
        return;
    }
    if (manager.Pets().empty())
    {
        Row("No companions yet", "Your collected pets will appear here", "EMPTY", PetIcon);
        Action("Refresh collection", [this] { OpenPets(); });
        FitSheetToContent();
        return;
    }
    // A selection survives a refresh as long as its pet is still there. Otherwise it falls to the
    // active pet, or to the first one if none is active. The empty collection has already
    // returned, so front() has an element.
    if (_selectedPetId.empty() || !ContainsPet(manager, _selectedPetId))
    {
        const PetItemData* active = manager.ActivePet();
        _selectedPetId = active && !active->Id.empty() ? active->Id : manager.Pets().front().Id;
    }
    for (const PetItemData& pet : manager.Pets())
        if (HudPanelRow* row =
                Row(pet.Name, PetDetail(pet), PetValue(pet), PetVisualCatalog::PortraitFor(pet.DefinitionCode)))
            row->SetSelectable(
                [this, kept, id = pet.Id] {
                    _selectedPetId = id;
                    if (kept)
                        RenderPets(*kept);
                },
                pet.Id == _selectedPetId);
    // A preview collection lists its pets but offers no actions.
    if (const PetItemData* selected = FindPet(manager, _selectedPetId); selected && !manager.IsPreviewCollection())
        AddPetActions(manager, *selected);
    FitSheetToContent();
}

void MapHudPanels::AddPetActions(PetManager& manager, const PetItemData& pet)
{
    const Ref<PetManager> kept = manager;
    const std::string id = pet.Id;
    // Only the equipped pet can be fed, so any other gets just the equip action and no kibble row.
    if (!pet.IsEquipped)
    {
        Action("Equip companion", [this, kept, id] { Start(EquipPet(kept, id)); });
        return;
    }
    const InventoryManager* bag = InventoryManager::Instance();
    const bool verified = bag && bag->IsVerified();
    const std::string kibbleDetail = bag && !bag->LastError().empty() ? bag->LastError() : "Companion food";
    const int kibbles = bag ? bag->Quantity(KibbleCode) : 0;
    Row("Basic Pet Kibble", kibbleDetail, verified ? Format("x{0}", kibbles) : "UNVERIFIED", nullptr);

    const auto feed = [this, kept, id] { Start(FeedPet(kept, id)); };
    const auto refresh = [this] { OpenPets(); };
    // The order matters: an unfinished feeding can be retried even when the bag is unverified or
    // the kibble has run out. After that an unverified bag asks for a refresh. A verified one
    // offers feeding only for a pet below full with kibble left, so a pet at 1 gets no action.
    if (manager.HasPendingFeed(id))
        Action("Retry feeding", feed);
    else if (!bag || !verified)
        Action("Refresh collection", refresh);
    else if (pet.HungerPercent < 1 && kibbles > 0)
        Action("Feed companion", feed);
}

Routine<> MapHudPanels::EquipPet(Ref<PetManager> manager, std::string id)
{
    // Taken before the wait, to compare with the sheet showing afterwards.
    const int version = _requestVersion;
    SetActionInteractable(false);
    SetSubtitle("Updating companion");
    const PetResult result = co_await manager->EquipPet(id);
    SetActionInteractable(true);
    if (!manager || !IsShowing(PetsPanel, version))
        co_return;
    // Rendered on failure too, which replaces the "Updating companion" subtitle with the manager's
    // current state.
    RenderPets(*manager);
    if (!result.Success)
        Notify(T("Couldn't equip companion", "Gagal memasang pendamping"));
}

Routine<> MapHudPanels::FeedPet(Ref<PetManager> manager, std::string id)
{
    const int version = _requestVersion;
    // Disabled during the wait so that a second tap does not start another feeding.
    SetActionInteractable(false);
    SetSubtitle("Confirming feeding");
    const PetResult result = co_await manager->FeedPet(id);
    if (!manager || !IsShowing(PetsPanel, version))
        co_return;
    SetActionInteractable(true);
    RenderPets(*manager);
    Notify(Text::Trim(result.Message).empty() ? T("Collection failed. Try again.", "Gagal memuat koleksi.")
                                              : result.Message);
}
} // namespace ZuviQuest::UI
