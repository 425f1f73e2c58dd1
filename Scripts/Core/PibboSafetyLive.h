#pragma once

#include "Scripts/Game.h"
#include "Scripts/Network/ApiResult.h"
#include "Scripts/Network/Dtos/SafetyDtos.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ZuviQuest::Network
{
class RealtimeClient;
}

namespace ZuviQuest::Core
{
/// The app-lifetime safety service. It holds the player's open SOS case with its public share link, and the trusted
/// contacts, in memory only: after a restart the case comes back from the server. While an SOS is open it sends the
/// phone's position every 15 s, reading the device itself when the map's GPS service is not running; every 60 s it
/// re-reads the player's open cases; and it follows the server's "safety:update" events. It shows nothing; the SOS
/// overlay and the map pill follow its events. Signed out it does nothing each frame, and keeps what it holds.
///
/// Every operation reports exactly once through its callback (when given), at once or when the server answers, and
/// never throws. Failure texts are the shared user texts of the game server's clients.
class PibboSafetyLive final : public Singleton<PibboSafetyLive>
{
public:
    using Done = std::function<void(bool ok, const std::string& error)>;
    using ShareDone = std::function<void(bool ok, const std::string& link, const std::string& error)>;

    /// Seconds between location pushes and between restores, of unscaled time.
    static constexpr float LocationSeconds = 15;
    static constexpr float RestoreSeconds = 60;
    /// How long an accepted point counts as a location that is being sent.
    static constexpr float SendingForSeconds = 35;
    /// The answer to an SOS asked while one is in flight.
    static constexpr auto BusyText = "Sedang diproses...";

    enum class LocationState
    {
        Sending = 0,
        Waiting = 1,
        NoSignal = 2
    };

    /// Makes the service unless one exists.
    static void Bootstrap() { Ensure(); }
    /// The REST transport is there and signed in.
    static bool Ready();

    /// The server asks whether the player is safe: the check's case id, its reason, and the seconds left to answer.
    static Event<std::string, Network::SafetyCheckReason, int>& OnCheckAsked();
    /// An SOS case became open while none was held.
    static Event<>& OnSosOpened();
    /// The case, its desk flag or the contacts changed.
    Event<> OnChanged;

    /// The open SOS case, or none.
    const std::optional<Network::SafetyCaseDto>& OpenSos() const { return _openSos; }
    /// Its public share link; set exactly while a case is held.
    const std::optional<std::string>& SosLink() const { return _sosLink; }
    /// As last loaded or saved.
    const std::vector<Network::SafetyContactDto>& Contacts() const { return _contacts; }
    /// Loaded or saved successfully at least once in this run.
    bool ContactsLoaded() const { return _contactsLoaded; }
    /// An SOS request is in flight.
    bool Busy() const { return _busy; }
    /// Unscaled time at which the held case's last point was accepted; -1 for none.
    float LastSentAt() const { return _lastSentAt; }
    /// `Sending` for 35 s after an accepted point, else `Waiting` while a position can be had, else `NoSignal`.
    LocationState Location();

    /// Raises an SOS with the current position, or none. While one is in flight it answers `BusyText` at once.
    void TriggerSos(Done done);
    /// Closes the case of `caseId`, or without one the open SOS case. With no id at all it reports success at once.
    void ImSafe(std::optional<std::string> caseId, Done done);

    /// How an answer to an are-you-safe check, or a look for the check on the server, ended.
    enum class CheckStanding
    {
        /// The server holds the check: answered, it is closed; looked for, it is open and the server follows it.
        Confirmed,
        /// The server refused it or does not list it: the case is unknown, closed or not the player's, and the check
        /// is over.
        Gone,
        /// No definite answer came (no connection, a time-out, a passing server fault); it may be tried again.
        Unconfirmed
    };
    /// `message` is a plain text for the player; empty when there is nothing to say.
    using CheckDone = std::function<void(CheckStanding standing, const std::string& message)>;
    /// Answers the check of `caseId` with "safe" by closing its case.
    void AnswerCheck(std::string caseId, CheckDone done);
    /// Asks the server whether it still holds the check of `caseId` as open.
    void LookForCheck(std::string caseId, CheckDone done);
    /// Asks for a trip share link with the current position. The case it makes is not held.
    void ShareTrip(ShareDone done);
    void LoadContacts(Done done);
    /// One screen's reading of the contacts. It lives as long as the screen that owns it.
    class ContactsAsk
    {
    public:
        /// Starts `LoadContacts` unless the contacts are loaded or this ask's request is still open, so that builds
        /// while one is out ask nothing and, after a failure, the next ask reads again. `answered` hears whether the
        /// read succeeded, while `owner` lives.
        void Ask(PibboSafetyLive& service, const Object& owner, std::function<void(bool ok)> answered);

    private:
        bool _open = false;
    };
    /// Replaces the contacts on the server with `contacts` (name and phone each).
    void SaveContacts(std::vector<Network::SafetyContactDto> contacts, bool consent, Done done);
    /// Forgets the device location that this service started, and stops it unless the map's GPS service runs.
    void StopOwnGps();

private:
    struct Position
    {
        double Latitude = 0;
        double Longitude = 0;
    };

    void OnUpdate() override;
    void OnDestroy() override;

    void FollowRealtime();
    void OnDomainEvent(const std::string& name, const std::string& payload);
    /// The map's GPS position, else the device's own reading while an SOS is open; none without a valid one.
    std::optional<Position> CurrentPosition();
    void StartOwnGps();
    static bool MapGpsRuns();
    /// Holds `found` (or none), and marks that the held case changed.
    void Hold(std::optional<Network::SafetyCaseDto> found);
    std::string HeldId() const;

    /// One restore, and another at once when the session changed meanwhile.
    Routine<> Restore();
    Routine<> RestoreOnce();
    Routine<bool> SosRoutine(Done done);
    Routine<> PushLocation(std::string caseId);
    Routine<> Resolve(std::string caseId, Done done);
    Routine<> CloseCheck(std::string caseId, CheckDone done);
    Routine<> FindCheck(std::string caseId, CheckDone done);
    /// Forgets the held case when it is `caseId`, after the server closed it.
    void Resolved(const std::string& caseId);
    Routine<> Share(ShareDone done);
    Routine<> ApplyContacts(Routine<ApiResult<Network::SafetyContactsResponse>> request, Done done);
    void AskCheck(const Network::SafetyCaseDto& check);

    std::optional<Network::SafetyCaseDto> _openSos;
    std::optional<std::string> _sosLink;
    std::vector<Network::SafetyContactDto> _contacts;
    bool _contactsLoaded = false;
    bool _busy = false;
    float _lastSentAt = -1;
    Ref<Network::RealtimeClient> _realtime;
    float _nextLocation = 0;
    float _nextRestore = 0;
    bool _restoring = false;
    bool _locBusy = false;
    bool _ownGps = false;
    std::optional<std::string> _sentFor;
    /// Counts every change of the held case, so that a restore answered after one is not applied over it.
    int _caseRevision = 0;
};
} // namespace ZuviQuest::Core
