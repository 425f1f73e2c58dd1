/*
 * Sends feedings under an idempotency key that stays in the preferences until the server gives a
 * definite answer. FeedPet checks CanFeed, has KeepFeedKey find or make the key, and waits while
 * Feed posts it. Feed then reads the pets and the bag again within the same operation, so the
 * manager counts as loading until both are read, unless the session ends first.
 */
#include "Scripts/Core/PetManager.h"
#include "Engine/Core/Crypto.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/InventoryManager.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/Dtos/PetDtos.h"

namespace ZuviQuest::Core
{
namespace
{
constexpr std::string_view UserAccountPrefix = "user:";

bool IsDefiniteRejection(int httpStatus)
{
    // A 404 or 409 settles the feeding; a 408 timeout, a 429 rate limit or a 503 leaves it open
    // and its key kept.
    return httpStatus >= 400 && httpStatus <= 499 && httpStatus != 408 && httpStatus != 429;
}

const char* FailureMessage(const ApiResult<FeedResponse>& result)
{
    if (!IsDefiniteRejection(result.HttpStatus))
        return "Result not confirmed. Retry to check the same feeding";
    if (result.ErrorCode == "PET_ALREADY_FULL")
        return "Companion is already full";
    return result.ErrorCode == "INSUFFICIENT_ITEM" ? "Not enough pet food"
                                                   : "Feeding rejected. Refresh your collection";
}
} // namespace

std::string PetManager::UserId() const
{
    // A resumed sign-in stores no new session, so only the account tells who it is.
    const auto* app = AppManager::Instance();
    const std::string account = _userId.empty() && app ? app->AccountKey : "";
    // "user:42" gives "42"; an account without the prefix gives the empty _userId.
    return account.starts_with(UserAccountPrefix) ? account.substr(UserAccountPrefix.size()) : _userId;
}

std::string PetManager::FeedPreferenceKey(const std::string& petId) const
{
    return "zq.pet.feed." + UserId() + "." + petId;
}

bool PetManager::HasPendingFeed(const std::string& petId) const
{
    return !UserId().empty() && (_feedKeys.contains(petId) || Prefs::HasKey(FeedPreferenceKey(petId)));
}

bool PetManager::CanFeed(const std::string& petId) const
{
    if (!_api || !_api->IsAuthenticated() || UserId().empty() || IsLoading() || _isPreviewCollection)
        return false;
    // A retry settles an earlier feeding that may already have used the kibble and filled the pet,
    // so hunger, equipment and bag are not asked.
    if (HasPendingFeed(petId))
        return true;
    const PetItemData* pet = Find(petId);
    const auto* bag = InventoryManager::Instance();
    return pet && pet->IsEquipped && pet->HungerPercent < 1 && bag &&
           bag->Quantity(InventoryManager::PetKibbleCode) > 0;
}

std::string PetManager::KeepFeedKey(const std::string& petId)
{
    std::string& key = _feedKeys[petId];
    if (key.empty())
    {
        // Reuses the stored key after a restart; a new one is saved before the request goes out,
        // or a crash in between would lose it.
        key = Text::OrIfEmpty(Prefs::GetString(FeedPreferenceKey(petId)), NewCompactUuid());
        Prefs::SetString(FeedPreferenceKey(petId), key);
        Prefs::Save();
    }
    return key;
}

Routine<PetResult> PetManager::FeedPet(std::string petId)
{
    if (!CanFeed(petId))
        co_return PetResult{false, "Refresh your pet and bag before feeding"};
    const OperationPtr operation = NewOperation();
    Start(Feed(operation, petId, KeepFeedKey(petId), FeedPreferenceKey(petId)));
    co_await UntilOver(operation);
    co_return PetResult{operation->Success && operation->IsCurrent(),
                        Text::OrIfEmpty(operation->Message, "Session changed")};
}

Routine<> PetManager::Feed(OperationPtr operation, std::string petId, std::string key, std::string preferenceKey)
{
    const ScopeExit finish([&] { Finish(operation); });
    const auto result =
        co_await _api->SendAsync<FeedResponse>("POST", "/me/pets/" + Url::Escape(petId) + "/feed", {}, key);
    // The key stays stored, so the next feeding of this pet in that account repeats this one.
    if (!operation->IsCurrent())
        co_return;

    const bool isConfirmed = result.IsSuccess && result.Data && result.Data->Fed;
    if (isConfirmed || IsDefiniteRejection(result.HttpStatus))
    {
        _feedKeys.erase(petId);
        Prefs::DeleteKey(preferenceKey);
        Prefs::Save();
    }
    operation->Success = isConfirmed;
    operation->Message = isConfirmed ? "Companion fed" : FailureMessage(result);

    // Runs after a rejection too, as the pets or the bag on show may be out of date.
    const bool isRefreshed = co_await ReadCollection(operation, "GET", "/me/pets");
    const Ref<InventoryManager> bag = InventoryManager::Instance();
    if (operation->IsCurrent() && bag)
        co_await bag->Refresh();
    // The feeding still counts as a success; only the text says that the new state could not be
    // read.
    if (operation->IsCurrent() && isConfirmed && !(isRefreshed && bag && bag->IsVerified()))
        operation->Message = "Feeding confirmed. Refresh pet and bag to verify their current state";
}
} // namespace ZuviQuest::Core
