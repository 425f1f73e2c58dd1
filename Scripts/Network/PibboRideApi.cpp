/*
 * Turns each ride operation into one HTTP request: the public functions build a path and a JSON
 * body, and the local `Send` hands them to `ApiClient` with the demand for a session and the
 * refusal to answer with when there is none. `GetConfig` goes to `ApiClient` directly, as it needs
 * no session. `Clip` and `Esc` prepare user text and ids on the way out. On the way back
 * `ExtractErrorCode`, `EscrowGateAction` and `ErrorMessage` build on one another to turn a failed
 * outcome into a code, a wallet step and a text for the user.
 */
#include "Scripts/Network/PibboRideApi.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Network/ApiClient.h"

#include <array>
#include <utility>

namespace ZuviQuest::Network
{
namespace
{
constexpr auto NotSignedInDetail = "Masuk dulu untuk memesan PibboRide.";

// No body is not the same as an empty one: the GET calls pass `std::nullopt` and get a default
// `ApiBody`, while POSTs without fields pass `Json::Object()` and send {}.
ApiBody BodyOf(const std::optional<Json>& body)
{
    return body ? ApiBody(*body) : ApiBody();
}

/// Every operation but the configuration goes this way: only a signed-in user's requests leave the device.
template <class T>
Routine<ApiResult<T>> Send(std::string method, std::string path, const std::optional<Json>& body,
                           std::string idempotencyKey = {})
{
    return ApiClient::Request<T>({.NeedsSession = true, .Refusal = ApiOutcome::NotSignedIn(NotSignedInDetail)},
                                 std::move(method), std::move(path), BodyOf(body), std::move(idempotencyKey));
}

// The id "a/b" with the action "cancel" gives "/rides/a%2Fb/cancel"; without an action the path is
// that of the order itself. Only the id is escaped, so an action must be a plain path word.
std::string RidePath(std::string_view orderId, std::string_view action = {})
{
    std::string path = "/rides/" + PibboRideApi::Esc(orderId);
    if (!action.empty())
        path += "/" + std::string(action);
    return path;
}

Json Point(double lat, double lon)
{
    return Json{{"lat", lat}, {"lon", lon}};
}

// The quote "q7" gives "ride-q7". Both `Create` overloads use this key, so booking one quote again
// with another payment asset still repeats the same key.
std::string BookingKey(std::string_view quoteId)
{
    return "ride-" + std::string(quoteId);
}
} // namespace

Routine<ApiResult<RideQuoteResponse>> PibboRideApi::Quote(double pickupLat, double pickupLon, double destLat,
                                                          double destLon, bool car, std::string pickupLabel,
                                                          std::string destLabel)
{
    // A blank label enters the body as an empty optional, not as an empty string.
    Json body{{"pickup", Point(pickupLat, pickupLon)},
              {"dest", Point(destLat, destLon)},
              {"vehicle", VehicleCode(car)},
              {"pickupLabel", Clip(pickupLabel)},
              {"destLabel", Clip(destLabel)}};
    return Send<RideQuoteResponse>("POST", "/rides/quote", std::move(body));
}

Routine<ApiResult<RideOrderResponse>> PibboRideApi::Create(std::string quoteId)
{
    // The key has to be built in a statement of its own, before `quoteId` is moved into the body.
    // Read after the move, the id could be empty, and different quotes would then share one key.
    std::string key = BookingKey(quoteId);
    return Send<RideOrderResponse>("POST", "/rides", Json{{"quoteId", std::move(quoteId)}}, std::move(key));
}

Routine<ApiResult<RideOrderResponse>> PibboRideApi::Create(std::string quoteId, std::string paymentAsset)
{
    // Leaves "paymentAsset" out of the body altogether instead of sending it empty.
    if (paymentAsset.empty())
        return Create(std::move(quoteId));
    std::string key = BookingKey(quoteId);
    Json body{{"quoteId", std::move(quoteId)}, {"paymentAsset", std::move(paymentAsset)}};
    return Send<RideOrderResponse>("POST", "/rides", std::move(body), std::move(key));
}

Routine<ApiResult<RideActiveResponse>> PibboRideApi::Active()
{
    return Send<RideActiveResponse>("GET", "/rides/active", std::nullopt);
}

Routine<ApiResult<RideOneResponse>> PibboRideApi::Get(std::string orderId)
{
    return Send<RideOneResponse>("GET", RidePath(orderId), std::nullopt);
}

Routine<ApiResult<RidePlayResponse>> PibboRideApi::Play(std::string orderId)
{
    // Escaping keeps the id inside its parameter: "a&b" becomes "orderId=a%26b" and cannot start a
    // second one.
    const std::string path = orderId.empty() ? "/rides/play" : "/rides/play?orderId=" + Esc(orderId);
    return Send<RidePlayResponse>("GET", path, std::nullopt);
}

Routine<ApiResult<RideCancelPreviewResponse>> PibboRideApi::CancelPreview(std::string orderId, bool noShow, bool sos)
{
    return Send<RideCancelPreviewResponse>("POST", RidePath(orderId, "cancel-preview"),
                                           Json{{"noShow", noShow}, {"sos", sos}});
}

Routine<ApiResult<RideCancelResponse>> PibboRideApi::Cancel(std::string orderId, bool noShow, bool sos,
                                                            std::string reason)
{
    // The flags have the same names as in `CancelPreview`; only the reason is new here. It goes
    // through `Clip`, so a blank one is sent as none and a long one is cut.
    return Send<RideCancelResponse>("POST", RidePath(orderId, "cancel"),
                                    Json{{"noShow", noShow}, {"sos", sos}, {"reason", Clip(reason)}});
}

Routine<ApiResult<RideOrderResponse>> PibboRideApi::Arrived(std::string orderId)
{
    return Send<RideOrderResponse>("POST", RidePath(orderId, "arrived"), Json::Object());
}

Routine<ApiResult<RideOrderResponse>> PibboRideApi::Start(std::string orderId, std::string pin)
{
    // The PIN goes out exactly as given, neither trimmed nor shortened.
    return Send<RideOrderResponse>("POST", RidePath(orderId, "start"), Json{{"pin", std::move(pin)}});
}

Routine<ApiResult<RideOrderResponse>> PibboRideApi::Complete(std::string orderId)
{
    return Send<RideOrderResponse>("POST", RidePath(orderId, "complete"), Json::Object());
}

Routine<ApiResult<RideOrderResponse>> PibboRideApi::VerifyEscrow(std::string orderId, std::string action,
                                                                 std::string txHash, std::string evidenceHash)
{
    // Here a blank `evidenceHash` becomes "", so the field is a string in every request, unlike
    // the labels of `Quote`. `Clip` would shorten a value of more than 120 characters; "0x" with
    // 64 hex digits has 66 and passes whole. `txHash` is not changed at all.
    Json body{{"action", std::move(action)},
              {"txHash", std::move(txHash)},
              {"evidenceHash", Clip(evidenceHash).value_or("")}};
    return Send<RideOrderResponse>("POST", RidePath(orderId, "escrow-verify"), std::move(body));
}

Routine<ApiResult<RidePresenceResponse>> PibboRideApi::Presence(bool online, bool car, double lat, double lon)
{
    // The position is part of the body whether `online` is true or false, so a caller needs
    // coordinates for going offline too.
    Json body{{"online", online}, {"vehicle", VehicleCode(car)}, {"lat", lat}, {"lon", lon}};
    return Send<RidePresenceResponse>("POST", "/driver/presence", std::move(body));
}

Routine<ApiResult<RideOrderResponse>> PibboRideApi::AcceptOffer(std::string offerId)
{
    return Send<RideOrderResponse>("POST", "/driver/offers/" + Esc(offerId) + "/accept", Json::Object());
}

Routine<ApiResult<Json>> PibboRideApi::DeclineOffer(std::string offerId)
{
    return Send<Json>("POST", "/driver/offers/" + Esc(offerId) + "/decline", Json::Object());
}

Routine<ApiResult<RideConfigResponse>> PibboRideApi::GetConfig()
{
    // `NeedsSession` is left at its default, and the refusal is the one for a missing transport,
    // not the signed-out one.
    return ApiClient::Request<RideConfigResponse>({.Refusal = ApiOutcome::NoTransport()}, "GET", "/rides/config");
}

// Helpers

std::string PibboRideApi::VehicleCode(bool car)
{
    return std::string(WordOf(car ? VehicleKind::Car : VehicleKind::Motor));
}

std::optional<std::string> PibboRideApi::Clip(std::string_view text)
{
    if (Text::IsBlank(text))
        return std::nullopt;
    std::string trimmed = Text::Trim(text);
    // The length is measured after trimming, but the cut is taken from the untrimmed text. With 5
    // leading spaces and 125 letters, the trimmed length of 125 is too long, and the result is the
    // 5 spaces and the first 115 letters.
    if (Text::Length(trimmed) <= MaxClipLength)
        return trimmed;
    // A cut keeps what the user wrote, spaces included.
    return Text::Left(text, MaxClipLength);
}

std::string PibboRideApi::Esc(std::string_view id)
{
    return Url::Escape(id);
}

std::int64_t PibboRideApi::UnixOrZero(const std::optional<DateTime>& time)
{
    // The epoch itself also gives 0, so a caller cannot tell it from a missing time.
    return time ? time->UnixSeconds() : 0;
}

std::string PibboRideApi::Km(double meters)
{
    // 12340 m gives "12.3" and 40 m gives "0.0".
    return Format("{0:F1}", meters / 1000);
}

// The outcome's own code wins over the problem document. Normalising lets callers compare exactly:
// " escrow_not_funded " comes out as "ESCROW_NOT_FUNDED".
std::string PibboRideApi::ExtractErrorCode(const ApiOutcome* result)
{
    if (!result)
        return {};
    if (!result->ErrorCode.empty())
        return Text::ToUpper(Text::Trim(result->ErrorCode));
    if (result->Problem)
    {
        const std::string code = ProblemJsonExtensions::CodeOrTitle(result->Problem);
        if (!code.empty())
            return Text::ToUpper(Text::Trim(code));
    }
    return {};
}

EscrowAction PibboRideApi::EscrowGateAction(const ApiOutcome& result)
{
    // The entries must stay in upper case, because they are compared exactly with a code that
    // `ExtractErrorCode` has upper-cased.
    static constexpr std::array<std::pair<std::string_view, EscrowAction>, 3> Gates{{
        {"ESCROW_NOT_FUNDED", EscrowAction::CreateAndFundOrder},
        {"ESCROW_NOT_BONDED", EscrowAction::AcceptAndBond},
        {"ESCROW_NOT_RELEASED", EscrowAction::ConfirmRelease},
    }};
    const std::string code = ExtractErrorCode(result);
    for (const auto& [gateCode, action] : Gates)
        if (code == gateCode)
            return action;
    // An outcome without a code also ends here, as "" matches no gate.
    return EscrowAction::Other;
}

std::string PibboRideApi::ErrorMessage(const ApiOutcome* result)
{
    if (!result)
        return "Tidak ada respons dari server.";
    // The escrow gates are tested before the server's detail, so the user reads which wallet step
    // to take even when the server sent a text of its own.
    const EscrowAction gate = EscrowGateAction(*result);
    if (gate == EscrowAction::CreateAndFundOrder)
        return T("Lock escrow funds in Korvane Wallet first.", "Kunci dana escrow di Korvane Wallet terlebih dahulu.");
    if (gate == EscrowAction::AcceptAndBond)
        return T("Stake courier KVN bond in Korvane Wallet first (Stake Bond).",
                 "Kunci bond KVN kurir di Korvane Wallet terlebih dahulu (Kunci Bond).");
    if (gate == EscrowAction::ConfirmRelease)
        return T("Release escrow funds in Korvane Wallet first (Release Fund).",
                 "Cairkan dana escrow di Korvane Wallet terlebih dahulu (Cairkan Dana).");
    if (result->Problem && !result->Problem->Detail.empty())
        return result->Problem->Detail;
    // From here on the outcome's own code is used as it stands, without trimming or upper-casing.
    // A failure with the code "QUOTE_EXPIRED" and no detail shows just that code, while one whose
    // code is only in the problem document ends at "Gagal.".
    if (result->ErrorCode == "NETWORK_ERROR")
        return "Tidak ada koneksi ke server.";
    if (!result->ErrorCode.empty())
        return result->ErrorCode;
    return "Gagal.";
}
} // namespace ZuviQuest::Network
