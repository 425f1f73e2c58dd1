/*
 * Carries the safety requests to the server and applies the answers to the held state. The public
 * methods start a routine each and report through a callback; those for contacts share
 * ApplyContacts. An SOS answer fills _openSos and _sosLink, which PushLocation, Resolved and
 * RestoreOnce clear once the case is closed. Held state can change while a request is on its way,
 * so RestoreOnce compares _caseRevision and PushLocation the case id before they touch it. Changes
 * are announced through OnChanged, and a newly opened SOS through OnSosOpened as well.
 */
#include "Scripts/Core/PibboSafetyLive.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scope.h"
#include "Engine/Core/Text.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/PibboRideApi.h"
#include "Scripts/Network/PibboSafetyApi.h"

#include <cmath>

namespace ZuviQuest::Core
{
namespace
{
constexpr auto NoLinkText = "Tautan lokasi tidak tersedia. Coba lagi.";

std::int64_t SessionGeneration()
{
    const ApiClient* api = ApiClient::Instance();
    return api ? api->SessionGeneration() : 0;
}

constexpr auto CheckGoneText = "Pemeriksaan ini sudah tidak berlaku.";
constexpr auto CheckUnsentText = "Jawabanmu belum terkirim. Coba lagi.";
constexpr auto NoConnectionText = "Tidak ada koneksi ke server.";

void Report(const PibboSafetyLive::Done& done, bool ok, const std::string& error = {})
{
    if (done)
        done(ok, error);
}

void Report(const PibboSafetyLive::CheckDone& done, PibboSafetyLive::CheckStanding standing,
            const std::string& message = {})
{
    if (done)
        done(standing, message);
}

/// The server answered and will answer the same again: the request itself is refused, not just not delivered.
bool IsRefusal(const ApiOutcome& answer)
{
    const int status = answer.HttpStatus;
    // The three exceptions can end differently on another try: 401 after a new sign-in, 408 and
    // 429 after a wait. So 404 is a refusal, while 503 or a lost connection is not.
    return status >= 400 && status < 500 && status != 401 && status != 408 && status != 429;
}

std::string UnconfirmedText(const ApiOutcome& answer)
{
    return answer.ErrorCode == "NETWORK_ERROR" ? NoConnectionText : CheckUnsentText;
}
} // namespace

void PibboSafetyLive::TriggerSos(Done done)
{
    // A second SOS during a running request is answered at once with the busy text and sends
    // nothing.
    if (_busy)
        return Report(done, false, BusyText);
    Start(SosRoutine(std::move(done)));
}

void PibboSafetyLive::ImSafe(std::optional<std::string> caseId, Done done)
{
    const std::string id = caseId ? *caseId : HeldId();
    // No id given and no case held means there is nothing to close, which counts as success
    // without a request.
    if (id.empty())
        return Report(done, true);
    Start(Resolve(id, std::move(done)));
}

void PibboSafetyLive::AnswerCheck(std::string caseId, CheckDone done)
{
    Start(CloseCheck(std::move(caseId), std::move(done)));
}

void PibboSafetyLive::LookForCheck(std::string caseId, CheckDone done)
{
    Start(FindCheck(std::move(caseId), std::move(done)));
}

void PibboSafetyLive::ShareTrip(ShareDone done)
{
    Start(Share(std::move(done)));
}

void PibboSafetyLive::LoadContacts(Done done)
{
    Start(ApplyContacts(PibboSafetyApi::Contacts(), std::move(done)));
}

void PibboSafetyLive::ContactsAsk::Ask(PibboSafetyLive& service, const Object& owner,
                                       std::function<void(bool ok)> answered)
{
    if (service.ContactsLoaded() || _open)
        return;
    // The flag goes up before the request, so that even an answer arriving at once finds it set
    // and clears it.
    _open = true;
    service.LoadContacts(owner.Guarded([this, answered = std::move(answered)](bool ok, const std::string&) {
        // Nothing asks again for the failure itself; the owner's next build does.
        _open = false;
        answered(ok);
    }));
}

void PibboSafetyLive::SaveContacts(std::vector<SafetyContactDto> contacts, bool consent, Done done)
{
    Start(ApplyContacts(PibboSafetyApi::SetContacts(std::move(contacts), consent), std::move(done)));
}

Routine<bool> PibboSafetyLive::SosRoutine(Done done)
{
    _busy = true;
    const ScopedFlag busy(_busy);
    const std::optional<Position> position = CurrentPosition();
    // Without a position the SOS goes out all the same, just with empty coordinates.
    const auto answer = co_await PibboSafetyApi::Sos(position ? std::optional(position->Latitude) : std::nullopt,
                                                     position ? std::optional(position->Longitude) : std::nullopt);
    // Cleared before the callbacks below, so that one of them can trigger a new SOS without being
    // turned away as busy.
    _busy = false;
    if (!answer.IsSuccess || !answer.Data || !answer.Data->Case)
    {
        Report(done, false, PibboRideApi::ErrorMessage(answer));
        co_return false;
    }
    // Read before Hold, because afterwards a case is held either way. OnSosOpened is for the step
    // from no case to one, not for a repeated SOS.
    const bool hadCase = _openSos.has_value();
    const float now = Time::Unscaled();
    Hold(answer.Data->Case);
    _sosLink = PibboSafetyApi::LinkUrl(answer.Data->ShareToken);
    // The SOS itself carried the position if there was one, so the next one is due a full interval
    // later. _lastSentAt moves only if a position was really sent.
    _nextLocation = now + LocationSeconds;
    _sentFor = _openSos->Id;
    if (position)
        _lastSentAt = now;
    // With the case now open this starts the device's own location when the map is not running.
    static_cast<void>(CurrentPosition());
    Log::Message("[PibboSafety] SOS open: case {} repeat={}", _openSos->Id, answer.Data->Repeat ? "True" : "False");
    OnChanged.Raise();
    if (!hadCase)
        OnSosOpened().Raise();
    Report(done, true);
    co_return true;
}

Routine<> PibboSafetyLive::Restore()
{
    const ScopedFlag restoring(_restoring);
    const std::int64_t session = SessionGeneration();
    co_await RestoreOnce();
    // Answers that arrive after a sign-in fail as being of the earlier session, and say nothing of this one's cases.
    if (SessionGeneration() != session)
        _nextRestore = 0;
}

Routine<> PibboSafetyLive::RestoreOnce()
{
    // Remembered before the request, so that a change made during the wait shows up as a different
    // number.
    const int revision = _caseRevision;
    const auto answer = co_await PibboSafetyApi::Mine();
    if (!answer.IsSuccess || !answer.Data)
        co_return;
    if (revision != _caseRevision)
    {
        // An SOS, a resolve or a push changed the case while this was on its way: its list is older than what is
        // held, so it is read again instead.
        _nextRestore = 0;
        co_return;
    }
    std::optional<SafetyCaseDto> foundSos;
    std::optional<SafetyCaseDto> foundCheck;
    // If the list holds several cases of one kind, the last of them is used.
    for (const SafetyCaseDto& found : answer.Data->Cases.value_or(std::vector<SafetyCaseDto>{}))
        if (found.Kind == SafetyCaseKind::Sos)
            foundSos = found;
        else if (found.Kind == SafetyCaseKind::Check)
            foundCheck = found;

    // A listed case alone doesn't give the share link, so a missing link leads to a new SOS
    // request even when the case is already held. Letting go of the case first makes SosRoutine
    // see it as newly opened and raise OnSosOpened.
    if (foundSos && !_sosLink)
    {
        // After a start nothing is held: asking again answers with the open case and its share token.
        Hold(std::nullopt);
        co_await SosRoutine({});
    }
    else
    {
        const bool hadCase = _openSos.has_value();
        // The ids alone can't tell a case with an empty id from no case at all, hence the second
        // comparison.
        const bool changed = (foundSos ? foundSos->Id : "") != HeldId() || foundSos.has_value() != hadCase;
        // _openSos may be read here: nothing changed and a case was found, so one is held too. The
        // desk's acknowledgement counts as a difference, so a switch from false to true on the
        // same case raises OnChanged.
        const bool same = !changed && (!foundSos || foundSos->DeskAcknowledged == _openSos->DeskAcknowledged);
        if (!foundSos)
            _sosLink.reset();
        // An otherwise equal case is replaced quietly, which refreshes its other fields without an
        // event at every restore.
        if (!same)
            Hold(foundSos);
        else if (foundSos)
            _openSos = foundSos;
        if (!same)
            OnChanged.Raise();
        if (foundSos && !hadCase)
            OnSosOpened().Raise();
    }
    // AskCheck reads the deadline without testing it, so a check without one must not get there.
    if (foundCheck && foundCheck->CheckDeadline)
        AskCheck(*foundCheck);
}

// Turns the deadline into whole seconds left by the device's clock, rounded up: 12.3 seconds are
// asked as 13. A deadline that has passed gives 0 or less and raises nothing. The cap at 86,400,
// one day, also keeps the conversion to int in range for a far deadline.
void PibboSafetyLive::AskCheck(const SafetyCaseDto& check)
{
    const double left =
        static_cast<double>(check.CheckDeadline->UnixMilliseconds() - DateTime::UtcNow().UnixMilliseconds()) / 1000;
    const double seconds = std::ceil(left);
    if (seconds >= 1)
        OnCheckAsked().Raise(check.Id, check.CheckReason.Code, static_cast<int>(std::min(seconds, 86'400.0)));
}

Routine<> PibboSafetyLive::PushLocation(std::string caseId)
{
    const std::optional<Position> position = CurrentPosition();
    if (!position)
        co_return;
    const ScopedFlag busy(_locBusy);
    const auto answer = co_await PibboSafetyApi::Location(caseId, position->Latitude, position->Longitude);
    // The case may have been closed or replaced during the wait; an answer about the earlier one
    // must not clear the one held now.
    if (!answer.IsSuccess || !answer.Data || !_openSos || _openSos->Id != caseId)
        co_return;
    if (answer.Data->Accepted)
    {
        _lastSentAt = Time::Unscaled();
        co_return;
    }
    // The case was closed on the server.
    Hold(std::nullopt);
    _sosLink.reset();
    OnChanged.Raise();
}

Routine<> PibboSafetyLive::Resolve(std::string caseId, Done done)
{
    const auto answer = co_await PibboSafetyApi::Resolve(caseId);
    if (!answer.IsSuccess)
    {
        Report(done, false, PibboRideApi::ErrorMessage(answer));
        co_return;
    }
    // The held case and its link go only after the server has agreed. On a failure both stay, so
    // the player can try again.
    Resolved(caseId);
    Report(done, true);
}

void PibboSafetyLive::Resolved(const std::string& caseId)
{
    // The id may be that of a check or of another case; the held SOS then stays open, but
    // OnChanged is raised all the same.
    if (_openSos && _openSos->Id == caseId)
    {
        Hold(std::nullopt);
        _sosLink.reset();
    }
    Log::Message("[PibboSafety] case {} closed by the user", caseId);
    OnChanged.Raise();
}

// Answers a check by resolving its case. Success is Confirmed, a refusal such as 404 is Gone
// because repeating it won't help, and a 503 or a lost connection is Unconfirmed, so the answer
// can be sent again.
Routine<> PibboSafetyLive::CloseCheck(std::string caseId, CheckDone done)
{
    const auto answer = co_await PibboSafetyApi::Resolve(caseId);
    if (answer.IsSuccess)
    {
        Resolved(caseId);
        Report(done, CheckStanding::Confirmed);
    }
    else if (IsRefusal(answer))
    {
        Log::Warning("[PibboSafety] check {} refused by the server: {}", caseId, answer.ErrorCode);
        Report(done, CheckStanding::Gone, CheckGoneText);
    }
    else
        Report(done, CheckStanding::Unconfirmed, UnconfirmedText(answer));
}

// Looks the check up without closing it. Confirmed therefore means that it is still open, whereas
// from CloseCheck it means that it has been closed.
Routine<> PibboSafetyLive::FindCheck(std::string caseId, CheckDone done)
{
    const auto answer = co_await PibboSafetyApi::Mine();
    // A failed request says nothing about the check, so it must not be reported as Gone; that
    // takes a list that arrived and lacks the id.
    if (!answer.IsSuccess || !answer.Data)
        co_return Report(done, CheckStanding::Unconfirmed, UnconfirmedText(answer));
    for (const SafetyCaseDto& found : answer.Data->Cases.value_or(std::vector<SafetyCaseDto>{}))
        if (found.Kind == SafetyCaseKind::Check && found.Id == caseId)
            co_return Report(done, CheckStanding::Confirmed);
    Log::Warning("[PibboSafety] check {} is not open on the server", caseId);
    Report(done, CheckStanding::Gone, CheckGoneText);
}

Routine<> PibboSafetyLive::Share(ShareDone done)
{
    // The trip can be shared without a position; the coordinates are then left empty.
    const std::optional<Position> position = CurrentPosition();
    const auto answer = co_await PibboSafetyApi::Share(position ? std::optional(position->Latitude) : std::nullopt,
                                                       position ? std::optional(position->Longitude) : std::nullopt);
    const auto report = [&](bool ok, const std::string& link, const std::string& error) {
        if (done)
            done(ok, link, error);
    };
    if (!answer.IsSuccess || !answer.Data)
        report(false, {}, PibboRideApi::ErrorMessage(answer));
    else if (Text::Trim(answer.Data->ShareToken).empty())
        // A link without a token leads nowhere; sending it would tell the contact nothing.
        report(false, {}, NoLinkText);
    else
        report(true, PibboSafetyApi::LinkUrl(answer.Data->ShareToken), {});
}

Routine<> PibboSafetyLive::ApplyContacts(Routine<ApiResult<SafetyContactsResponse>> request, Done done)
{
    // Loading and saving hand their request in here, so both replace the held list with the one
    // the server answers with.
    const auto answer = co_await std::move(request);
    if (!answer.IsSuccess)
    {
        Report(done, false, PibboRideApi::ErrorMessage(answer));
        co_return;
    }
    // Success without a list counts as an empty, loaded one. A failure returns earlier and leaves
    // list and flag as they were, so ContactsAsk can ask again if nothing was loaded before.
    _contacts =
        answer.Data ? answer.Data->Contacts.value_or(std::vector<SafetyContactDto>{}) : std::vector<SafetyContactDto>{};
    _contactsLoaded = true;
    OnChanged.Raise();
    Report(done, true);
}
} // namespace ZuviQuest::Core
