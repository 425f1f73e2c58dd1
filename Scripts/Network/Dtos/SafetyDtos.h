#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/JsonRecord.h"

/// Wire records of the safety service.
namespace ZuviQuest::Network
{
/// One trusted contact.
struct SafetyContactDto
{
    /// The server's position number for the contact; kept, never read or sent.
    int Slot = 0;
    std::string Name;
    /// As the player typed it, trimmed.
    std::string Phone;
    JSON_FIELDS(Slot, Name, Phone)
};

/// The answer to reading or writing the contacts.
struct SafetyContactsResponse
{
    /// The most contacts the server keeps; not read (the form has three rows).
    int Max = 0;
    /// In the server's order. Absent is read as empty.
    std::optional<std::vector<SafetyContactDto>> Contacts;
    JSON_FIELDS(Max, Contacts)
};

/// What a safety case is about; the server's other kinds are ignored.
enum class SafetyCaseKind
{
    Other,
    Sos,
    Check
};

constexpr std::array<EnumWord<SafetyCaseKind>, 3> JsonWords(SafetyCaseKind)
{
    return {{{SafetyCaseKind::Other, ""}, {SafetyCaseKind::Sos, "sos"}, {SafetyCaseKind::Check, "check"}}};
}

/// Why the server asks whether the player is safe: a vehicle off its route, or (any other word) a vehicle stopped
/// for more than 5 minutes.
enum class SafetyCheckReason
{
    Stopped,
    OffRoute
};

constexpr std::array<EnumWord<SafetyCheckReason>, 2> JsonWords(SafetyCheckReason)
{
    return {{{SafetyCheckReason::Stopped, ""}, {SafetyCheckReason::OffRoute, "off_route"}}};
}

/// One safety case: an SOS, or an are-you-safe check.
struct SafetyCaseDto
{
    std::string Id;
    SafetyCaseKind Kind = SafetyCaseKind::Other;
    /// Not read.
    std::string Status;
    /// Set by the server; not read.
    std::string OrderId;
    /// The safety desk has taken the case.
    bool DeskAcknowledged = false;
    /// "off_route" for a vehicle off its route; any other value means a vehicle stopped for more than 5 minutes.
    KnownWord<SafetyCheckReason> CheckReason;
    /// When an unanswered check is passed on to the desk.
    std::optional<DateTime> CheckDeadline;
    JSON_FIELDS(Id, Kind, Status, OrderId, DeskAcknowledged, CheckReason, CheckDeadline)
};

/// The answer to an SOS, a trip share and a resolve.
struct SafetyCaseResponse
{
    std::optional<SafetyCaseDto> Case;
    /// Of the case's public share link.
    std::string ShareToken;
    /// The server answered with a case that was already open; only logged.
    bool Repeat = false;
    JSON_FIELDS(Case, ShareToken, Repeat)
};

/// The player's own open cases. Absent is read as empty.
struct SafetyMineResponse
{
    std::optional<std::vector<SafetyCaseDto>> Cases;
    JSON_FIELDS(Cases)
};

/// The answer to a location point.
struct SafetyLocationResponse
{
    /// False once the case no longer takes points, because it was closed on the server.
    bool Accepted = false;
    JSON_FIELDS(Accepted)
};
} // namespace ZuviQuest::Network
