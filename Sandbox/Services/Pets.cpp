#include "Sandbox/Services/Pets.h"

#include <algorithm>

namespace Sandbox
{
namespace
{
constexpr int FullPercent = 100;
constexpr int PercentPerKibble = 25;

Belongings& OwnedBy(Server& server, const Request& request)
{
    return server.State<PetState>().ByUser[request.Caller().Id];
}

Pet& NamedPet(Belongings& owned, const Request& request)
{
    const auto pet = std::ranges::find(owned.Pets, request.Segment("id"), &Pet::Id);
    if (pet == owned.Pets.end())
        throw Problem(404, "PET_NOT_FOUND");
    return *pet;
}

Response ListItems(Server& server, const Request& request)
{
    return Json{{"success", true}, {"items", ToDocument(OwnedBy(server, request).Bag)}};
}

Response ListPets(Server& server, const Request& request)
{
    return Json{{"data", ToDocument(OwnedBy(server, request).Pets)}};
}

Response Equip(Server& server, const Request& request)
{
    Belongings& owned = OwnedBy(server, request);
    const Pet& chosen = NamedPet(owned, request);
    for (Pet& pet : owned.Pets)
        pet.IsEquipped = &pet == &chosen;
    return ListPets(server, request);
}

Response Feed(Server& server, const Request& request)
{
    Belongings& owned = OwnedBy(server, request);
    Pet& pet = NamedPet(owned, request);
    const auto kibble = std::ranges::find(owned.Bag, "PET_KIBBLE_BASIC", &BagRow::Code);
    if (pet.HungerPercent >= FullPercent)
        return Problem(409, "PET_ALREADY_FULL");
    if (kibble == owned.Bag.end())
        return Problem(409, "INSUFFICIENT_ITEM");
    // The app rejects a whole bag that has a row of quantity 0.
    if (--kibble->Quantity <= 0)
        owned.Bag.erase(kibble);
    pet.HungerPercent = std::min(FullPercent, pet.HungerPercent + PercentPerKibble);
    return Json{{"fed", true}};
}
} // namespace

void InstallPets(Server& server)
{
    server.Api("GET", "/items", ListItems);
    server.Api("GET", "/me/pets", ListPets);
    server.Api("POST", "/me/pets/{id}/equip", Equip);
    server.Api("POST", "/me/pets/{id}/feed", Feed).Idempotent();
}
} // namespace Sandbox
