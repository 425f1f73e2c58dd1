#pragma once

#include "Sandbox/Server.h"

namespace Sandbox
{
struct SafetyContact
{
    std::string Name;
    std::string Phone;
    JSON_FIELDS(Name, Phone)
};

struct SafetyPoint
{
    double Lat = 0;
    double Lon = 0;
    DateTime At;
    JSON_FIELDS(Lat, Lon, At)
};

/// An SOS, an are-you-safe check, or a trip share.
struct SafetyCase
{
    std::string Id;
    std::string UserId;
    /// "sos", "check" or "share".
    std::string Kind;
    /// "open" or "resolved".
    std::string Status = "open";
    bool DeskAcknowledged = false;
    std::string CheckReason;
    std::optional<DateTime> CheckDeadline;
    std::string ShareToken;
    std::vector<SafetyPoint> Points;
    JSON_FIELDS(Id, UserId, Kind, Status, DeskAcknowledged, CheckReason, CheckDeadline, ShareToken, Points)

    bool IsOpen() const { return Status == "open"; }
    Json ToWire() const;
};

struct SafetyDesk
{
    /// By user id.
    std::map<std::string, std::vector<SafetyContact>> Contacts;
    std::vector<SafetyCase> Cases;
    /// Seconds after an SOS at which the scripted desk takes it; below 0 it never does.
    double AcknowledgeSeconds = 20;
    JSON_FIELDS(Contacts, Cases)

    SafetyCase* Find(std::string_view id);
    /// The user's open SOS, or null.
    SafetyCase* OpenSos(const std::string& userId);
};

/// Opens an are-you-safe check for the user, answerable for `answerSeconds`, and tells the user's sockets.
SafetyCase& RaiseSafetyCheck(Server& server, const std::string& userId, const std::string& reason, int answerSeconds);
} // namespace Sandbox
