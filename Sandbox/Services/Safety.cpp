// Trusted contacts, SOS cases with their location points, trip shares and are-you-safe checks. A scripted desk takes
// each SOS a while after it was raised.
#include "Sandbox/Services/Safety.h"

#include "Engine/Core/Text.h"

namespace Sandbox
{
namespace
{
// Enforced on writing and also sent to the client as "max".
constexpr int MaxContacts = 3;
// This limit and the next count bytes after trimming, so a UTF-8 letter of two bytes counts twice.
constexpr std::size_t MaxNameLength = 40;
constexpr std::size_t MaxPhoneLength = 20;
// Shared by the desk's acknowledgement and the safety check; the client tells them apart by the
// payload's "deskAcknowledged" or "check" key.
constexpr auto UpdateEvent = "safety:update";

SafetyDesk& DeskOf(Server& server)
{
    return server.State<SafetyDesk>();
}

// Slots are the list positions counted from 1, not stored numbers, so dropping the first contact
// moves the second to slot 1.
Json ContactsAnswer(const std::vector<SafetyContact>& contacts)
{
    Json list = Json::Array();
    for (std::size_t i = 0; i < contacts.size(); ++i)
        list.Add(Json{{"slot", static_cast<int>(i) + 1}, {"name", contacts[i].Name}, {"phone", contacts[i].Phone}});
    return Json{{"max", MaxContacts}, {"contacts", std::move(list)}};
}

/// The body's position, which is both numbers or neither.
std::optional<SafetyPoint> PositionOf(Server& server, const Request& request)
{
    // Either key alone makes both required below; only a body with neither counts as having no
    // position.
    const bool hasLat = request.Body.Has("lat");
    const bool hasLon = request.Body.Has("lon");
    if (!hasLat && !hasLon)
        return std::nullopt;
    const double lat = request.RequireNumber("lat");
    const double lon = request.RequireNumber("lon");
    if (std::abs(lat) > 90 || std::abs(lon) > 180)
        throw Problem(400, "VALIDATION_FAILED", "lat and lon must be degrees on the earth.");
    return SafetyPoint{lat, lon, server.Now()};
}

/// The caller's case of the path, or a 404.
SafetyCase& OwnCase(Server& server, const Request& request)
{
    // An unknown id and another user's case give the same 404, so the answer does not reveal that
    // the id exists.
    SafetyCase* found = DeskOf(server).Find(request.Segment("id"));
    if (!found || found->UserId != request.Caller().Id)
        throw Problem(404, "CASE_NOT_FOUND");
    return *found;
}

// Strips the dashes, which turns a UUID's usual 36 characters into 32.
std::string NewToken(Server& server)
{
    return Text::Replace(server.NewUuid(), "-", "");
}

// The share token travels beside the case because ToWire leaves it out. The repeat flag is true
// only when RaiseSos finds an SOS already open.
Response CaseAnswer(const SafetyCase& found, bool repeat)
{
    return Json{{"case", found.ToWire()}, {"shareToken", found.ShareToken}, {"repeat", repeat}};
}

Response ReadContacts(Server& server, const Request& request)
{
    return ContactsAnswer(DeskOf(server).Contacts[request.Caller().Id]);
}

Response WriteContacts(Server& server, const Request& request)
{
    const User& user = request.Caller();
    const Json& list = request.Body["contacts"];
    // Consent must be present as a boolean even when the list is empty.
    if (!list.IsArray() || !request.Body["consent"].IsBool())
        return Problem(400, "VALIDATION_FAILED", "contacts and consent are required.");
    if (list.Size() > MaxContacts)
        return Problem(400, "TOO_MANY_CONTACTS", "At most three contacts.");
    // Collected in a local list first, so one bad item leaves the stored contacts untouched.
    std::vector<SafetyContact> contacts;
    for (const Json& item : list.Items())
    {
        // Trimming comes before the checks, so a name made of blanks is refused as empty.
        const std::string name = Text::Trim(item["name"].Text());
        const std::string phone = Text::Trim(item["phone"].Text());
        if (name.empty() || phone.empty() || name.size() > MaxNameLength || phone.size() > MaxPhoneLength)
            return Problem(400, "VALIDATION_FAILED", "Each contact needs a name and a phone number.");
        contacts.push_back({name, phone});
    }
    // An empty list passes with consent false, which lets a user remove all contacts.
    if (!contacts.empty() && !request.Body["consent"].Bool())
        return Problem(400, "CONSENT_REQUIRED", "Kontak harus setuju menerima lokasimu.");
    // Replaces the whole list instead of merging, so a contact left out of the body is gone.
    DeskOf(server).Contacts[user.Id] = contacts;
    return ContactsAnswer(contacts);
}

Response RaiseSos(Server& server, const Request& request)
{
    const User& user = request.Caller();
    SafetyDesk& desk = DeskOf(server);
    // Read before anything is stored: a malformed position throws here and no case is created.
    const std::optional<SafetyPoint> position = PositionOf(server, request);
    // Raising again while an SOS is open adds a point to that case and returns its id and token,
    // without a second case or a second acknowledgement timer.
    if (SafetyCase* open = desk.OpenSos(user.Id))
    {
        if (position)
            open->Points.push_back(*position);
        return CaseAnswer(*open, true);
    }
    // Built as a local and copied into the desk, so the timer and the answer below can read it
    // without holding on to the stored element.
    SafetyCase raised{.Id = server.NewId("sos"), .UserId = user.Id, .Kind = "sos", .ShareToken = NewToken(server)};
    if (position)
        raised.Points.push_back(*position);
    desk.Cases.push_back(raised);
    // A negative delay turns the scripted desk off; zero still goes through the timer.
    if (desk.AcknowledgeSeconds >= 0)
        server.After(desk.AcknowledgeSeconds, [&server, id = raised.Id, userId = user.Id] {
            // The timer carries the id rather than a pointer and looks the case up again, because
            // by then it may have been resolved, in which case nothing is pushed.
            SafetyCase* taken = DeskOf(server).Find(id);
            if (!taken || !taken->IsOpen())
                return;
            // Set before the push, so a client that reads its cases on the event already sees the
            // acknowledgement.
            taken->DeskAcknowledged = true;
            server.Push(userId, UpdateEvent, Json{{"caseId", id}, {"deskAcknowledged", true}});
        });
    return CaseAnswer(raised, false);
}

// Unlike an SOS, each call creates a new case with its own token, and no acknowledgement is
// scheduled.
Response ShareTrip(Server& server, const Request& request)
{
    SafetyCase shared{
        .Id = server.NewId("share"), .UserId = request.Caller().Id, .Kind = "share", .ShareToken = NewToken(server)};
    // A bad position throws before the push_back, so no half-made share is kept.
    if (const std::optional<SafetyPoint> position = PositionOf(server, request))
        shared.Points.push_back(*position);
    DeskOf(server).Cases.push_back(shared);
    return CaseAnswer(shared, false);
}

Response AddPoint(Server& server, const Request& request)
{
    // OwnCase throws the 404 itself, so the reference is valid from here on.
    SafetyCase& found = OwnCase(server, request);
    const std::optional<SafetyPoint> position = PositionOf(server, request);
    if (!position)
        return Problem(400, "VALIDATION_FAILED", "lat and lon are required.");
    // A closed case gets a normal answer with accepted false, not an error, and the point is
    // dropped. The position is checked first, so a missing one is a 400 even then.
    if (!found.IsOpen())
        return Json{{"accepted", false}};
    found.Points.push_back(*position);
    return Json{{"accepted", true}};
}

Response ResolveCase(Server& server, const Request& request)
{
    SafetyCase& found = OwnCase(server, request);
    // Written whatever the status was, so resolving twice gives the same result; the kind of case
    // does not matter.
    found.Status = "resolved";
    return CaseAnswer(found, false);
}

// Lists the caller's open SOS cases and checks in stored order; shares are left out.
Response MyCases(Server& server, const Request& request)
{
    const std::string& userId = request.Caller().Id;
    Json list = Json::Array();
    for (const SafetyCase& found : DeskOf(server).Cases)
        if (found.UserId == userId && found.IsOpen() && found.Kind != "share")
            list.Add(found.ToWire());
    return Json{{"cases", std::move(list)}};
}

// Works character by character in one pass, so the ampersand of a replacement is never escaped
// again: "<b>" becomes "&lt;b&gt;".
std::string EscapeHtml(std::string_view text)
{
    std::string out;
    for (const char c : text)
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    return out;
}

/// Stands in for the messaging app's click-to-chat page: it shows whom the message is for, and the message.
Response ChatPage(const Request& request)
{
    // Both values come from the URL and are placed in markup, so each goes through EscapeHtml.
    return Response::Bytes("text/html; charset=utf-8", "<!doctype html><title>Chat</title><h1>" +
                                                           EscapeHtml(request.Segment("phone")) + "</h1><pre>" +
                                                           EscapeHtml(request.Query("text")) + "</pre>");
}

Response LinkPage(Server& server, const Request& request)
{
    // The token alone picks the case; no caller is read. Checks are raised without a token, and
    // the empty test keeps an empty one from matching them.
    const std::string token = request.Segment("token");
    for (const SafetyCase& found : DeskOf(server).Cases)
        if (!token.empty() && found.ShareToken == token)
        {
            // Points are appended as they arrive, so the last one is the newest; this text stays
            // when a case was raised without a position.
            std::string where = "No position yet.";
            if (!found.Points.empty())
                where = fmt::format("Last position {:.6f}, {:.6f} at {}.", found.Points.back().Lat,
                                    found.Points.back().Lon, found.Points.back().At.ToIso());
            return Response::Bytes("text/html; charset=utf-8",
                                   "<!doctype html><title>PibboGo</title><p>" + where + "</p>");
        }
    return Problem(404, "LINK_NOT_FOUND");
}
} // namespace

// The form of a case sent to clients. An empty reason and an unset deadline become null, so the
// keys are present for every kind.
Json SafetyCase::ToWire() const
{
    return Json{{"id", Id},
                {"kind", Kind},
                {"status", Status},
                {"orderId", nullptr},
                {"deskAcknowledged", DeskAcknowledged},
                {"checkReason", CheckReason.empty() ? Json() : Json(CheckReason)},
                {"checkDeadline", CheckDeadline ? Json(CheckDeadline->ToIso()) : Json()}};
}

// Linear search by id; the pointer refers to the stored case, so changes through it persist, and
// is null when none matches.
SafetyCase* SafetyDesk::Find(std::string_view id)
{
    const auto found = std::ranges::find(Cases, id, &SafetyCase::Id);
    return found == Cases.end() ? nullptr : &*found;
}

// RaiseSos relies on this to keep at most one open SOS per user.
SafetyCase* SafetyDesk::OpenSos(const std::string& userId)
{
    for (SafetyCase& found : Cases)
        if (found.UserId == userId && found.Kind == "sos" && found.IsOpen())
            return &found;
    return nullptr;
}

// Stores a new check on each call and tells the user. With answerSeconds 60 the case keeps a
// deadline one minute from now, while the event carries the 60 itself.
SafetyCase& RaiseSafetyCheck(Server& server, const std::string& userId, const std::string& reason, int answerSeconds)
{
    SafetyDesk& desk = DeskOf(server);
    desk.Cases.push_back({.Id = server.NewId("check"),
                          .UserId = userId,
                          .Kind = "check",
                          .CheckReason = reason,
                          .CheckDeadline = server.Now().AddSeconds(answerSeconds)});
    const SafetyCase& check = desk.Cases.back();
    server.Push(userId, UpdateEvent,
                Json{{"caseId", check.Id}, {"check", true}, {"reason", reason}, {"answerS", answerSeconds}});
    return desk.Cases.back();
}

// The names in braces must match those the handlers pass to Segment: "id", "token" and "phone".
void InstallSafety(Server& server)
{
    server.Api("GET", "/safety/contacts", ReadContacts);
    server.Api("PUT", "/safety/contacts", WriteContacts);
    server.Api("POST", "/safety/sos", RaiseSos);
    server.Api("POST", "/safety/share", ShareTrip);
    server.Api("POST", "/safety/cases/{id}/location", AddPoint);
    server.Api("POST", "/safety/cases/{id}/resolve", ResolveCase);
    server.Api("GET", "/safety/cases/mine", MyCases);
    // Public, so the link opens without a signed-in user; LinkPage must therefore not ask for the
    // caller.
    server.Api("GET", "/safety/link/{token}/view", LinkPage).Public();
    server.Web("GET", "/chat/{phone}", ChatPage);
}
} // namespace Sandbox
