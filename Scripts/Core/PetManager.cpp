/*
 * Keeps the pet collection in step with the server and the session. Each request is an Operation
 * that remembers the session generation it started in; its reply is applied only while that
 * session lasts, and callers wait in UntilOver for it to finish or go stale. A new session clears
 * everything and starts a Refresh. Refresh and EquipPet both lead to ApplyResult, as either reply
 * is read as the whole collection; without a session Refresh puts in the preview pet.
 */
#include "Scripts/Core/PetManager.h"

#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Scripts/Data/PetVisualCatalog.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/Dtos/PetDtos.h"

namespace ZuviQuest::Core
{
namespace
{
bool IsSignedIn()
{
    const auto* api = ApiClient::Instance();
    return api && api->IsAuthenticated();
}

PetItemData ToPet(const PetDto& row)
{
    // Hunger arrives in percent: 82 becomes 0.82, and 130 is held at 1.
    return {.Id = row.Id,
            .DefinitionCode = row.Code,
            .Name = row.Name,
            .Rarity = PetItemData::ParseRarity(row.Rarity),
            .IconPath = PetVisualCatalog::PortraitResourcePath(row.Code),
            .BuffDescription = row.BuffDescription,
            .HungerPercent = Clamp01(float(row.HungerPercent) / 100),
            .IsEquipped = row.IsEquipped,
            .IsBound = row.IsBound,
            .IsChainBound = row.BoundOnChain,
            .NftTokenId = row.TokenId};
}

const char* ReadErrorFor(int httpStatus)
{
    if (httpStatus == 404)
        return "Pet service is not available yet";
    return httpStatus == 401 ? "Session expired. Sign in again" : "Could not load companions";
}
} // namespace

bool PetManager::Operation::IsCurrent() const
{
    // IsSignedIn comes first, as it also makes sure that there is a client to ask.
    return IsSignedIn() && ApiClient::Instance()->SessionGeneration() == Generation;
}

void PetManager::Bootstrap()
{
    if (!Instance())
        Node::Create("[PetManager]").Add<PetManager>();
}

void PetManager::OnStart()
{
    Start(Bind());
}

Routine<> PetManager::Bind()
{
    co_await Until([] { return ApiClient::Instance() != nullptr; });
    _api = ApiClient::Instance();
    _api->OnAuthCleared.Subscribe(this, &PetManager::Clear);
    _api->OnAuthRefreshed.Subscribe(
        this, [this](const AuthSession& session) { SessionChanged(session.User ? session.User->Id : ""); });
    // Takes up a session opened before the subscriptions. No user id is at hand here, so UserId
    // goes by the app's account.
    SessionChanged("");
}

void PetManager::SessionChanged(std::string userId)
{
    // A generation already taken up changes nothing; clearing again would drop its running
    // operation.
    if (!_api || _sessionGeneration == _api->SessionGeneration())
        return;
    Clear();
    // Set after Clear, which empties it.
    _userId = std::move(userId);
    if (_api->IsAuthenticated())
        Start(Refresh());
}

void PetManager::Clear()
{
    _sessionGeneration = _api ? _api->SessionGeneration() : -1;
    // The running routine holds its own pointer and goes on, but its reply counts only if its
    // session still holds.
    _operation = nullptr;
    _userId.clear();
    _feedKeys.clear();
    _pets.clear();
    _isPreviewCollection = false;
    _lastError.clear();
    OnCollectionChanged.Raise();
}

void PetManager::LoadPreviewCollection()
{
    _pets = {ToPet({.Id = "preview-city-cat",
                    .Code = PetVisualCatalog::CityCatCode,
                    .Name = "Miko, City Cat",
                    .BuffDescription = "Preview: +2 m auto-loot radius and +5% walking XP",
                    .HungerPercent = 82})};
    _lastError.clear();
    _isPreviewCollection = true;
    OnCollectionChanged.Raise();
}

const PetItemData* PetManager::ActivePet() const
{
    const auto pet = std::ranges::find_if(_pets, &PetItemData::IsEquipped);
    return pet == _pets.end() ? nullptr : &*pet;
}

const PetItemData* PetManager::Find(std::string_view petId) const
{
    const auto pet = std::ranges::find(_pets, petId, &PetItemData::Id);
    return pet == _pets.end() ? nullptr : &*pet;
}

Routine<bool> PetManager::Refresh()
{
    if (!IsSignedIn())
    {
        LoadPreviewCollection();
        co_return true;
    }
    // The running request may be an equip or a feeding; its outcome is then the result here.
    const OperationPtr operation = _operation ? _operation : BeginOperation("GET", "/me/pets");
    co_await UntilOver(operation);
    co_return operation->Success && operation->IsCurrent();
}

Routine<PetResult> PetManager::EquipPet(std::string petId)
{
    if (!IsSignedIn() || _isPreviewCollection || IsLoading() || !Find(petId))
        co_return PetResult{false, "Companion is unavailable"};
    const OperationPtr operation = BeginOperation("POST", "/me/pets/" + Url::Escape(petId) + "/equip");
    co_await UntilOver(operation);
    if (operation->Success && operation->IsCurrent())
        co_return PetResult{true, "Companion equipped"};
    co_return PetResult{false, Text::OrIfEmpty(operation->Message, "Session changed. Refresh your collection")};
}

PetManager::OperationPtr PetManager::NewOperation()
{
    // Replaces a running operation without stopping it, so callers first make sure that there is
    // none.
    return _operation =
               std::make_shared<Operation>(Operation{.Generation = ApiClient::Instance()->SessionGeneration()});
}

PetManager::OperationPtr PetManager::BeginOperation(std::string method, std::string path)
{
    const OperationPtr operation = NewOperation();
    Start(Request(operation, std::move(method), std::move(path)));
    return operation;
}

Wait PetManager::UntilOver(OperationPtr operation)
{
    // The copied pointer keeps the operation alive after Finish lets go of it.
    return Until([operation] { return operation->Done || !operation->IsCurrent(); });
}

void PetManager::Finish(const OperationPtr& operation)
{
    operation->Done = true;
    // After a session change _operation may already belong to a newer request.
    if (_operation == operation)
        _operation = nullptr;
}

Routine<> PetManager::Request(OperationPtr operation, std::string method, std::string path)
{
    // Runs at the very end, so Success and Message are set before Done lets the waiting routines
    // read them.
    const ScopeExit finish([&] { Finish(operation); });
    operation->Success = co_await ReadCollection(operation, method, path);
    if (operation->IsCurrent())
        operation->Message = _lastError;
}

Routine<bool> PetManager::ReadCollection(OperationPtr operation, std::string method, std::string path)
{
    const auto result = co_await ApiClient::Instance()->SendAsync<PetCollectionResponse>(method, path);
    // The order matters: a reply from an ended session must not reach ApplyResult, which clears
    // the pets first.
    co_return operation->IsCurrent() &&
        ApplyResult(result.IsSuccess && result.Data ? &*result.Data : nullptr, result.HttpStatus);
}

bool PetManager::ApplyResult(const PetCollectionResponse* answer, int httpStatus)
{
    // A failed read empties the list too, rather than leave old pets beside the error.
    _pets.clear();
    _lastError.clear();
    // A successful reply without Data is an error as well: status 200 gives "Could not load
    // companions".
    if (answer && answer->Data)
    {
        for (const PetDto& row : *answer->Data)
            if (!row.Id.empty())
                _pets.push_back(ToPet(row));
    }
    else
        _lastError = ReadErrorFor(httpStatus);

    // ActivePet takes the first equipped pet, so with two the choice would hang on the row order;
    // the whole list is refused instead. None equipped is fine.
    if (std::ranges::count_if(_pets, &PetItemData::IsEquipped) > 1)
    {
        _pets.clear();
        _lastError = "Companion data needs repair";
    }
    const bool isGood = _lastError.empty();
    // A failed read leaves the preview flag as it was.
    if (isGood)
        _isPreviewCollection = false;
    OnCollectionChanged.Raise();
    return isGood;
}
} // namespace ZuviQuest::Core
