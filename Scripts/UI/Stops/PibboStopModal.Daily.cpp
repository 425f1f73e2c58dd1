/*
 * Drives the daily points card of the stop modal. The point id, the sign-in state and the check-in
 * manager's attempt are reduced to one view: a kind, a message and a button label. The card is
 * then painted from that view alone, and only when the view has changed or the caller forces it.
 * An empty button label is the signal that there is nothing to press; it hides the button,
 * shortens the card and moves the relic group up. A click hands the point id to the manager and
 * repaints.
 */
#include "Scripts/UI/Stops/PibboStopModal.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/Points/ZuviPointCheckinManager.h"
#include "Scripts/UI/Stops/StopCardLayout.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float ButtonY = 218;
constexpr auto CheckInLabel = "CHECK-IN";

bool IsSignedIn()
{
    const ApiClient* api = ApiClient::Instance();
    const AppManager* app = AppManager::Instance();
    // Both halves are needed: an authenticated client and an account key. Either manager missing
    // counts as signed out.
    return api && api->IsAuthenticated() && app && !app->AccountKey.empty();
}

// These names only feed the signature in RefreshDailyCard and are not shown to the player, so they
// need no translation. They have to differ from each other, or two kinds with equal texts would
// look unchanged.
std::string_view KindName(PibboStopModal::DailyKind kind)
{
    using enum PibboStopModal::DailyKind;
    switch (kind)
    {
    case NoPoint: return "NoPoint";
    case Guest: return "Guest";
    case CheckIn: return "CheckIn";
    case Busy: return "Busy";
    case Claim: return "Claim";
    case Claimed: return "Claimed";
    case Refresh: return "Refresh";
    case Retry: return "Retry";
    }
    return {};
}

PibboStopModal::DailyView NoPointView()
{
    return {PibboStopModal::DailyKind::NoPoint,
            T("Daily PTS can only be claimed at verified ZuviPoints",
              "PTS harian hanya bisa diklaim di ZuviPoint terverifikasi"),
            {}};
}

// The order of the tests decides, as several flags can be set at once. Busy hides everything else.
// A claim whose profile is still pending offers a balance refresh, and only a settled one loses
// its button. With Claimed and ProfilePending both true, the second test fails and the third
// returns Refresh.
PibboStopModal::DailyView AttemptView(const ZuviPointCheckinManager::Attempt& attempt)
{
    using enum PibboStopModal::DailyKind;
    const std::string message = PibboStopModal::LocalizeCheckinMessage(attempt.Message);
    if (attempt.Busy)
        return {Busy, message, T("PROCESSING...", "MEMPROSES...")};
    if (attempt.Claimed && !attempt.ProfilePending)
        return {Claimed, T("Already claimed today. Come back tomorrow", "Sudah diklaim hari ini. Kembali besok"), {}};
    if (attempt.Claimed)
        return {Refresh, message, T("REFRESH BALANCE", "PERBARUI SALDO")};
    if (attempt.Eligible)
        return {Claim, message,
                attempt.Reward.Zuvi.empty() ? T("CLAIM PTS", "KLAIM PTS")
                                            : T("CLAIM +", "KLAIM +") + attempt.Reward.Zuvi + " PTS"};
    switch (attempt.Next)
    {
    case ZuviPointCheckinManager::NextStep::CheckIn:
        return {
            CheckIn,
            T("Check in at this ZuviPoint to claim today's PTS", "Check-in di ZuviPoint ini untuk klaim PTS hari ini"),
            CheckInLabel};
    case ZuviPointCheckinManager::NextStep::CheckInAgain: return {CheckIn, message, CheckInLabel};
    case ZuviPointCheckinManager::NextStep::Retry: break;
    }
    // Reached for the Retry step and for a step value that the switch does not name.
    return {Retry, message, T("TRY AGAIN", "COBA LAGI")};
}
} // namespace

std::string PibboStopModal::LocalizeCheckinMessage(const std::string& english)
{
    if (english.empty())
        return {};
    // The check-in manager keeps the one table of its lines' Indonesian pairs.
    const std::string_view indonesian = ZuviPointCheckinManager::Indonesian(english);
    // A line without an Indonesian pair is shown in English in both languages.
    return T(english, indonesian.empty() ? english : std::string(indonesian));
}

