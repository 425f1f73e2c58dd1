/*
 * Loads the account's bag from the server and keeps it only while it belongs to the current
 * session. Bind waits for the API client; after that a new session clears the bag and starts
 * Refresh, which opens a Flight or joins the open one. Fetch fills in the rows if the flight's
 * session still holds, and marks the flight done either way, which releases the waiting Refresh
 * calls.
 */
#include "Scripts/Core/InventoryManager.h"

#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/Dtos/BagDtos.h"

#include <set>

namespace ZuviQuest::Core
{
namespace
{
/// Empty when anything about the reply is doubtful: a partial bag is never shown.
std::optional<std::vector<InventoryItemData>> VerifiedRows(const ApiResult<BagResponse>& result)
{
    if (!result.IsSuccess || !result.Data || !result.Data->Success || !result.Data->Items)
        return std::nullopt;
    std::vector<InventoryItemData> items;
    std::set<std::string> codes;
    for (const auto& row : *result.Data->Items)
    {
        // The insert reports false for a code seen before, so one duplicate row, like a quantity
        // of 0, rejects the whole reply.
        if (!row || row->Code.empty() || row->Name.empty() || row->Quantity <= 0 || !codes.insert(row->Code).second)
            return std::nullopt;
        items.push_back({.Id = row->Code,
                         .Name = row->Name,
                         .Type = row->Category == "consumable" ? ItemType::Consumable : ItemType::Collectible,
                         .Description = row->Description,
                         .Quantity = row->Quantity,
                         .IconCode = row->Code == InventoryManager::PetKibbleCode ? "PET" : "ITEM"});
    }
    return items;
}
} // namespace

void InventoryManager::Bootstrap()
{
    if (!Instance())
        Node::Create("[InventoryManager]").Add<InventoryManager>();
}

void InventoryManager::OnStart()
{
    Start(Bind());
}

Routine<> InventoryManager::Bind()
{
    co_await Until([] { return ApiClient::Instance() != nullptr; });
    _api = ApiClient::Instance();
    _api->OnAuthCleared.Subscribe(this, &InventoryManager::Clear);
    _api->OnAuthRefreshed.Subscribe(this, &InventoryManager::SessionChanged);
    // The events tell only of later changes; a session already open is taken up here.
    SessionChanged();
}

void InventoryManager::SessionChanged()
{
    // An event for a generation already handled must not empty a good bag.
    if (_generation == _api->SessionGeneration())
        return;
    Clear();
    if (_api->IsAuthenticated())
        Start(Refresh());
}

void InventoryManager::Clear()
{
    _generation = _api ? _api->SessionGeneration() : -1;
    // A read still running keeps its own pointer to the flight and ends by itself.
    _flight = nullptr;
    _items.clear();
    _lastError.clear();
    _isVerified = false;
    OnChanged.Raise();
}

int InventoryManager::Quantity(std::string_view code) const
{
    const auto item = std::ranges::find(_items, code, &InventoryItemData::Id);
    return _isVerified && item != _items.end() ? item->Quantity : 0;
}

Routine<> InventoryManager::Refresh()
{
    if (!_api || !_api->IsAuthenticated())
        co_return Clear();
    auto flight = _flight;
    if (!flight)
    {
        _flight = flight = std::make_shared<Flight>(Flight{.Generation = _api->SessionGeneration()});
        // The old rows stay visible, but Quantity answers 0 until the reply is checked.
        _isVerified = false;
        OnChanged.Raise();
        Start(Fetch(flight));
    }
    co_await Until(
        [api = _api, flight] { return flight->Done || !api || api->SessionGeneration() != flight->Generation; });
}

Routine<> InventoryManager::Fetch(std::shared_ptr<Flight> flight)
{
    const auto result = co_await _api->SendAsync<BagResponse>("GET", "/items");
    // A reply that comes after the session changed must not fill the new account's bag.
    if (_api && _api->IsAuthenticated() && _api->SessionGeneration() == flight->Generation)
    {
        auto rows = VerifiedRows(result);
        _isVerified = rows.has_value();
        _items = std::move(rows).value_or(std::vector<InventoryItemData>());
        _lastError = _isVerified ? "" : "Bag unavailable. Refresh to verify your items";
    }
    flight->Done = true;
    // Clear or a newer Refresh may have replaced the flight, and that one must not be ended here.
    if (_flight == flight)
    {
        _flight = nullptr;
        OnChanged.Raise();
    }
}
} // namespace ZuviQuest::Core
