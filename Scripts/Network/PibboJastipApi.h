#pragma once

#include "Scripts/Network/ApiResult.h"
#include "Scripts/Network/Dtos/JastipDtos.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZuviQuest::Network
{
/// The personal-shopper service of the game server: a helper buys goods for a buyer at a partner store or any mall, or
/// carries a parcel. Each operation sends one request through `ApiClient` when started and ends with its result, never
/// an exception; the client keeps no state, so calls may overlap and nothing is retried.
///
///     Start(PibboJastipApi::Accept(orderId), [this](const ApiResult<JastipOrderResponse>& result) { ... });
///
/// Without a signed-in user nothing is sent and the answer is "NOT_SIGNED_IN" (401), except for `GetConfig`, which
/// needs only a transport. Ids in paths are escaped as one segment; free texts are clipped (`Clip`); bodies keep
/// their keys in order and write absent values as null. Money is in KUSD units (1,000,000 a KUSD).
class PibboJastipApi
{
public:
    /// The most characters (UTF-16 units) of a free text that are sent.
    static constexpr int MaxClipLength = 240;
    static constexpr auto NotSignedInDetail = "Masuk dulu untuk menggunakan PibboJastip.";

    /// What an evidence download brought: the photo's bytes, or the text of what went wrong.
    struct EvidenceBytes
    {
        bool Ok = false;
        std::string Bytes;
        std::string Error;
    };

    /// Needs no signed-in user; "NO_API" (status 0) without a transport.
    static Routine<ApiResult<JastipConfigResponse>> GetConfig();
    static Routine<ApiResult<JastipCatalogResponse>> GetCatalog();
    /// Places an order under a new idempotency key, "jastip-" and 12 hex digits, every call. An empty partner id is
    /// an order at any mall or a parcel.
    static Routine<ApiResult<JastipOrderResponse>> CreateOrder(
        std::string partnerId, std::string storeName, std::string dropLabel, std::string itemsSummary,
        std::string vehicle, int distanceM, std::int64_t itemCeilingKusdUnits, std::int64_t deliveryFeeKusdUnits,
        double storeLat, double storeLon, double dropLat, double dropLon, std::int64_t tipKusdUnits,
        std::string paymentAsset, std::optional<std::vector<JastipCartLineInput>> items = std::nullopt,
        std::optional<std::string> dropNote = std::nullopt);
    /// The user's order on either side.
    static Routine<ApiResult<JastipActiveResponse>> Active();
    /// The jobs a helper may take.
    static Routine<ApiResult<JastipOpenOffersResponse>> OpenOffers();
    static Routine<ApiResult<JastipOrderResponse>> Accept(std::string orderId);
    /// Stores a photo, given as Base64; "receipt" for an empty kind.
    static Routine<ApiResult<JastipEvidenceResponse>> UploadEvidence(
        std::string orderId, std::string kind, std::string imageBase64, std::optional<double> gpsLat,
        std::optional<double> gpsLon, std::optional<double> gpsAccuracyM, std::optional<std::string> note);
    /// The stored photo's bytes, with the bearer token and nothing else; no token refresh and no repeat.
    static Routine<EvidenceBytes> DownloadEvidenceBytes(std::string orderId, std::string evidenceId);
    static Routine<ApiResult<JastipOrderResponse>> SubmitReceipt(std::string orderId, std::int64_t actualItemKusdUnits,
                                                                 std::optional<std::string> note,
                                                                 std::optional<std::string> evidenceHash,
                                                                 std::string evidenceId = {});
    static Routine<ApiResult<JastipOrderResponse>> Deliver(std::string orderId, std::optional<std::string> evidenceHash,
                                                           std::string evidenceId = {},
                                                           std::optional<double> gpsLat = std::nullopt,
                                                           std::optional<double> gpsLon = std::nullopt);
    /// The buyer's PIN, sent unchanged.
    static Routine<ApiResult<JastipOrderResponse>> Confirm(std::string orderId, std::string pin);
    static Routine<ApiResult<JastipOrderResponse>> ProposeChange(std::string orderId, std::optional<std::string> reason,
                                                                 std::optional<std::string> proposedSummary,
                                                                 std::optional<std::int64_t> proposedActualKusdUnits,
                                                                 std::string evidenceId);
    static Routine<ApiResult<JastipOrderResponse>> ApproveChange(std::string orderId, bool approved,
                                                                 std::optional<std::string> note);
    static Routine<ApiResult<JastipMessagesResponse>> GetMessages(std::string orderId);
    static Routine<ApiResult<JastipSendMessageResponse>> SendMessage(std::string orderId,
                                                                     std::optional<std::string> body,
                                                                     std::string evidenceId);
    /// Records this side's consent only.
    static Routine<ApiResult<JastipOrderResponse>> MutualCancel(std::string orderId, std::optional<std::string> reason);
    static Routine<ApiResult<JastipOrderResponse>> Cancel(std::string orderId, std::optional<std::string> reason);
    /// "other" for an empty category.
    static Routine<ApiResult<JastipOrderResponse>> Dispute(std::string orderId, std::optional<std::string> reason,
                                                           std::optional<std::string> evidenceHash,
                                                           std::string category = {}, std::string evidenceId = {});
    /// Asks the server to check the transaction of an escrow step ("lock", "bond", "release" ...).
    static Routine<ApiResult<JastipOrderResponse>> VerifyEscrow(std::string orderId, std::string action,
                                                                std::string txHash, std::string evidenceHash);

    // Small helpers

    /// One path segment: everything but the unreserved characters percent-escaped ("/" is "%2F").
    static std::string Esc(std::string_view id);
    /// None for a blank text; the trimmed text when it has at most 240 characters; else its first 240, untrimmed.
    static std::optional<std::string> Clip(std::optional<std::string_view> text);
    /// "jastip-" and the first 12 of a new GUID's 32 lower-case hex digits.
    static std::string NewIdempotencyKey();
};
} // namespace ZuviQuest::Network
