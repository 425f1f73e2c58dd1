#pragma once

#include "Scripts/Game.h"
#include "Scripts/Network/Dtos/WorldDataDtos.h"

namespace ZuviQuest::Network
{
/// The older client of the game server's public world lists: the daily quests, the points, the billboards and the
/// roaming characters. It reads all four without credentials when it first runs, keeps each in a cache, and raises an
/// event with every new list. Failures never clear a cache. Only a scene that carries it has one.
class ZuviQuestApiClient final : public Singleton<ZuviQuestApiClient>
{
public:
    /// Starts from the setting "api.worldDataUrl".
    ZuviQuestApiClient();

    const std::string& ApiBaseUrl() const { return _apiBaseUrl; }

    std::vector<DailyQuestDto> CachedDailyQuests;
    std::vector<ZuviPointDto> CachedZuviPoints;
    std::vector<BillboardDto> CachedBillboards;
    std::vector<NpcDto> CachedNpcs;

    Event<std::vector<DailyQuestDto>> OnDailyQuestsLoaded;
    Event<std::vector<ZuviPointDto>> OnZuviPointsLoaded;
    Event<std::vector<BillboardDto>> OnBillboardsLoaded;
    Event<std::vector<NpcDto>> OnNpcsLoaded;

    /// Whether the last daily-quest read produced a list.
    bool LastQuestFetchSucceeded() const { return _lastQuestFetchSucceeded; }

    /// Starts the four reads at once.
    void RefreshWorldData();

    /// Always ends with the cache, new or old. A read already under way is joined.
    Routine<std::vector<DailyQuestDto>> FetchDailyQuestsRoutine();
    /// These end with the new list, or with none when the cache stayed.
    Routine<std::optional<std::vector<ZuviPointDto>>> FetchZuviPointsRoutine();
    Routine<std::optional<std::vector<BillboardDto>>> FetchBillboardsRoutine();
    Routine<std::optional<std::vector<NpcDto>>> FetchNpcsRoutine();

private:
    void OnStart() override { RefreshWorldData(); }

    std::string _apiBaseUrl;
    bool _lastQuestFetchSucceeded = false;
    bool _fetchingQuests = false;
};
} // namespace ZuviQuest::Network
