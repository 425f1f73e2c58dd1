#pragma once

#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/Dtos/SafetyDtos.h"

namespace ZuviQuest::Network
{
/// The safety service of the game server: trusted contacts, SOS cases, trip share links and location points. Each
/// operation sends one request through `ApiClient`, with no idempotency key, and ends with its result, never an
/// exception; it keeps no state. Signed out, nothing is sent and the answer is "NOT_SIGNED_IN" (401), at once.
///
///     Start(PibboSafetyApi::Mine(), [this](const ApiResult<SafetyMineResponse>& result) { ... });
class PibboSafetyApi
{
public:
    /// Shown for the local signed-out answer.
    static constexpr auto SignedOutDetail = "Masuk dulu untuk memakai fitur keamanan.";

    static Routine<ApiResult<SafetyContactsResponse>> Contacts();
    /// Replaces the stored contacts with the names and phones of `contacts`, in order.
    static Routine<ApiResult<SafetyContactsResponse>> SetContacts(std::vector<SafetyContactDto> contacts, bool consent);
    /// Raises an SOS, or answers with the one already open. The position goes along only when both halves are given.
    static Routine<ApiResult<SafetyCaseResponse>> Sos(std::optional<double> latitude, std::optional<double> longitude);
    /// Asks for a trip share link; the position goes along as for `Sos`.
    static Routine<ApiResult<SafetyCaseResponse>> Share(std::optional<double> latitude,
                                                        std::optional<double> longitude);
    static Routine<ApiResult<SafetyLocationResponse>> Location(std::string caseId, double latitude, double longitude);
    static Routine<ApiResult<SafetyCaseResponse>> Resolve(std::string caseId);
    static Routine<ApiResult<SafetyMineResponse>> Mine();

    /// One path segment whatever the id holds: everything but ASCII letters, digits and "-._~" is percent-escaped
    /// (upper-case hex of each UTF-8 byte), and "." or ".." are escaped too.
    static std::string Esc(std::string_view id);
    /// The public share link of a case: the REST base (none without a transport) + "/safety/link/" + the escaped
    /// token + "/view". Sends nothing.
    static std::string LinkUrl(std::string_view token);

private:
    /// The one road of every request.
    template <class T>
    static Routine<ApiResult<T>> Send(std::string method, std::string path, ApiBody body);
    /// {"lat": .., "lon": ..} when both are given, else {}.
    static ApiBody PositionBody(std::optional<double> latitude, std::optional<double> longitude);
};
} // namespace ZuviQuest::Network
