#include "Scripts/Network/PibboLandOnlineSync.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/Http.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Data/CharacterCreationData.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Network/Dtos/LandDtos.h"
#include "Scripts/Network/KorvaneWalletClient.h"

namespace ZuviQuest::Network
{
namespace
{
constexpr float TimeoutSeconds = 12;
constexpr float FirstSyncDelaySeconds = 2.2f;
constexpr float MinSecondsBetweenFocusSyncs = 15;

constexpr int MaxCreditedPts = 50'000;
constexpr int PtsPerXp = 3;
constexpr int MinCreditXp = 10;
constexpr int MaxCreditXp = 800;
constexpr auto NameSeparator = "|";

/// What a drop from the land is worth here. The first whose word is in the drop's name applies.
constexpr struct DropReward
{
    std::string_view Word;
    int Xp;
    std::string_view ItemId;
    std::string_view WardrobeId;
} DropRewards[] = {{"Strawberry", 15, "berry_pibbo", ""},
                   {"Crown", 25, "", "royal_crown"},
                   {"Halo", 25, "", "quantum_halo"},
                   {"APK Master", 50, "", "angel_wings"},
                   {"", 15, "", ""}};

std::string NoWalletText()
{
    return T("Connect your Korvane wallet first to sync Pibbo Land rewards!",
             "Hubungkan Korvane Wallet dulu untuk sinkronisasi reward Pibbo Land!");
}

/// The wallet is connected, but its care record is not the one in use yet; the sync runs once it is.
std::string RecordLoadingText()
{
    return T("Loading your Pibbo's care record... Pibbo Land syncs as soon as it is ready.",
             "Memuat data perawatan Pibbo... Pibbo Land tersinkron begitu siap.");
}

std::string UnreachableText()
{
    return T("Pibbo Land server unreachable right now.", "Server Pibbo Land belum terjangkau saat ini.");
}

std::string BalanceKey(std::string_view wallet)
{
    return "PibboLand_SyncedPts_" + Text::ToLower(wallet);
}

std::string ConnectedWallet()
{
    const auto* client = KorvaneWalletClient::Instance();
    return client ? client->ConnectedAddress() : "";
}

/// The link is restored before sign-in, and may change during a request, so the record in use can be another's.
bool IsOtherRecordLoaded(std::string_view wallet)
{
    const auto* care = PibboCareSystem::Instance();
    return care && !care->IsLoadedFor(wallet);
}

Routine<HttpResponse> PostJson(std::string path, std::string body)
{
    return Http::Send({.Method = "POST",
                       .Url = PibboLandOnlineSync::ApiBaseUrl() + path,
                       .Headers = {{"Content-Type", "application/json"}},
                       .Body = std::move(body),
                       .TimeoutSeconds = TimeoutSeconds});
}

SyncPushPayload LocalProfile()
{
    SyncPushPayload profile;
    const auto* app = AppManager::Instance();
    if (const auto character = app ? app->CharacterData : nullptr)
        profile.CharacterId = Text::OrIfEmpty(character->CharacterId, profile.CharacterId);
    if (const auto player = app ? app->Player : nullptr)
    {
        profile.DisplayName = Text::OrIfEmpty(player->Username, profile.DisplayName);
        profile.Level = player->Level;
    }
    if (const auto* care = PibboCareSystem::Instance())
    {
        profile.Level = care->Level();
        profile.Xp = care->Xp();
    }
    return profile;
}

void GrantDrop(PibboCareSystem& care, std::string_view name)
{
    const DropReward& reward = *std::ranges::find_if(
        DropRewards, [&](const DropReward& each) { return Text::ContainsIgnoreCase(name, each.Word); });
    if (reward.WardrobeId.empty())
        care.AwardDirectReward(0, reward.Xp, reward.ItemId, 1);
    else
        care.GrantGachaReward(0, reward.Xp, "", 0, reward.WardrobeId, false);
}

/// Rewards each name once per wallet, and answers with how many were new.
int GrantNewDrops(PibboCareSystem& care, std::string_view wallet, const std::vector<std::string>& inventory)
{
    const std::string key = "PibboLand_SyncedItems_" + Text::ToLower(wallet);
    std::vector<std::string> credited = Text::SplitNonEmpty(Prefs::GetString(key), NameSeparator);
    const std::size_t known = credited.size();
    for (const std::string& drop : inventory)
    {
        // Stored with the separator in it, a name would never match again.
        const std::string name = Text::Replace(drop, NameSeparator, "/");
        if (Text::IsBlank(name) || std::ranges::count(credited, name) > 0)
            continue;
        credited.push_back(name);
        GrantDrop(care, name);
    }
    if (credited.size() > known)
        Prefs::SetString(key, Text::Join(credited, NameSeparator));
    return int(credited.size() - known);
}

void TakeOverBalance(std::string_view wallet, int pts)
{
    Prefs::SetInt(BalanceKey(wallet), pts);
    if (auto* care = PibboCareSystem::Instance())
        care->SetAuthoritativeServerPoints(pts);
    Prefs::Save();
}
} // namespace

/// What the land had that this device had not seen.
struct PibboLandOnlineSync::News
{
    int CreditedPts = 0;
    int NewDrops = 0;
};

struct PibboLandOnlineSync::SyncOutcome
{
    bool Success = false;
    std::string Text;
    bool HasNews = false;
};

std::string PibboLandOnlineSync::ApiBaseUrl()
{
    return Settings::Text("land.baseUrl");
}

void PibboLandOnlineSync::OnStart()
{
    Start(FirstSync());
}

Routine<> PibboLandOnlineSync::FirstSync()
{
    co_await RealSeconds(FirstSyncDelaySeconds);
    BindWalletEvent();
    TriggerSync();
}

void PibboLandOnlineSync::OnFocus(bool focused)
{
    if (!focused)
        return;
    BindWalletEvent();
    if (Time::Unscaled() - _lastSyncStart > MinSecondsBetweenFocusSyncs)
        TriggerSync();
}

void PibboLandOnlineSync::BindWalletEvent()
{
    auto* client = KorvaneWalletClient::Instance();
    if (client && !std::exchange(_isWalletEventBound, true))
        client->OnWalletStateChanged.Subscribe(this, [this] { TriggerSync(); });
}

void PibboLandOnlineSync::TriggerSync(bool userInitiated, SyncCallback onDone)
{
    if (_isSyncing)
    {
        if (onDone)
            onDone(false, T("Sync already in progress...", "Sinkronisasi sedang berjalan..."));
        return;
    }
    const std::string wallet = ConnectedWallet();
    _hasSkippedSync = wallet.empty() ? _hasSkippedSync : IsOtherRecordLoaded(wallet);
    if (wallet.empty() || _hasSkippedSync)
    {
        if (userInitiated && onDone)
            onDone(false, wallet.empty() ? NoWalletText() : RecordLoadingText());
        return;
    }
    Start(Sync(wallet), [this, userInitiated, onDone](const SyncOutcome& outcome) {
        if (outcome.Success)
            OnSyncCompleted.Raise(outcome.Text);
        if (onDone && (userInitiated || outcome.HasNews))
            onDone(outcome.Success, outcome.Text);
        RunSkippedSync();
    });
}

void PibboLandOnlineSync::RunSkippedSync()
{
    if (_hasSkippedSync)
        TriggerSync();
}

Routine<PibboLandOnlineSync::SyncOutcome> PibboLandOnlineSync::Sync(std::string wallet)
{
    const ScopedFlag syncing(_isSyncing);
    _lastSyncStart = Time::Unscaled();
    const HttpResponse read = co_await Http::Send(
        {.Url = Format("{0}/profile/{1}?t={2}", ApiBaseUrl(), Url::Escape(wallet), Time::UnixSeconds()),
         .TimeoutSeconds = TimeoutSeconds});
    if (IsOtherRecordLoaded(wallet))
    {
        _hasSkippedSync = true;
        co_return SyncOutcome{false, RecordLoadingText()};
    }
    if (!read.IsSuccess())
        co_return SyncOutcome{false, UnreachableText()};

    const auto reply = FromJson<ProfileResponseDto>(read.Body);
    const bool hasProfile = reply && reply->Ok && reply->Profile;
    const News news = hasProfile ? Reconcile(wallet, *reply->Profile) : News();
    const HttpResponse push = co_await PostJson("/profile/" + Url::Escape(wallet) + "/sync", ToJson(LocalProfile()));
    co_return hasProfile || push.IsSuccess() ? Complete(news) : SyncOutcome{false, UnreachableText()};
}

PibboLandOnlineSync::News PibboLandOnlineSync::Reconcile(const std::string& wallet, const OnlineProfileDto& profile)
{
    _onlineCompletedQuests = int(profile.CompletedQuests.size());
    _onlineDropsCount = int(profile.Inventory.size());
    News news;
    if (const auto pts = profile.Pts)
        news.CreditedPts = Clamp(SaturatingSubtract(*pts, Prefs::GetInt(BalanceKey(wallet), *pts)), 0, MaxCreditedPts);
    auto* care = PibboCareSystem::Instance();
    if (!care)
        return news;

    // The land's balance may not yet include a post in flight; that post's own answer will bring it.
    const bool takesBalance = profile.Pts && _postsInFlight == 0;
    if (takesBalance)
    {
        Prefs::SetInt(BalanceKey(wallet), *profile.Pts);
        if (news.CreditedPts > 0)
            care->AwardDirectReward(0, Clamp(news.CreditedPts / PtsPerXp, MinCreditXp, MaxCreditXp));
    }
    news.NewDrops = GrantNewDrops(*care, wallet, profile.Inventory);
    // Last, since it also replaces the PTS of any level gained above.
    if (takesBalance)
        TakeOverBalance(wallet, *profile.Pts);
    Prefs::Save();
    return news;
}

PibboLandOnlineSync::SyncOutcome PibboLandOnlineSync::Complete(const News& news)
{
    const bool hasNews = news.CreditedPts > 0 || news.NewDrops > 0;
    _hasSyncedOnce = true;
    if (hasNews)
        _lastSyncSummary = Format(
            T("Pibbo Land Synced! +{0:N0} PTS & {1} New Drops!", "Pibbo Land Tersinkron! +{0:N0} PTS & {1} Drop Baru!"),
            news.CreditedPts, news.NewDrops);
    else
        _lastSyncSummary =
            Format(T("Synced Online • {0}/6 Quests • {1} Drops", "Tersinkron Online • {0}/6 Quest • {1} Drop"),
                   _onlineCompletedQuests, _onlineDropsCount);
    return {true, _lastSyncSummary, hasNews};
}

void PibboLandOnlineSync::PostEconomyAction(std::string action, std::string targetId, int hintPts, int hintXp,
                                            std::string correlationId)
{
    const std::string wallet = ConnectedWallet();
    if (wallet.empty() || action.empty() || IsOtherRecordLoaded(wallet))
        return;
    if (correlationId.empty())
        correlationId = Format("apk_{0}_{1}", action, NewCompactUuid());
    Start(Post(wallet, ToJson(EconomyActionRequestPayload{wallet, action, targetId, hintPts, hintXp, correlationId})));
}

Routine<> PibboLandOnlineSync::Post(std::string wallet, std::string body)
{
    ++_postsInFlight;
    const ScopeExit landed([this] { --_postsInFlight; });
    const HttpResponse response = co_await PostJson("/economy/action", body);
    // A refusal may carry the balance too, whatever its status.
    const auto reply = FromJson<EconomyActionResponseDto>(response.Body);
    if (!reply || !reply->Pts || (!reply->Ok && *reply->Pts < 1))
        co_return;
    if (IsOtherRecordLoaded(wallet))
        _hasSkippedSync = true;
    else
        TakeOverBalance(wallet, *reply->Pts);
}
} // namespace ZuviQuest::Network
