#pragma once

#include "Scripts/Network/ApiResult.h"
#include "Scripts/Network/Dtos/ZuviPointDtos.h"

namespace ZuviQuest::Network
{
/// The game server's point endpoints. Each call sends one request through `ApiClient` and ends with its result; it
/// judges nothing, never retries and never throws. Point ids and cursors are escaped into the path.
///
///     const auto detail = co_await ZuviPointsClient::Detail(pointId);
class ZuviPointsClient
{
public:
    /// The largest and smallest page of the check-in history.
    static constexpr int MaxHistoryLimit = 100;
    static constexpr int MinHistoryLimit = 1;

    static Routine<ApiResult<NearbyPOIsResponse>> Nearby(NearbyPOIsRequest body);
    static Routine<ApiResult<NearbyPOIsResponse>> BBox(BBoxRequest body);
    static Routine<ApiResult<ZuviPointDetail>> Detail(std::string zuvipointPublicId);
    static Routine<ApiResult<CheckinResponse>> Checkin(std::string zuvipointPublicId, CheckinRequest body,
                                                       std::string idempotencyKey);
    /// Sends no body; the key is the check-in's.
    static Routine<ApiResult<ClaimResponse>> Claim(std::string zuvipointPublicId, std::string idempotencyKey);
    /// `limit` is clamped to 1..100; an empty cursor asks for the first page.
    static Routine<ApiResult<CursorPage>> History(std::string cursor, int limit);

    /// "/zuvipoints/" and the escaped id.
    static std::string PointPath(std::string_view zuvipointPublicId);
    static std::string HistoryPath(std::string_view cursor, int limit);
};
} // namespace ZuviQuest::Network
