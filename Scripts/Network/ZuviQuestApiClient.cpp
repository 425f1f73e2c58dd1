/*
 * Fetches four world lists over HTTP and keeps the latest good copy of each. Three of them share
 * `Adopt`, which parses the answer, replaces the cache and raises the event. Daily quests have
 * their own path, since they also need the answer's success flag, record whether the read worked
 * and let callers join a read under way.
 */
#include "Scripts/Network/ZuviQuestApiClient.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Settings.h"
#include "Engine/Net/Http.h"

namespace ZuviQuest::Network
{
namespace
{
// Applies to the quest read alone; the other three leave the request's timeout at its default.
constexpr float QuestTimeoutSeconds = 12;

/// The log lines of one list: its count once loaded, a reader's message, a transfer's error.
struct ListLines
{
    // A format string taking the count, unlike the other two, which are prefixes with the error
    // text put after them.
    const char* Loaded;
    const char* Unreadable;
    const char* Failed;
};

constexpr ListLines PointLines{
    "[ZuviQuestAPI] ZuviPoints Loaded: {0} POI totems from database.",
    "[ZuviQuestAPI] Parse Error (ZuviPoints): ", "[ZuviQuestAPI] Failed to fetch ZuviPoints: "};
constexpr ListLines BillboardLines{
    "[ZuviQuestAPI] 3D Billboards Loaded: {0} spatial ad concessions.",
    "[ZuviQuestAPI] Parse Error (Billboards): ", "[ZuviQuestAPI] Failed to fetch billboards: "};
constexpr ListLines NpcLines{"[ZuviQuestAPI] Roaming NPCs Loaded: {0} promotional AR promoters.",
                             "[ZuviQuestAPI] Parse Error (NPCs): ", "[ZuviQuestAPI] Failed to fetch NPCs: "};

/// Replaces the cache with the answer's array when the answer reads and has one; `success` plays no part.
template <class Response, class Item>
std::optional<std::vector<Item>> Adopt(const HttpResponse& response, std::optional<std::vector<Item>> Response::* array,
                                       std::vector<Item>& cache, const Event<std::vector<Item>>& loaded,
                                       const ListLines& lines)
{
    // Each early return leaves the cache untouched and raises no event, and the empty result tells
    // the caller so.
    if (!response.IsSuccess())
    {
        Log::Warning("{}{}", lines.Failed, response.Error);
        return std::nullopt;
    }
    Parsed<Response> parsed = FromJson<Response>(response.Body);
    if (!parsed)
    {
        Log::Error("{}{}", lines.Unreadable, parsed.Error);
        return std::nullopt;
    }
    // A missing array keeps the old list, but an array that is present and empty replaces it. The
    // member pointer lets one function serve responses whose arrays have different names.
    if (!((*parsed).*array))
        return std::nullopt;
    // Stored before the event is raised, so a listener that reads the cache finds the new list.
    cache = *((*parsed).*array);
    loaded.Raise(cache);
    Log::Message("{}", Format(lines.Loaded, int(cache.size())));
    return cache;
}
} // namespace

ZuviQuestApiClient::ZuviQuestApiClient() : _apiBaseUrl(Settings::Text("api.worldDataUrl")) {}

// The reads run independently, so one failing does not hold up the rest. Calling this again joins
// a quest read still under way but sends the other three anew.
void ZuviQuestApiClient::RefreshWorldData()
{
    Start(FetchDailyQuestsRoutine());
    Start(FetchZuviPointsRoutine());
    Start(FetchBillboardsRoutine());
    Start(FetchNpcsRoutine());
}

Routine<std::vector<DailyQuestDto>> ZuviQuestApiClient::FetchDailyQuestsRoutine()
{
    // A joining caller sends nothing and gets whatever the cache holds once the first read ends,
    // even if that read failed.
    if (_fetchingQuests)
    {
        co_await Until([this] { return !_fetchingQuests; });
        co_return CachedDailyQuests;
    }
    // Cleared before the request, so the flag reads false while a fetch runs and after any outcome
    // but a usable list.
    _lastQuestFetchSucceeded = false;
    // Set before the first suspension so that later callers see it. Any new exit below must clear
    // it, or those waiting would never resume.
    _fetchingQuests = true;
    const HttpResponse response =
        co_await Http::Send({.Url = _apiBaseUrl + "/daily-quests", .TimeoutSeconds = QuestTimeoutSeconds});
    if (response.IsSuccess())
    {
        Parsed<DailyQuestsApiResponse> parsed = FromJson<DailyQuestsApiResponse>(response.Body);
        if (!parsed)
            Log::Warning("[Quests] Invalid response: {}", parsed.Error);
        else if (parsed->Success && parsed->Missions)
        {
            CachedDailyQuests = *parsed->Missions;
            _lastQuestFetchSucceeded = true;
            OnDailyQuestsLoaded.Raise(CachedDailyQuests);
        }
    }
    // Cleared after the cache and the success flag are settled, so joined callers resume with the
    // final state.
    _fetchingQuests = false;
    co_return CachedDailyQuests;
}

Routine<std::optional<std::vector<ZuviPointDto>>> ZuviQuestApiClient::FetchZuviPointsRoutine()
{
    const HttpResponse response = co_await Http::Send({.Url = _apiBaseUrl + "/zuvistops"});
    co_return Adopt(response, &ZuviPointsApiResponse::Data, CachedZuviPoints, OnZuviPointsLoaded, PointLines);
}

Routine<std::optional<std::vector<BillboardDto>>> ZuviQuestApiClient::FetchBillboardsRoutine()
{
    const HttpResponse response = co_await Http::Send({.Url = _apiBaseUrl + "/billboards"});
    co_return Adopt(response, &BillboardsApiResponse::Billboards, CachedBillboards, OnBillboardsLoaded, BillboardLines);
}

Routine<std::optional<std::vector<NpcDto>>> ZuviQuestApiClient::FetchNpcsRoutine()
{
    const HttpResponse response = co_await Http::Send({.Url = _apiBaseUrl + "/npcs"});
    co_return Adopt(response, &NpcsApiResponse::Npcs, CachedNpcs, OnNpcsLoaded, NpcLines);
}
} // namespace ZuviQuest::Network
