#pragma once

#include "Scripts/Data/InventoryItemData.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Network
{
class ApiClient;
}

namespace ZuviQuest::Core
{
/// The items that the game server says the signed-in account owns. It answers only from a complete, valid reply of the
/// current session, and follows sign-in and sign-out by itself.
class InventoryManager final : public Singleton<InventoryManager>
{
public:
    static constexpr auto PetKibbleCode = "PET_KIBBLE_BASIC";

    /// The rows, the verified state or the loading state changed.
    Event<> OnChanged;

    static void Bootstrap();

    /// In the server's order. While loading, still the previous rows.
    const std::vector<InventoryItemData>& Items() const { return _items; }
    bool IsVerified() const { return _isVerified; }
    bool IsLoading() const { return _flight != nullptr; }
    /// Empty unless the last reply failed or was rejected.
    const std::string& LastError() const { return _lastError; }
    /// 0 for every code while the bag is not verified.
    int Quantity(std::string_view code) const;

    /// Reads the bag again, or joins the read in flight. Stopping the routine does not stop the read.
    Routine<> Refresh();
    void Clear();

private:
    struct Flight
    {
        std::int64_t Generation = 0;
        bool Done = false;
    };

    void OnStart() override;
    Routine<> Bind();
    void SessionChanged();
    Routine<> Fetch(std::shared_ptr<Flight> flight);

    std::vector<InventoryItemData> _items;
    Ref<ApiClient> _api;
    std::int64_t _generation = -1;
    std::shared_ptr<Flight> _flight;
    bool _isVerified = false;
    std::string _lastError;
};
} // namespace ZuviQuest::Core
