#pragma once

#include "Scripts/Data/PetItemData.h"
#include "Scripts/Game.h"

#include <map>

namespace ZuviQuest::Network
{
class ApiClient;
struct PetCollectionResponse;
} // namespace ZuviQuest::Network

namespace ZuviQuest::Core
{
/// What came of equipping or feeding a pet, with the text to show either way.
struct PetResult
{
    bool Success = false;
    std::string Message;
};

/// The companion pets that the game server keeps for the signed-in account; without a session, one preview pet.
/// It follows sign-in and sign-out by itself and runs one request at a time. Stopping one of its routines stops only
/// the waiting, not the request.
class PetManager final : public Singleton<PetManager>
{
public:
    /// The list, the preview flag or `LastError` changed.
    Event<> OnCollectionChanged;

    static void Bootstrap();

    /// In the server's order.
    const std::vector<PetItemData>& Pets() const { return _pets; }
    /// The equipped pet, or null. Good until the collection changes.
    const PetItemData* ActivePet() const;
    bool IsLoading() const { return _operation != nullptr; }
    bool IsPreviewCollection() const { return _isPreviewCollection; }
    /// Empty unless the last read failed.
    const std::string& LastError() const { return _lastError; }

    /// Reads the collection, or joins whatever request is running. True on success.
    Routine<bool> Refresh();
    Routine<PetResult> EquipPet(std::string petId);
    /// Feeds one basic kibble from the server bag. Until the server has given a definite answer, even across a
    /// restart, feeding again repeats the same feeding and cannot use a second kibble.
    Routine<PetResult> FeedPet(std::string petId);
    bool HasPendingFeed(const std::string& petId) const;

private:
    struct Operation
    {
        std::int64_t Generation = 0;
        bool Done = false;
        bool Success = false;
        std::string Message;

        /// False once the session that it started in is over.
        bool IsCurrent() const;
    };
    using OperationPtr = std::shared_ptr<Operation>;

    void OnStart() override;
    Routine<> Bind();
    void SessionChanged(std::string userId);
    void Clear();
    void LoadPreviewCollection();
    const PetItemData* Find(std::string_view petId) const;

    OperationPtr NewOperation();
    OperationPtr BeginOperation(std::string method, std::string path);
    static Wait UntilOver(OperationPtr operation);
    void Finish(const OperationPtr& operation);
    Routine<> Request(OperationPtr operation, std::string method, std::string path);
    Routine<bool> ReadCollection(OperationPtr operation, std::string method, std::string path);
    bool ApplyResult(const PetCollectionResponse* answer, int httpStatus);

    std::string UserId() const;
    std::string FeedPreferenceKey(const std::string& petId) const;
    bool CanFeed(const std::string& petId) const;
    std::string KeepFeedKey(const std::string& petId);
    Routine<> Feed(OperationPtr operation, std::string petId, std::string key, std::string preferenceKey);

    std::vector<PetItemData> _pets;
    Ref<ApiClient> _api;
    std::int64_t _sessionGeneration = -1;
    std::string _userId;
    /// By pet id: the idempotency keys of feedings without a definite answer.
    std::map<std::string, std::string> _feedKeys;
    OperationPtr _operation;
    bool _isPreviewCollection = false;
    std::string _lastError;
};
} // namespace ZuviQuest::Core
