/*
 * Turns each point endpoint into a method, a path and an optional body for one shared sender,
 * which passes them on to ApiClient. Check-in and claim add the caller's idempotency key; the
 * other calls send an empty one.
 */
#include "Scripts/Network/Points/ZuviPointsClient.h"

#include "Engine/Core/Url.h"
#include "Scripts/Network/ApiClient.h"

namespace ZuviQuest::Network
{
namespace
{
/// The server judges the session; only a missing transport is answered here.
template <class T>
Routine<ApiResult<T>> Send(std::string method, std::string path, ApiBody body = {}, std::string key = {})
{
    return ApiClient::Request<T>({}, std::move(method), std::move(path), std::move(body), std::move(key));
}
} // namespace

std::string ZuviPointsClient::PointPath(std::string_view zuvipointPublicId)
{
    // Escaping keeps an id within one path segment, so that a slash in it cannot lead to another
    // endpoint.
    return "/zuvipoints/" + Url::Escape(zuvipointPublicId);
}

std::string ZuviPointsClient::HistoryPath(std::string_view cursor, int limit)
{
    // A limit out of range is pulled in rather than refused: 0 asks for 1 entry and 500 for 100.
    std::string path =
        "/me/checkin-history?limit=" + std::to_string(std::clamp(limit, MinHistoryLimit, MaxHistoryLimit));
    // For the first page the parameter is left out, not sent empty.
    if (!cursor.empty())
        path += "&cursor=" + Url::Escape(cursor);
    return path;
}

Routine<ApiResult<NearbyPOIsResponse>> ZuviPointsClient::Nearby(NearbyPOIsRequest body)
{
    return Send<NearbyPOIsResponse>("POST", "/map/nearby-pois", body);
}

Routine<ApiResult<NearbyPOIsResponse>> ZuviPointsClient::BBox(BBoxRequest body)
{
    return Send<NearbyPOIsResponse>("POST", "/map/bbox-pois", body);
}

Routine<ApiResult<ZuviPointDetail>> ZuviPointsClient::Detail(std::string zuvipointPublicId)
{
    return Send<ZuviPointDetail>("GET", PointPath(zuvipointPublicId));
}

Routine<ApiResult<CheckinResponse>> ZuviPointsClient::Checkin(std::string zuvipointPublicId, CheckinRequest body,
                                                              std::string idempotencyKey)
{
    // A retry has to pass the same key again, since a new key makes it a new check-in to the
    // server.
    return Send<CheckinResponse>("POST", PointPath(zuvipointPublicId) + "/checkin", body, std::move(idempotencyKey));
}

Routine<ApiResult<ClaimResponse>> ZuviPointsClient::Claim(std::string zuvipointPublicId, std::string idempotencyKey)
{
    return Send<ClaimResponse>("POST", PointPath(zuvipointPublicId) + "/claim", {}, std::move(idempotencyKey));
}

Routine<ApiResult<CursorPage>> ZuviPointsClient::History(std::string cursor, int limit)
{
    return Send<CursorPage>("GET", HistoryPath(cursor, limit));
}
} // namespace ZuviQuest::Network
