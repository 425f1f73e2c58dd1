#include "Scripts/Network/PibboJastipApi.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/Http.h"
#include "Scripts/Network/ApiClient.h"

namespace ZuviQuest::Network
{
namespace
{
constexpr float DownloadTimeoutSeconds = 30;
constexpr int IdempotencyHexDigits = 12;
constexpr auto DefaultProposalReason = "Item out of stock or price changed";

/// The one road of every call that needs a session.
template <class T>
Routine<ApiResult<T>> Send(std::string method, std::string path, const std::optional<Json>& body = std::nullopt,
                           std::string idempotencyKey = {})
{
    return ApiClient::Request<T>(
        {.NeedsSession = true, .Refusal = ApiOutcome::NotSignedIn(PibboJastipApi::NotSignedInDetail)},
        std::move(method), std::move(path), body ? ApiBody(*body) : ApiBody(), std::move(idempotencyKey));
}

std::string OrderPath(std::string_view orderId, std::string_view action)
{
    std::string path = "/jastip/orders/" + PibboJastipApi::Esc(orderId);
    if (!action.empty())
        path += "/" + std::string(action);
    return path;
}

/// A clipped text, or the empty text where the server takes no null.
Json ClipOrEmpty(const std::optional<std::string>& text)
{
    return PibboJastipApi::Clip(text).value_or("");
}

/// Clipped, null when blank.
Json ClipOrNull(const std::optional<std::string>& text)
{
    return Json(PibboJastipApi::Clip(text));
}

Json NullIfEmpty(const std::string& text)
{
    return text.empty() ? Json() : Json(text);
}

Json CartLines(const std::optional<std::vector<JastipCartLineInput>>& items)
{
    if (!items || items->empty())
        return {};
    Json lines = Json::Array();
    for (const JastipCartLineInput& line : *items)
        lines.Add(Json{{"itemId", line.ItemId}, {"qty", line.Qty}, {"note", line.Note}});
    return lines;
}
} // namespace

std::string PibboJastipApi::Esc(std::string_view id)
{
    return Url::EscapeSegment(id);
}

std::optional<std::string> PibboJastipApi::Clip(std::optional<std::string_view> text)
{
    if (!text || Text::IsBlank(*text))
        return std::nullopt;
    if (Text::Length(*text) <= MaxClipLength)
        return Text::Trim(*text);
    return Text::Left(*text, MaxClipLength);
}

std::string PibboJastipApi::NewIdempotencyKey()
{
    return "jastip-" + Text::ToLower(NewCompactUuid()).substr(0, IdempotencyHexDigits);
}

Routine<ApiResult<JastipConfigResponse>> PibboJastipApi::GetConfig()
{
    return ApiClient::Request<JastipConfigResponse>({.Refusal = ApiOutcome::NoTransport()}, "GET", "/jastip/config");
}

Routine<ApiResult<JastipCatalogResponse>> PibboJastipApi::GetCatalog()
{
    return Send<JastipCatalogResponse>("GET", "/jastip/catalog");
}

Routine<ApiResult<JastipOrderResponse>> PibboJastipApi::CreateOrder(
    std::string partnerId, std::string storeName, std::string dropLabel, std::string itemsSummary, std::string vehicle,
    int distanceM, std::int64_t itemCeilingKusdUnits, std::int64_t deliveryFeeKusdUnits, double storeLat,
    double storeLon, double dropLat, double dropLon, std::int64_t tipKusdUnits, std::string paymentAsset,
    std::optional<std::vector<JastipCartLineInput>> items, std::optional<std::string> dropNote)
{
    Json body{
        {"partnerId", NullIfEmpty(partnerId)},
        {"storeName", ClipOrNull(storeName)},
        {"storeLat", storeLat},
        {"storeLon", storeLon},
        {"dropLabel", ClipOrNull(dropLabel)},
        {"dropLat", dropLat},
        {"dropLon", dropLon},
        {"itemsSummary", ClipOrNull(itemsSummary)},
        {"items", CartLines(items)},
        {"dropNote", ClipOrNull(dropNote)},
        {"vehicle", vehicle.empty() ? "motor" : vehicle},
        {"distanceM", distanceM},
        {"itemCeilingKusdUnits", itemCeilingKusdUnits},
        {"deliveryFeeKusdUnits", deliveryFeeKusdUnits},
        {"tipKusdUnits", tipKusdUnits},
        {"paymentAsset", paymentAsset.empty() ? "KVN" : paymentAsset},
    };
    return Send<JastipOrderResponse>("POST", "/jastip/orders", std::move(body), NewIdempotencyKey());
}

Routine<ApiResult<JastipActiveResponse>> PibboJastipApi::Active()
{
    return Send<JastipActiveResponse>("GET", "/jastip/active");
}

Routine<ApiResult<JastipOpenOffersResponse>> PibboJastipApi::OpenOffers()
{
    return Send<JastipOpenOffersResponse>("GET", "/jastip/open-offers");
}

Routine<ApiResult<JastipOrderResponse>> PibboJastipApi::Accept(std::string orderId)
{
    return Send<JastipOrderResponse>("POST", OrderPath(orderId, "accept"), Json::Object());
}

Routine<ApiResult<JastipEvidenceResponse>> PibboJastipApi::UploadEvidence(
    std::string orderId, std::string kind, std::string imageBase64, std::optional<double> gpsLat,
    std::optional<double> gpsLon, std::optional<double> gpsAccuracyM, std::optional<std::string> note)
{
    Json body{
        {"kind", kind.empty() ? "receipt" : kind},
        {"imageBase64", imageBase64},
        {"gpsLat", Json(gpsLat)},
        {"gpsLon", Json(gpsLon)},
        {"gpsAccuracyM", Json(gpsAccuracyM)},
        {"note", ClipOrEmpty(note)},
    };
    return Send<JastipEvidenceResponse>("POST", OrderPath(orderId, "evidence"), std::move(body));
}

Routine<PibboJastipApi::EvidenceBytes> PibboJastipApi::DownloadEvidenceBytes(std::string orderId,
                                                                             std::string evidenceId)
{
    const ApiClient* api = ApiClient::Instance();
    if (!api || !api->IsAuthenticated())
        co_return EvidenceBytes{.Error = "Masuk dulu untuk memuat bukti foto."};
    if (orderId.empty() || evidenceId.empty())
        co_return EvidenceBytes{.Error = "Evidence ID tidak valid."};

    HttpRequest request{.Url = api->ApiBaseUrl + OrderPath(orderId, "evidence/" + Esc(evidenceId)),
                        .TimeoutSeconds = DownloadTimeoutSeconds};
    if (!api->AccessToken().empty())
        request.Headers.push_back({"Authorization", "Bearer " + api->AccessToken()});
    HttpResponse response = co_await Http::Send(std::move(request));
    if (response.Outcome == HttpOutcome::ConnectionError || response.Outcome == HttpOutcome::DataError)
        co_return EvidenceBytes{.Error = response.Error.empty() ? "Request failed" : response.Error};
    if (response.Status < 200 || response.Status > 299)
        co_return EvidenceBytes{.Error = "HTTP " + std::to_string(response.Status)};
    if (response.Body.empty())
        co_return EvidenceBytes{.Error = "Empty evidence payload."};
    co_return EvidenceBytes{.Ok = true, .Bytes = std::move(response.Body)};
}

Routine<ApiResult<JastipOrderResponse>> PibboJastipApi::SubmitReceipt(std::string orderId,
                                                                      std::int64_t actualItemKusdUnits,
                                                                      std::optional<std::string> note,
                                                                      std::optional<std::string> evidenceHash,
                                                                      std::string evidenceId)
{
    Json body{
        {"actualItemKusdUnits", actualItemKusdUnits},
        {"receiptNote", ClipOrEmpty(note)},
        {"evidenceHash", ClipOrEmpty(evidenceHash)},
        {"evidenceId", NullIfEmpty(evidenceId)},
    };
    return Send<JastipOrderResponse>("POST", OrderPath(orderId, "receipt"), std::move(body));
}

Routine<ApiResult<JastipOrderResponse>> PibboJastipApi::Deliver(std::string orderId,
                                                                std::optional<std::string> evidenceHash,
                                                                std::string evidenceId, std::optional<double> gpsLat,
                                                                std::optional<double> gpsLon)
{
    Json body{
        {"evidenceHash", ClipOrEmpty(evidenceHash)},
        {"evidenceId", NullIfEmpty(evidenceId)},
        {"gpsLat", Json(gpsLat)},
        {"gpsLon", Json(gpsLon)},
    };
    return Send<JastipOrderResponse>("POST", OrderPath(orderId, "deliver"), std::move(body));
}

Routine<ApiResult<JastipOrderResponse>> PibboJastipApi::Confirm(std::string orderId, std::string pin)
{
    return Send<JastipOrderResponse>("POST", OrderPath(orderId, "confirm"), Json{{"pin", pin}});
}

Routine<ApiResult<JastipOrderResponse>> PibboJastipApi::ProposeChange(
    std::string orderId, std::optional<std::string> reason, std::optional<std::string> proposedSummary,
    std::optional<std::int64_t> proposedActualKusdUnits, std::string evidenceId)
{
    Json body{
        {"reason", Clip(reason).value_or(DefaultProposalReason)},
        {"proposedSummary", ClipOrNull(proposedSummary)},
        {"proposedActualKusdUnits", Json(proposedActualKusdUnits)},
        {"evidenceId", NullIfEmpty(evidenceId)},
    };
    return Send<JastipOrderResponse>("POST", OrderPath(orderId, "propose-change"), std::move(body));
}

Routine<ApiResult<JastipOrderResponse>> PibboJastipApi::ApproveChange(std::string orderId, bool approved,
                                                                      std::optional<std::string> note)
{
    return Send<JastipOrderResponse>("POST", OrderPath(orderId, "approve-change"),
                                     Json{{"approved", approved}, {"note", ClipOrEmpty(note)}});
}

Routine<ApiResult<JastipMessagesResponse>> PibboJastipApi::GetMessages(std::string orderId)
{
    return Send<JastipMessagesResponse>("GET", OrderPath(orderId, "messages"));
}

Routine<ApiResult<JastipSendMessageResponse>> PibboJastipApi::SendMessage(std::string orderId,
                                                                          std::optional<std::string> body,
                                                                          std::string evidenceId)
{
    return Send<JastipSendMessageResponse>("POST", OrderPath(orderId, "messages"),
                                           Json{{"body", ClipOrEmpty(body)}, {"evidenceId", NullIfEmpty(evidenceId)}});
}

Routine<ApiResult<JastipOrderResponse>> PibboJastipApi::MutualCancel(std::string orderId,
                                                                     std::optional<std::string> reason)
{
    return Send<JastipOrderResponse>("POST", OrderPath(orderId, "mutual-cancel"),
                                     Json{{"reason", ClipOrEmpty(reason)}});
}

Routine<ApiResult<JastipOrderResponse>> PibboJastipApi::Cancel(std::string orderId, std::optional<std::string> reason)
{
    return Send<JastipOrderResponse>("POST", OrderPath(orderId, "cancel"), Json{{"reason", ClipOrEmpty(reason)}});
}

Routine<ApiResult<JastipOrderResponse>> PibboJastipApi::Dispute(std::string orderId, std::optional<std::string> reason,
                                                                std::optional<std::string> evidenceHash,
                                                                std::string category, std::string evidenceId)
{
    Json body{
        {"reason", ClipOrEmpty(reason)},
        {"evidenceHash", ClipOrEmpty(evidenceHash)},
        {"category", category.empty() ? "other" : category},
        {"evidenceId", NullIfEmpty(evidenceId)},
    };
    return Send<JastipOrderResponse>("POST", OrderPath(orderId, "dispute"), std::move(body));
}

Routine<ApiResult<JastipOrderResponse>> PibboJastipApi::VerifyEscrow(std::string orderId, std::string action,
                                                                     std::string txHash, std::string evidenceHash)
{
    Json body{
        {"action", action},
        {"txHash", txHash},
        {"evidenceHash", ClipOrEmpty(evidenceHash)},
    };
    return Send<JastipOrderResponse>("POST", OrderPath(orderId, "escrow-verify"), std::move(body));
}
} // namespace ZuviQuest::Network
