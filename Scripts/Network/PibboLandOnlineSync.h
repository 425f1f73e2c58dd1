#pragma once

#include "Scripts/Game.h"

#include <string>

namespace ZuviQuest::Network
{
struct OnlineProfileDto;

/// Keeps the care economy in step with the Pibbo Land, whose PTS balance replaces the local one.
///
/// It acts only while a chain wallet is connected and the care record in use is that wallet's. A sync that had to be
/// skipped for another record runs once the right one is loaded.
class PibboLandOnlineSync final : public Singleton<PibboLandOnlineSync>
{
public:
    using SyncCallback = std::function<void(bool success, const std::string& text)>;

    /// The summary of a completed sync.
    Event<std::string> OnSyncCompleted;

    static void Bootstrap() { Ensure(); }
    static std::string ApiBaseUrl();

    /// Reads the land profile, takes over its balance and new drops, and pushes the local profile. `onDone` always
    /// hears of a sync that the user started; of any other only that one is already running, or that there is news.
    void TriggerSync(bool userInitiated = false, SyncCallback onDone = {});
    /// Reports PTS that were earned or spent here. There is no retry: the next sync brings the land's balance.
    void PostEconomyAction(std::string action, std::string targetId, int hintPts, int hintXp,
                           std::string correlationId = {});
    /// For the care system, after it has loaded a record.
    void RunSkippedSync();

    bool IsSyncing() const { return _isSyncing; }
    bool HasSyncedOnce() const { return _hasSyncedOnce; }
    /// As of the last profile read.
    int OnlineCompletedQuests() const { return _onlineCompletedQuests; }
    int OnlineDropsCount() const { return _onlineDropsCount; }
    const std::string& LastSyncSummary() const { return _lastSyncSummary; }

private:
    struct News;
    struct SyncOutcome;

    void OnStart() override;
    void OnFocus(bool focused) override;
    Routine<> FirstSync();
    void BindWalletEvent();

    Routine<SyncOutcome> Sync(std::string wallet);
    News Reconcile(const std::string& wallet, const OnlineProfileDto& profile);
    SyncOutcome Complete(const News& news);
    Routine<> Post(std::string wallet, std::string body);

    bool _isSyncing = false;
    bool _hasSyncedOnce = false;
    bool _hasSkippedSync = false;
    bool _isWalletEventBound = false;
    int _onlineCompletedQuests = 0;
    int _onlineDropsCount = 0;
    int _postsInFlight = 0;
    /// Unscaled seconds.
    float _lastSyncStart = -999;
    std::string _lastSyncSummary;
};
} // namespace ZuviQuest::Network
