/*
 * Decides which quests the card lists and handles their taps and claims. OnUpdate drives it: it
 * first checks that account, player and session are unchanged, then starts a server poll when one
 * is due, moves the fold and rebuilds the rows about once a second. Each rebuild gathers entries,
 * matches them by id to the rows already built, and then updates header, row states and size in
 * that order. Code that wants fresh data sooner sets the next refresh or poll time to 0. Answers
 * from polls that began before a pause or an account change are recognised by their generation
 * number and dropped.
 */
#include "Scripts/UI/Hud/QuestTodoList.h"

#include "Engine/Core/Decimal.h"
#include "Engine/Core/Format.h"
#include "Engine/Input/Input.h"
#include "Engine/Ui/UiRect.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/QuestClaimManager.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/QuestsClient.h"
#include "Scripts/Network/ZuviQuestApiClient.h"
#include "Scripts/UI/Hud/MapHudPanels.h"

namespace ZuviQuest::UI
{
namespace
{
// The prefix keeps ids of different sources apart and tells OnRowTapped which kind of row was
// tapped.
constexpr auto CarePrefix = "pibbo:";
constexpr auto DailyPrefix = "daily:";
constexpr int NotFoundHttpStatus = 404;

// The clock for all refresh and poll deadlines, in seconds. It is unscaled, so slowing or stopping
// game time doesn't hold up polling.
double Now()
{
    return Time::UnscaledPrecise();
}

// An unknown type gets the general sentence at the end, so a new kind of quest still shows a
// usable hint.
std::string HintFor(std::string_view verificationType)
{
    if (verificationType == "MERCHANT_QR")
        return "Visit the partner shop and scan their QR code.";
    if (verificationType == "PET_CARE")
        return "Feed or care for your pet companion.";
    if (verificationType == "POI_TOTEM")
        return "Check in at a ZuviPoint totem.";
    if (verificationType == "SOCIAL_CHAT")
        return "Say hi to explorers in Geo-Chat.";
    if (verificationType == "PEDOMETER_GPS")
        return "Keep walking to reach the step goal.";
    return "Complete this task today.";
}

/// "+50 XP", and "  +2.5 PTS" after it when the Zuvi reward is a number above 0.
std::string RewardLine(int experience, std::string_view zuvi)
{
    std::string line = Format("+{0:N0} XP", experience);
    if (const std::optional<Decimal> amount = Decimal::Parse(zuvi); amount && *amount > 0)
        line += Format("  +{0:0.#} PTS", *amount);
    return line;
}

std::string BonusOf(std::string_view extra)
{
    return extra.empty() ? "" : "  Bonus: " + std::string(extra) + ".";
}

/// Claimable first, then open, then claimed; the sort keeps the source's order within each.
int RankOf(const QuestTodoList::Entry& entry)
{
    // The order of the tests matters: a claimed quest whose profile update is pending is also
    // Claimable, and ranks 0 so that its button stays near the top.
    return entry.Claimable ? 0 : entry.Claimed ? 2 : 1;
}

std::int64_t SessionGeneration()
{
    const ApiClient* api = ApiClient::Instance();
    // Without a client the result is -1, which equals the initial `_scopeSession`.
    return api ? api->SessionGeneration() : -1;
}

bool HasAccessToken()
{
    const ApiClient* api = ApiClient::Instance();
    return api && !api->AccessToken().empty();
}
} // namespace

void QuestTodoList::Init(MapHudPanels& panels)
{
    // Until a build succeeds, Init can be called again, for example once the panels have their
    // layout root.
    if (_built)
        return;
    _panels = panels;
    if (!panels.LayoutRoot || !panels.ObjectiveDetail)
        return;
    BuildCard();
    QuestClaimManager::Ensure();
}

// Needs a live care system, which GatherEntries checks. The entries get no quest date, which keeps
// them out of the claim manager's lookups.
std::vector<QuestTodoList::Entry> QuestTodoList::CareEntries() const
{
    PibboCareSystem& care = *PibboCareSystem::Instance();
    std::vector<Entry> entries;
    for (const PibboCareSystem::QuestDef& quest : PibboCareSystem::DailyQuests)
    {
        const PibboCareSystem::QuestState state = care.GetQuestState(quest.Id);
        // With a target of 3, progress 3 or more is claimable until it has been claimed. Complete
        // covers both states, so the box stays ticked after the claim.
        const bool claimable = !state.Claimed && state.Progress >= quest.Target;
        entries.push_back({.Id = CarePrefix + quest.Id,
                           .Title = quest.Title,
                           .Sub = Format("+{0} PTS  •  +{1} XP", quest.RewardPts, quest.RewardXp),
                           .Extra = quest.Description,
                           .Progress = state.Claimed ? "SELESAI"
                                       : claimable
                                           ? "KLAIM!"
                                           : Format("{0}/{1}", std::min(state.Progress, quest.Target), quest.Target),
                           .TemplateId = quest.Id,
                           .Complete = claimable || state.Claimed,
                           .Claimable = claimable,
                           .Claimed = state.Claimed});
    }
    return entries;
}

// Needs `_server` to be set. Combines the last list received with the claim attempts made on this
// device, which may be ahead of it.
std::vector<QuestTodoList::Entry> QuestTodoList::ServerEntries() const
{
    QuestClaimManager* claims = QuestClaimManager::Instance();
    std::vector<Entry> entries;
    for (const ServerQuest& quest : *_server)
    {
        // Keeps the target at 1 or above, so a missing or negative value can't produce a text such
        // as "0/0".
        const int target = std::max(1, quest.TargetValue);
        const auto attempt = claims && _serverDate ? claims->State(quest.TemplateId, *_serverDate) : nullptr;
        // A claim that has succeeded here counts at once, without waiting for the next poll to
        // report it.
        const bool claimed = quest.Status == "CLAIMED" || (attempt && attempt->Claimed);
        const bool completed = quest.Status == "COMPLETED";
        std::string details = HintFor(quest.VerificationType) + BonusOf(quest.RewardExtraText);
        if (!claimed && !completed && !quest.AutoTracked)
            details += "  Progress is not tracked automatically yet.";
        // A message from the claim replaces the whole text, including hint and bonus. The note
        // about the server is added only when there is no such message.
        if (attempt && attempt->Message && !attempt->Message->empty())
            details = *attempt->Message;
        else if (!_serverAvailable)
            details += "  Server progress unavailable.";
        entries.push_back(
            {.Id = DailyPrefix + quest.TemplateId,
             .Title = quest.Title,
             .Sub = "Daily  |  " + RewardLine(quest.RewardExp, quest.RewardZuvi),
             .Extra = std::move(details),
             .Progress = claimed       ? "Claimed"
                         : completed   ? "Ready"
                         : target == 1 ? ""
                                       : Format("{0:N0}/{1:N0}", std::min(quest.Progress, target), target),
             .TemplateId = quest.TemplateId,
             .QuestDate = _serverDate,
             .Complete = claimed || completed,
             .Claimable = (attempt && attempt->ProfilePending) || (completed && !claimed && _serverAvailable),
             .Claimed = claimed});
    }
    return entries;
}

// These entries keep the defaults for Complete and Claimable and have no template id, so they can
// be read but not claimed. The title stands in for an empty id, because Refresh needs a key to
// match rows by.
std::vector<QuestTodoList::Entry> QuestTodoList::CachedEntries() const
{
    std::vector<Entry> entries;
    for (const DailyQuestDto& quest : ZuviQuestApiClient::Instance()->CachedDailyQuests)
        if (quest.IsActiveToday)
            entries.push_back({.Id = DailyPrefix + (quest.Id.empty() ? quest.Title : quest.Id),
                               .Title = quest.Title,
                               .Sub = "Daily  |  " + RewardLine(quest.RewardExp, quest.RewardZuvi),
                               .Extra = HintFor(quest.VerificationType) + "  Server progress unavailable." +
                                        BonusOf(quest.RewardExtraText),
                               .Progress = "Not verified"});
    return entries;
}

std::vector<QuestTodoList::Entry> QuestTodoList::GatherEntries()
{
    // Must come first: it drops a server list that belongs to another account or session before
    // that list can be shown.
    EnsureScope();
    std::vector<Entry> entries;
    if (PibboCareSystem::Instance())
        entries = CareEntries();
    else if (_server)
        entries = ServerEntries();
    else if (ZuviQuestApiClient::Instance())
    {
        entries = CachedEntries();
        std::ranges::stable_partition(entries, [](const Entry& entry) { return !entry.Complete; });
    }
    if (PibboCareSystem::Instance() || _server)
        std::ranges::stable_sort(entries, {}, RankOf);
    // Cut only after sorting. If the fifth of five quests is the claimable one, it has moved to
    // the front by now and stays.
    if (entries.size() > std::size_t(MaxItems))
        entries.resize(MaxItems);
    return entries;
}

// Rebuilds the list while keeping the widgets of quests that remain, so an open row survives the
// update each second. Rows that vanished are destroyed, and a row whose node is already gone is
// built anew.
void QuestTodoList::Refresh()
{
    std::vector<Entry> entries = GatherEntries();
    const auto isShown = [&](const std::string& id) {
        return std::ranges::find(entries, id, &Entry::Id) != entries.end();
    };
    std::vector<RowView> kept;
    for (RowView& row : _rows)
        if (isShown(row.Id) && row.Rect)
            kept.push_back(std::move(row));
        else if (Node* rect = row.Rect.Get())
            rect->Destroy();
    // Without this, a quest that left the list would open by itself if it came back later.
    if (_selectedId && !isShown(*_selectedId))
        _selectedId.reset();
    _rows.clear();
    for (std::size_t at = 0; at < entries.size(); ++at)
    {
        const auto found = std::ranges::find(kept, entries[at].Id, &RowView::Id);
        RowView row = found != kept.end() ? std::move(*found) : BuildRow(entries[at]);
        // The lookup and BuildRow read the entry before it is moved into the row, and BindRow then
        // reads it from there.
        row.Data = std::move(entries[at]);
        // Reused nodes keep their old place in the parent, so each is moved to match the sorted
        // order.
        row.Rect->SetSiblingIndex(int(at));
        BindRow(row);
        _rows.push_back(std::move(row));
    }
    ApplyHeader();
    ApplyRowStates();
    Resize();
}

// Compares account, player object and session with those the current data was fetched for. A
// change in one of the three discards the server data and the selection and makes both refresh and
// poll due at once. OnUpdate calls it even while the card is hidden.
void QuestTodoList::EnsureScope()
{
    const AppManager* app = AppManager::Instance();
    const std::string account = app ? app->AccountKey : "";
    const std::shared_ptr<PlayerData> player = app ? app->Player : nullptr;
    const std::int64_t session = SessionGeneration();
    if (account == _scopeAccount && player == _scopePlayer && session == _scopeSession)
        return;
    _scopeAccount = account;
    _scopePlayer = player;
    _scopeSession = session;
    _polling = false;
    _serverAvailable = false;
    _server.reset();
    _serverDate.reset();
    // A poll still waiting for its answer sees the new number and gives up. That is why `_polling`
    // can be cleared above while the old request is under way.
    ++_pollGeneration;
    _selectedId.reset();
    _nextRefresh = 0;
    _nextServerPoll = 0;
}

// Stricter than the comparison in EnsureScope: it also wants a named account and an access token.
// Poll results and claims pass through it, so neither is used after a sign-out or a switch of
// account.
bool QuestTodoList::IsScopeCurrent() const
{
    const AppManager* app = AppManager::Instance();
    return app && !_scopeAccount.empty() && app->AccountKey == _scopeAccount && HasAccessToken() &&
           SessionGeneration() == _scopeSession && app->Player == _scopePlayer;
}

void QuestTodoList::OnUpdate()
{
    EnsureScope();
    if (!_built || !_card || !_card->IsActive())
        return;
    FoldOnPressOutside();
    const QuestClaimManager* claims = QuestClaimManager::Instance();
    // A new revision means that a claim has changed state. Zeroing both times makes this same
    // update ask the server again and redraw the rows.
    if (const int revision = claims ? claims->Revision() : 0; revision != _claimRevision)
    {
        _claimRevision = revision;
        _nextServerPoll = 0;
        _nextRefresh = 0;
    }
    PollStep();
    AnimateFold();
    if (Now() >= _nextRefresh)
    {
        _nextRefresh = Now() + RowRefreshSeconds;
        Refresh();
    }
}

void QuestTodoList::OnPause(bool paused)
{
    if (paused)
    {
        // The stopped routine can't reach its last line, so `_polling` is cleared here, or no poll
        // would start again. The list itself is kept and shown as unavailable until a new answer
        // arrives.
        StopAllRoutines();
        _polling = false;
        _serverAvailable = false;
        ++_pollGeneration;
    }
    // Runs on pausing and on resuming alike, so the first update after a pause refreshes and polls
    // without delay.
    _nextRefresh = 0;
    _nextServerPoll = 0;
}

void QuestTodoList::PollStep()
{
    if (_polling || Now() < _nextServerPoll)
        return;
    if (!HasAccessToken())
    {
        // Without a token the list is dropped, not just marked unavailable, and the check is
        // repeated every 5 seconds until the player has signed in.
        _server.reset();
        _serverAvailable = false;
        _nextServerPoll = Now() + SignedOutRetrySeconds;
        return;
    }
    Start(PollServer(_pollGeneration));
}

Routine<> QuestTodoList::PollServer(std::int64_t generation)
{
    _polling = true;
    ApiResult<QuestsTodayResponse> result = co_await QuestsClient::Today();
    // Returns without touching `_polling`, which may by now belong to a newer poll.
    if (generation != _pollGeneration)
        co_return;
    if (IsScopeCurrent())
    {
        if (QuestsClient::IsUsable(result))
        {
            _server = std::move(result.Data->Quests);
            _serverDate = result.Data->Date;
            _serverAvailable = true;
            _nextServerPoll = Now() + ServerPollSeconds;
        }
        else
        {
            // The previous list stays on screen, but its quests can't be newly claimed. A 404 is
            // retried after 300 seconds, other failures after 15.
            _serverAvailable = false;
            _nextServerPoll =
                Now() + (result.HttpStatus == NotFoundHttpStatus ? ServerRetrySeconds : UnusableRetrySeconds);
        }
        Refresh();
    }
    _polling = false;
}

void QuestTodoList::FoldOnPressOutside()
{
    const PointerState& pointer = Input::Get().Pointer();
    // Presses inside the card are left to its own buttons. Folding goes through Toggle, so it is
    // remembered like a tap on the header.
    if (_expanded && pointer.WasPressed && !UiRect::Of(*_card).ContainsScreenPoint(pointer.Position))
        Toggle();
}

void QuestTodoList::OnRowTapped(const std::string& id)
{
    const auto row = std::ranges::find(_rows, id, &RowView::Id);
    if (row == _rows.end())
        return;
    if (id.starts_with(CarePrefix))
    {
        PibboCareSystem* care = PibboCareSystem::Instance();
        const std::string questId = row->Data.TemplateId.value_or("");
        // A quest that isn't ready, or whose claim is refused, opens the quest panel instead. Care
        // rows never become the selected row, because this branch returns before the selection
        // changes.
        if (care && row->Data.Claimable && care->ClaimQuest(questId))
        {
            const PibboCareSystem::QuestDef* quest = PibboCareSystem::TryGetQuest(questId);
            MapHudPanels::Notify(
                Format(T("Quest done! +{0} PTS", "Misi selesai! +{0} PTS"), quest ? quest->RewardPts : 0));
            Refresh();
        }
        else if (_panels)
            _panels->OpenQuests();
        return;
    }
    // Holds one id at most, so opening a row closes the one before it, and a second tap on the
    // same row closes it.
    _selectedId = _selectedId == id ? std::nullopt : std::optional<std::string>(id);
    ApplyRowStates();
    Resize();
}

void QuestTodoList::OnClaimTapped(const std::string& id)
{
    const auto row = std::ranges::find(_rows, id, &RowView::Id);
    if (row == _rows.end() || !IsScopeCurrent() || !row->Data.TemplateId)
        return;
    QuestClaimManager::Ensure().Act(*row->Data.TemplateId, row->Data.QuestDate.value_or(""));
    // Makes the next update redraw the row, so that the button shows the claim's new state without
    // waiting up to a second.
    _nextRefresh = 0;
}
} // namespace ZuviQuest::UI
