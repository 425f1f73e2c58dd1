/*
 * Drives the safety service frame by frame and keeps the state that its requests share. While
 * signed in, OnUpdate follows the current realtime client, starts a restore or a location push
 * once its deadline has passed and no earlier one is running, and gives up the device GPS when no
 * SOS is held. A server event raises a listener event, marks the held case or brings the next
 * restore forward. CurrentPosition chooses the source of the position, and `_ownGps` records
 * whether this service started the device itself.
 */
#include "Scripts/Core/PibboSafetyLive.h"

#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scope.h"
#include "Platform/LocationProvider.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Location/GpsFixPolicy.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/RealtimeClient.h"

namespace ZuviQuest::Core
{
namespace
{
constexpr float OwnGpsAccuracyMeters = 5;
constexpr float OwnGpsUpdateMeters = 0;
constexpr int DefaultAnswerSeconds = 60;
constexpr auto UpdateEvent = "safety:update";

// Kept outside the service object, so that a listener can subscribe through the static accessors
// without an instance of the service.
struct SafetyEvents
{
    Event<std::string, Network::SafetyCheckReason, int> CheckAsked;
    Event<> SosOpened;
};

Platform::LocationProvider* Device()
{
    return FindService<Platform::LocationProvider>();
}
} // namespace

bool PibboSafetyLive::Ready()
{
    const ApiClient* api = ApiClient::Instance();
    return api && api->IsAuthenticated();
}

Event<std::string, Network::SafetyCheckReason, int>& PibboSafetyLive::OnCheckAsked()
{
    return Static<SafetyEvents>().CheckAsked;
}

Event<>& PibboSafetyLive::OnSosOpened()
{
    return Static<SafetyEvents>().SosOpened;
}

PibboSafetyLive::LocationState PibboSafetyLive::Location()
{
    // -1 stands for no accepted point, hence the test for >= 0. A point accepted at 100 s counts
    // until 135 s, so the state outlasts two failed pushes 15 s apart.
    if (_lastSentAt >= 0 && Time::Unscaled() - _lastSentAt <= SendingForSeconds)
        return LocationState::Sending;
    // This is more than a query: while an SOS is open, CurrentPosition may start the device GPS.
    return CurrentPosition() ? LocationState::Waiting : LocationState::NoSignal;
}

void PibboSafetyLive::OnUpdate()
{
    if (!Ready())
        return;
    FollowRealtime();
    const float now = Time::Unscaled();
    if (!_restoring && now >= _nextRestore)
    {
        // The deadline is set before the routine starts and counts from now, so a restore that
        // fails still waits its full interval. The location push below does the same.
        _nextRestore = now + RestoreSeconds;
        Start(Restore());
    }
    if (_openSos && !_locBusy && now >= _nextLocation)
    {
        _nextLocation = now + LocationSeconds;
        Start(PushLocation(_openSos->Id));
    }
    if (!_openSos && _ownGps)
        StopOwnGps();
    // A time belongs to the case it was sent for. When another case is held, or none, the old time
    // is dropped, or the new SOS would show as `Sending` on the strength of the previous one's
    // point.
    const std::optional<std::string> heldId = _openSos ? std::optional(_openSos->Id) : std::nullopt;
    if (heldId != _sentFor)
    {
        _sentFor = heldId;
        _lastSentAt = -1;
    }
}

void PibboSafetyLive::OnDestroy()
{
    if (RealtimeClient* realtime = _realtime.Get())
        realtime->OnDomainEvent.Unsubscribe(this);
}

// Runs every signed-in frame because the realtime client can appear, vanish or be replaced at any
// time. The old client is unsubscribed first, so that one update is not handled twice.
void PibboSafetyLive::FollowRealtime()
{
    RealtimeClient* current = RealtimeClient::Instance();
    if (_realtime == current)
        return;
    if (RealtimeClient* old = _realtime.Get())
        old->OnDomainEvent.Unsubscribe(this);
    _realtime = current;
    if (current)
        current->OnDomainEvent.Subscribe(this, &PibboSafetyLive::OnDomainEvent);
}

// Handles a check first, then an acknowledgement of the held case; both return early. An
// acknowledgement for a case that is not held falls through to the restore.
void PibboSafetyLive::OnDomainEvent(const std::string& name, const std::string& payload)
{
    if (name != UpdateEvent)
        return;
    const Json update = Json::ParseOrNull(payload);
    if (!update.IsObject())
        return;
    const std::string caseId = update["caseId"].Text();
    // The type is tested before the value, so a missing or non-boolean field counts as no check.
    if (update["check"].IsBool() && update["check"].Bool())
    {
        const KnownWord<Network::SafetyCheckReason> reason(update["reason"].Text());
        Log::Message("[PibboSafety] 'Kamu aman?' asked: {}", reason.Word);
        const Json& answer = update["answerS"];
        OnCheckAsked().Raise(caseId, reason.Code,
                             answer.IsNull() ? DefaultAnswerSeconds : answer.Int(DefaultAnswerSeconds));
        return;
    }
    if (update["deskAcknowledged"].IsBool() && update["deskAcknowledged"].Bool() && _openSos && _openSos->Id == caseId)
    {
        _openSos->DeskAcknowledged = true;
        OnChanged.Raise();
        return;
    }
    // Anything else, such as the desk closing the case, is read back from the server.
    _nextRestore = 0;
}

// Position

bool PibboSafetyLive::MapGpsRuns()
{
    const GPSLocationService* gps = GPSLocationService::Instance();
    return gps && gps->IsActiveAndEnabled();
}

// The map's service has priority: while it runs, its fix is the only one considered, and the
// device is not asked even when that fix is missing. Otherwise the device's last reading is used,
// provided it is running and the reading passes the fix policy.
std::optional<PibboSafetyLive::Position> PibboSafetyLive::CurrentPosition()
{
    if (MapGpsRuns())
    {
        // The device location now belongs to the map's service, which keeps it running.
        _ownGps = false;
        const GPSLocationService& gps = *GPSLocationService::Instance();
        if (!gps.HasRealFix())
            return std::nullopt;
        return Position{gps.CurrentLatitude(), gps.CurrentLongitude()};
    }
    if (_openSos)
        StartOwnGps();
    Platform::LocationProvider* device = Device();
    if (!device || device->Status() != Platform::LocationStatus::Running)
        return std::nullopt;
    const Platform::LocationReading reading = device->LastReading();
    if (!GpsFixPolicy::IsValid(reading.Latitude, reading.Longitude, reading.HorizontalAccuracy, reading.Timestamp,
                               GpsFixPolicy::UtcNow()))
        return std::nullopt;
    return Position{reading.Latitude, reading.Longitude};
}

void PibboSafetyLive::StartOwnGps()
{
    Platform::LocationProvider* device = Device();
    if (_ownGps || !device || !device->IsEnabledByUser())
        return;
    // A device that is already starting or running was started by someone else. It is read but not
    // marked as owned, so the end of the SOS does not stop it.
    const Platform::LocationStatus status = device->Status();
    if (status == Platform::LocationStatus::Initializing || status == Platform::LocationStatus::Running)
        return;
    // Asking is the map's job; an SOS never stops to show a permission prompt.
    if (!device->HasPermission(Platform::LocationPermission::Fine))
        return;
    device->Start(OwnGpsAccuracyMeters, OwnGpsUpdateMeters);
    _ownGps = true;
    Log::Message("[PibboSafety] reading the device GPS directly for the open SOS (map not loaded yet)");
}

void PibboSafetyLive::StopOwnGps()
{
    _ownGps = false;
    // The map's service may have taken over the device since it was started here; stopping it then
    // would cut off the map.
    if (Platform::LocationProvider* device = Device(); device && !MapGpsRuns())
        device->Stop();
}

// The held case

void PibboSafetyLive::Hold(std::optional<SafetyCaseDto> found)
{
    _openSos = std::move(found);
    ++_caseRevision;
}

std::string PibboSafetyLive::HeldId() const
{
    return _openSos ? _openSos->Id : std::string();
}
} // namespace ZuviQuest::Core
