#pragma once

#include "Scripts/Network/ApiResult.h"
#include "Scripts/Network/Dtos/RideDtos.h"

#include <optional>
#include <string>
#include <string_view>

namespace ZuviQuest::Network
{
/// The ride service of the game server. Each operation sends one request through `ApiClient` and ends with its
/// result, never an exception; it keeps no state, so calls may overlap. Ids in paths are escaped, and only booking
/// sends an idempotency key. Without a signed-in user nothing is sent and the answer is "NOT_SIGNED_IN" (401), except
/// for `GetConfig`, which needs only a transport.
///
///     Start(PibboRideApi::Get(id), [this](const ApiResult<RideOneResponse>& result) { ... });
///
/// It also holds the two helpers that turn any failed call of the ride, personal-shopper and safety clients into a
/// user text and a normalised code.
class PibboRideApi
{
public:
    /// The most characters of a label or reason that are sent.
    static constexpr int MaxClipLength = 120;

    static Routine<ApiResult<RideQuoteResponse>> Quote(double pickupLat, double pickupLon, double destLat,
                                                       double destLon, bool car, std::string pickupLabel,
                                                       std::string destLabel);
    /// Books the quote under the key "ride-" and its id, so that repeating it books once.
    static Routine<ApiResult<RideOrderResponse>> Create(std::string quoteId);
    /// The same, settling in `paymentAsset` when it is not empty.
    static Routine<ApiResult<RideOrderResponse>> Create(std::string quoteId, std::string paymentAsset);
    /// The user's ride that has not ended, and a job offered to the user as driver.
    static Routine<ApiResult<RideActiveResponse>> Active();
    static Routine<ApiResult<RideOneResponse>> Get(std::string orderId);
    /// The ride game statistics, after the given trip when `orderId` is not empty.
    static Routine<ApiResult<RidePlayResponse>> Play(std::string orderId);
    static Routine<ApiResult<RideCancelPreviewResponse>> CancelPreview(std::string orderId, bool noShow, bool sos);
    static Routine<ApiResult<RideCancelResponse>> Cancel(std::string orderId, bool noShow, bool sos,
                                                         std::string reason);
    static Routine<ApiResult<RideOrderResponse>> Arrived(std::string orderId);
    static Routine<ApiResult<RideOrderResponse>> Start(std::string orderId, std::string pin);
    static Routine<ApiResult<RideOrderResponse>> Complete(std::string orderId);
    /// Asks the server to check the transaction of an escrow step ("lock", "bond", "release" ...).
    static Routine<ApiResult<RideOrderResponse>> VerifyEscrow(std::string orderId, std::string action,
                                                              std::string txHash, std::string evidenceHash);
    /// The driver's state and position.
    static Routine<ApiResult<RidePresenceResponse>> Presence(bool online, bool car, double lat, double lon);
    static Routine<ApiResult<RideOrderResponse>> AcceptOffer(std::string offerId);
    /// The answer's body is not read.
    static Routine<ApiResult<Json>> DeclineOffer(std::string offerId);
    /// Needs no signed-in user; "NO_API" (status 0) without a transport.
    static Routine<ApiResult<RideConfigResponse>> GetConfig();

    // Small helpers

    /// "car" or "motor".
    static std::string VehicleCode(bool car);
    /// None for a blank text; the trimmed text when it has at most 120 characters; else its first 120, untrimmed.
    static std::optional<std::string> Clip(std::string_view text);
    /// One path segment: everything but the unreserved characters percent-escaped.
    static std::string Esc(std::string_view id);
    /// Unix seconds, 0 for none.
    static std::int64_t UnixOrZero(const std::optional<DateTime>& time);
    /// Kilometres with exactly one decimal and a point: "1.0".
    static std::string Km(double meters);

    /// The failure's code, trimmed and upper-cased: its own, else that of its problem document; "" for none or a
    /// success.
    static std::string ExtractErrorCode(const ApiOutcome* result);
    static std::string ExtractErrorCode(const ApiOutcome& result) { return ExtractErrorCode(&result); }
    /// The wallet step that clears the server's escrow refusal: `CreateAndFundOrder` for "ESCROW_NOT_FUNDED",
    /// `AcceptAndBond` for "ESCROW_NOT_BONDED", `ConfirmRelease` for "ESCROW_NOT_RELEASED"; `Other` for any other
    /// result.
    static EscrowAction EscrowGateAction(const ApiOutcome& result);
    /// What to tell the user of a failure: the escrow hints, the server's detail, or a text for the code.
    static std::string ErrorMessage(const ApiOutcome* result);
    static std::string ErrorMessage(const ApiOutcome& result) { return ErrorMessage(&result); }
};
} // namespace ZuviQuest::Network
