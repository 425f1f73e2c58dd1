/*
 * Turns each safety operation into one `ApiClient` request through `Send`, which demands a session
 * and supplies the signed-out answer. `PositionBody` decides whether a position goes along, and
 * `Esc` keeps case ids and link tokens within one path segment. `LinkUrl` only puts an address
 * together and sends nothing.
 */
#include "Scripts/Network/PibboSafetyApi.h"

#include "Engine/Core/Url.h"

namespace ZuviQuest::Network
{
namespace
{
// Ends in a slash, so an escaped id and then an action such as "/resolve" can be appended
// directly.
const std::string CasesPath = "/safety/cases/";

// Takes only the name and phone of each contact; other fields of the DTO stay on the device. An
// empty vector gives an empty "contacts" array, not a missing field.
Json ContactsBody(const std::vector<SafetyContactDto>& contacts, bool consent)
{
    Json list = Json::Array();
    for (const SafetyContactDto& contact : contacts)
        list.Add(Json{{"name", contact.Name}, {"phone", contact.Phone}});
    return Json{{"contacts", std::move(list)}, {"consent", consent}};
}
} // namespace

template <class T>
Routine<ApiResult<T>> PibboSafetyApi::Send(std::string method, std::string path, ApiBody body)
{
    return ApiClient::Request<T>({.NeedsSession = true, .Refusal = ApiOutcome::NotSignedIn(SignedOutDetail)},
                                 std::move(method), std::move(path), std::move(body));
}

ApiBody PibboSafetyApi::PositionBody(std::optional<double> latitude, std::optional<double> longitude)
{
    // Tests whether the values are present, not whether they are zero, so a latitude of 0 on the
    // equator is still sent. A single half is dropped, as it gives no place.
    if (latitude && longitude)
        return Json{{"lat", *latitude}, {"lon", *longitude}};
    return Json::Object();
}

Routine<ApiResult<SafetyContactsResponse>> PibboSafetyApi::Contacts()
{
    return Send<SafetyContactsResponse>("GET", "/safety/contacts", {});
}

Routine<ApiResult<SafetyContactsResponse>> PibboSafetyApi::SetContacts(std::vector<SafetyContactDto> contacts,
                                                                       bool consent)
{
    return Send<SafetyContactsResponse>("PUT", "/safety/contacts", ContactsBody(contacts, consent));
}

Routine<ApiResult<SafetyCaseResponse>> PibboSafetyApi::Sos(std::optional<double> latitude,
                                                           std::optional<double> longitude)
{
    return Send<SafetyCaseResponse>("POST", "/safety/sos", PositionBody(latitude, longitude));
}

Routine<ApiResult<SafetyCaseResponse>> PibboSafetyApi::Share(std::optional<double> latitude,
                                                             std::optional<double> longitude)
{
    return Send<SafetyCaseResponse>("POST", "/safety/share", PositionBody(latitude, longitude));
}

Routine<ApiResult<SafetyLocationResponse>> PibboSafetyApi::Location(std::string caseId, double latitude,
                                                                    double longitude)
{
    // Both coordinates are plain doubles here, so the optionals are both set and the body has a
    // position in every case.
    return Send<SafetyLocationResponse>("POST", CasesPath + Esc(caseId) + "/location",
                                        PositionBody(latitude, longitude));
}

Routine<ApiResult<SafetyCaseResponse>> PibboSafetyApi::Resolve(std::string caseId)
{
    return Send<SafetyCaseResponse>("POST", CasesPath + Esc(caseId) + "/resolve", Json::Object());
}

Routine<ApiResult<SafetyMineResponse>> PibboSafetyApi::Mine()
{
    return Send<SafetyMineResponse>("GET", "/safety/cases/mine", {});
}

std::string PibboSafetyApi::Esc(std::string_view id)
{
    // Unlike a plain escape, "." and ".." are escaped too: a dot segment would be resolved away and leave the case's
    // path for another one.
    return Url::EscapeSegment(id);
}

std::string PibboSafetyApi::LinkUrl(std::string_view token)
{
    // Without an `ApiClient` the result is a path with no host: the token "a/b" gives
    // "/safety/link/a%2Fb/view".
    const ApiClient* api = ApiClient::Instance();
    return (api ? api->ApiBaseUrl : std::string()) + "/safety/link/" + Esc(token) + "/view";
}
} // namespace ZuviQuest::Network