PibboStopModal::DailyView PibboStopModal::ResolveDaily() const
{
    // The point is tested before the sign-in, so a stop without one shows the same message to
    // guests and players. A blank id counts as none.
    if (!_zuviPointId || Text::Trim(*_zuviPointId).empty())
        return NoPointView();
    if (!IsSignedIn())
        return {DailyKind::Guest, T("Sign in to get daily PTS", "Login untuk dapat PTS harian"), {}};
    const ZuviPointCheckinManager::AttemptPtr attempt = ZuviPointCheckinManager::Ensure().State(*_zuviPointId);
    return attempt ? AttemptView(*attempt) : NoPointView();
}

// Builds the card at its full height with an empty message; RefreshDailyCard fills it in. The
// stored signature is left alone here, so a card rebuilt for an unchanged view needs a forced
// refresh.
void PibboStopModal::BuildDailyCard(Node& content)
{
    UiImage& card =
        Panel(content, "DailyPtsCard", {.color = Color::White, .radius = 34, .outline = 3, .outlineColor = MintAccent},
              StopCard::At(Pad, DailyCardY, InnerW, DailyFullH));
    _dailyCard = Ui::RectOf(card);
    StopCard::Text(card, "DailyTitle", T("DAILY PTS", "PTS HARIAN"), HeadingStyle(40), StopCard::At(24, 24, 888, 54));
    _dailyMessage =
        StopCard::Text(card, "DailyMsg", {}, Ellipsis(BodyStyle(MinFont, StoneInk)), StopCard::At(24, 94, 888, 100));
    _dailyButton = StopCard::Button(card, "DailyBtn", " ", MintAccent, 44, StopCard::At(24, ButtonY, 888, 144));
    OnClick(*_dailyButton, [this] { OnDailyClicked(); });
}

void PibboStopModal::RefreshDailyCard(bool force)
{
    if (!_dailyCard)
        return;
    const DailyView view = ResolveDaily();
    // For example "Claim|message|CLAIM +25 PTS". A change in any of the three parts repaints the
    // card.
    std::string signature = Format("{0}|{1}|{2}", KindName(view.Kind), view.Message, view.ButtonLabel);
    if (!force && signature == _dailySignature)
        return;
    _dailySignature = std::move(signature);

    if (_dailyMessage)
    {
        _dailyMessage->SetText(view.Message);
        _dailyMessage->SetColor(view.Kind == DailyKind::Retry ? CoralPop : StoneInk);
    }
    const bool hasButton = !view.ButtonLabel.empty();
    if (_dailyButton)
    {
        _dailyButton->GetNode().SetActive(hasButton);
        _dailyButton->SetInteractable(view.Kind != DailyKind::Busy);
        if (UiLabel* label = LabelOf(*_dailyButton))
            label->SetText(view.ButtonLabel);
        SetButtonColor(*_dailyButton, view.Kind == DailyKind::Busy    ? SoftRowBg
                                      : view.Kind == DailyKind::Claim ? SunnyGold
                                                                      : MintAccent);
    }
    const float height = hasButton ? DailyFullH : DailyShortH;
    _dailyCard->SetHeight(height);
    // The relic group hangs below the card, so its top and the content's height follow the height
    // just chosen. Y is negated because positions below the content's top are negative.
    const float relicTop = DailyCardY + height + Gap;
    if (_relicGroup)
        _relicGroup->SetPosition({_relicGroup->Position().x, -relicTop});
    if (_content)
        _content->SetHeight(relicTop + RelicGroupH);
}

void PibboStopModal::OnDailyClicked()
{
    if (!_zuviPointId || Text::Trim(*_zuviPointId).empty())
        return;
    // The view's kind is not passed on: the manager picks the step for this id from its own state.
    // The forced refresh then shows the result of the call at once.
    ZuviPointCheckinManager::Ensure().Act(*_zuviPointId);
    RefreshDailyCard(true);
}
} // namespace ZuviQuest::UI
