// Zuvi points: the public list, the signed-in search, detail, check-in, claim and history. The server itself judges
// range, accuracy, age and the UTC+7 day, as the real one does.

#include "Sandbox/Services/Points.h"

#include "Engine/Render/Bitmap.h"
#include "Engine/Tiles/Geodesy.h"
#include "Sandbox/Town/Postcards.h"

#include <algorithm>

namespace Sandbox
{
namespace
{
constexpr int DayOffsetHours = 7;
constexpr double MaxAccuracyMeters = 50;
constexpr double MaxFixAgeSeconds = 60;
constexpr double ClaimWindowSeconds = 300;
constexpr int DefaultRadiusMeters = 40;
constexpr int PhotoWidth = 660;
constexpr int PhotoHeight = 400;

/// A point listed without a radius has the usual one.
int GeofenceOf(const Point& point)
{
    return point.RadiusMeters > 0 ? point.RadiusMeters : DefaultRadiusMeters;
}

GeoPoint ToGeo(Town::Place place)
{
    return {place.Latitude, place.Longitude};
}

Json LatLng(Town::Place place)
{
    return Json{{"lat", place.Latitude}, {"lng", place.Longitude}};
}

std::string DayOf(DateTime time)
{
    return time.AddHours(DayOffsetHours).ToString("yyyy-MM-dd");
}

std::string ClaimKey(const std::string& userId, const std::string& pointId)
{
    return userId + "/" + pointId;
}

bool IsClaimedToday(Server& server, const std::string& userId, const Point& point)
{
    const auto& claims = server.State<PointsState>().LastClaims;
    const auto last = claims.find(ClaimKey(userId, point.Id));
    return last != claims.end() && last->second == DayOf(server.Now());
}

Point& NamedPoint(Server& server, const Request& request)
{
    Point* point = server.State<PointsState>().Find(request.Segment("id"));
    if (!point || !point->IsActive)
        throw Problem(404, "ZUVIPOINT_NOT_FOUND");
    return *point;
}

Json PublicEntry(const Point& point)
{
    return Json{{"id", point.Id},
                {"name", point.Name},
                {"description", point.Description},
                {"category", point.Category},
                {"latitude", point.Where.Latitude},
                {"longitude", point.Where.Longitude},
                {"radius_meters", point.RadiusMeters},
                {"reward_zuvi", point.RewardZuvi.ToString()},
                {"reward_xp", point.RewardXp},
                {"sponsor_name", point.SponsorName},
                {"voucher_code", point.VoucherCode},
                {"image_url", point.ImageUrl},
                {"photo_url", point.PhotoUrl},
                {"banner_url", ""},
                {"address_line", point.AddressLine},
                {"city", point.City},
                {"opening_hours", point.OpeningHours},
                {"contact_phone", point.ContactPhone},
                {"website_url", point.WebsiteUrl},
                {"is_active", point.IsActive}};
}

Response PublicList(Server& server, const Request&)
{
    Json data = Json::Array();
    for (const Point& point : server.State<PointsState>().Points)
        data.Add(PublicEntry(point));
    return Json{{"success", true}, {"count", data.Size()}, {"data", data}};
}

Json Summary(Server& server, const Request& request, const Point& point, double distance)
{
    return Json{{"id", point.Id},
                {"name", point.Name},
                {"category", point.Category},
                {"location", LatLng(point.Where)},
                {"distanceM", distance},
                {"rewardZuvi", point.RewardZuvi.ToString()},
                {"xpReward", point.RewardXp},
                {"activeCampaignId", nullptr},
                {"merchant", nullptr},
                {"isClaimedToday", IsClaimedToday(server, request.Caller().Id, point)},
                {"imageUrl", point.ImageUrl},
                {"iconUrl", nullptr}};
}

Json Page(Json data, Server& server)
{
    return Json{{"data", std::move(data)}, {"nextCursor", nullptr}, {"serverTime", server.Now().ToIso()}};
}

Response Nearby(Server& server, const Request& request)
{
    const GeoPoint centre{request.RequireNumber("center.lat"), request.RequireNumber("center.lng")};
    const double radius = request.Body["radiusMeters"].Double(500);
    const auto limit = std::size_t(std::clamp(request.Body["limit"].Double(50), 1.0, 500.0));
    std::vector<std::pair<double, const Point*>> found;
    for (const Point& point : server.State<PointsState>().Points)
        if (const double distance = GreatCircleMeters(centre, ToGeo(point.Where)); point.IsActive && distance <= radius)
            found.emplace_back(distance, &point);
    std::ranges::sort(found, {}, &std::pair<double, const Point*>::first);
    Json data = Json::Array();
    for (const auto& [distance, point] : found | std::views::take(limit))
        data.Add(Summary(server, request, *point, distance));
    return Page(std::move(data), server);
}

Response Box(Server& server, const Request& request)
{
    const double south = request.RequireNumber("sw.lat"), west = request.RequireNumber("sw.lng");
    const double north = request.RequireNumber("ne.lat"), east = request.RequireNumber("ne.lng");
    Json data = Json::Array();
    for (const Point& point : server.State<PointsState>().Points)
        if (point.IsActive && point.Where.Latitude >= south && point.Where.Latitude <= north &&
            point.Where.Longitude >= west && point.Where.Longitude <= east)
            data.Add(Summary(server, request, point, 0));
    return Page(std::move(data), server);
}

Response Detail(Server& server, const Request& request)
{
    const Point& point = NamedPoint(server, request);
    return Json{{"id", point.Id},
                {"name", point.Name},
                {"description", point.Description},
                {"category", point.Category},
                {"location", LatLng(point.Where)},
                {"geofenceRadiusM", GeofenceOf(point)},
                {"addressLine", point.AddressLine},
                {"rewardZuvi", point.RewardZuvi.ToString()},
                {"xpReward", point.RewardXp},
                {"isClaimedToday", IsClaimedToday(server, request.Caller().Id, point)},
                {"merchant", nullptr},
                {"verificationRequired", point.VerificationRequired},
                {"activeCampaigns", Json::Array()},
                {"shopModelAssetId", nullptr}};
}

/// A proof is good once; the sandbox has no attestation service to ask about more.
void CheckProof(Server& server, const Request& request)
{
    const std::string proof = request.Body["integrityProofId"].Text();
    if (proof.empty())
        throw Problem(403, "DEVICE_PROOF_MISSING");
    auto& used = server.State<PointsState>().UsedProofs;
    if (std::ranges::find(used, proof) != used.end())
        throw Problem(409, "DEVICE_PROOF_REUSED");
    used.push_back(proof);
}

std::vector<std::string> FlagsOf(Server& server, const Request& request, const Point& point, double distance)
{
    std::vector<std::string> flags;
    if (distance > GeofenceOf(point))
        flags.emplace_back("OUT_OF_RANGE");
    const Json& accuracy = request.Body["location"]["accuracyM"];
    if (!accuracy.IsNumber() || accuracy.Double() < 0 || accuracy.Double() > MaxAccuracyMeters)
        flags.emplace_back("LOW_ACCURACY");
    const auto capturedAt = DateTime::Parse(request.RequireText("capturedAt"));
    if (!capturedAt)
        throw Problem(400, "VALIDATION_FAILED", "capturedAt");
    if (std::abs(server.Now().SecondsSince(*capturedAt)) > MaxFixAgeSeconds)
        flags.emplace_back("STALE_FIX");
    if (IsClaimedToday(server, request.Caller().Id, point))
        flags.emplace_back("ALREADY_CLAIMED_TODAY");
    return flags;
}

Response CheckIn(Server& server, const Request& request)
{
    const Point& point = NamedPoint(server, request);
    const GeoPoint at{request.RequireNumber("location.lat"), request.RequireNumber("location.lng")};
    request.RequireText("device.platform");
    if (point.VerificationRequired)
        CheckProof(server, request);

    const double distance = GreatCircleMeters(at, ToGeo(point.Where));
    const std::vector<std::string> flags = FlagsOf(server, request, point, distance);
    Checkin checkin{.Id = server.NewId("checkin"),
                    .UserId = request.Caller().Id,
                    .PointId = point.Id,
                    .Key = request.Header("Idempotency-Key"),
                    .Eligible = flags.empty(),
                    .ExpiresAt = server.Now().AddSeconds(ClaimWindowSeconds)};
    server.State<PointsState>().Checkins.push_back(checkin);
    Json flagList = Json::Array();
    for (const std::string& flag : flags)
        flagList.Add(flag);
    return Json{{"eligible", checkin.Eligible},
                {"checkinId", checkin.Id},
                {"serverDistanceM", distance},
                {"rewardPreview", Json{{"zuvi", point.RewardZuvi.ToString()}, {"xp", point.RewardXp}}},
                {"expiresAt", checkin.ExpiresAt.ToIso()},
                {"antiCheatFlags", flagList}};
}

Response Claim(Server& server, const Request& request)
{
    const Point& point = NamedPoint(server, request);
    User& user = request.Caller();
    if (IsClaimedToday(server, user.Id, point))
        throw Problem(409, "ALREADY_CLAIMED_TODAY");
    auto& checkins = server.State<PointsState>().Checkins;
    const auto checkin = std::ranges::find_if(checkins, [&](const Checkin& each) {
        return each.UserId == user.Id && each.PointId == point.Id && each.Key == request.Header("Idempotency-Key") &&
               each.Eligible && !each.Claimed && each.ExpiresAt > server.Now();
    });
    if (checkin == checkins.end())
        throw Problem(409, "NO_ELIGIBLE_CHECKIN");

    checkin->Claimed = true;
    server.State<PointsState>().LastClaims[ClaimKey(user.Id, point.Id)] = DayOf(server.Now());
    user.Xp += point.RewardXp;
    user.Balance = user.Balance + point.RewardZuvi;
    return Json{{"claimed", true},
                {"rewardZuvi", point.RewardZuvi.ToString()},
                {"xp", point.RewardXp},
                {"newBalance", user.Balance.ToString()}};
}

Response History(Server&, const Request& request)
{
    const int limit = std::clamp(std::atoi(request.Query("limit").c_str()), 1, 100);
    return Json{{"nextCursor", nullptr}, {"limit", limit}};
}

/// A photo of the place, painted for its name.
Response Photo(Server&, const Request& request)
{
    const Bitmap picture = Town::PaintPostcard(request.Segment("name"), PhotoWidth, PhotoHeight);
    return Response::Bytes("image/png", picture.EncodePng());
}
/// Stands in for the public web map that the card's navigation opens.
Response MapSearch(Server&, const Request& request)
{
    std::string query;
    for (const char c : request.Query("query"))
        query += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    return Response::Bytes("text/html; charset=utf-8",
                           "<!doctype html><title>Map search</title><h1>Map search</h1><p>" + query + "</p>");
}
} // namespace

std::vector<Point> PointsState::DefaultPoints()
{
    return {
        {.Id = "zp-square-fountain",
         .Name = "Town Square Fountain",
         .Description = "The splashing heart of the square, where every explorer starts.",
         .Category = "landmark",
         .Where = Town::FromSquare(0, -18),
         .RadiusMeters = 40,
         .RewardZuvi = Decimal::FromUnits(5, 0),
         .RewardXp = 50,
         .SponsorName = "Batam Tourism Board",
         .VoucherCode = "PIBBO-SPLASH-10",
         .ImageUrl = "/media/points/fountain.png",
         .AddressLine = "Jl. Engku Putri 1",
         .City = "Batam",
         .OpeningHours = "Open all day",
         .ContactPhone = "+62 778 000 111",
         .WebsiteUrl = "https://pibbogo.example/places/fountain"},
        {.Id = "zp-harbour-cafe",
         .Name = "Harbour Kopi",
         .Description = "Iced kopi susu and kaya toast by the water.",
         .Category = "commercial sponsor",
         .Where = Town::FromSquare(55, -25),
         .RadiusMeters = 30,
         .RewardZuvi = Decimal::FromUnits(25, 1),
         .RewardXp = 30,
         .SponsorName = "Harbour Kopi",
         .PhotoUrl = "media/points/harbour.png",
         .City = "Batam",
         .OpeningHours = "07:00 - 22:00"},
        {.Id = "zp-canal-park",
         .Name = "Canal Park",
         .Category = "park",
         .Where = Town::FromSquare(-60, 40),
         .RadiusMeters = 0,
         .RewardXp = 40,
         .VerificationRequired = true},
        {.Id = "zp-old-pier",
         .Name = "Old Pier",
         .Category = "landmark",
         .Where = Town::FromSquare(-90, -70),
         .IsActive = false},
    };
}

Point* PointsState::Find(std::string_view id)
{
    const auto point = std::ranges::find(Points, id, &Point::Id);
    return point == Points.end() ? nullptr : &*point;
}

void InstallPoints(Server& server)
{
    server.Api("GET", "/zuvistops", PublicList).Public();
    server.Api("POST", "/map/nearby-pois", Nearby);
    server.Api("POST", "/map/bbox-pois", Box);
    server.Api("GET", "/zuvipoints/{id}", Detail);
    server.Api("POST", "/zuvipoints/{id}/checkin", CheckIn).Idempotent();
    server.Api("POST", "/zuvipoints/{id}/claim", Claim).Idempotent();
    server.Api("GET", "/me/checkin-history", History);
    server.Web("GET", "/media/points/{name}", Photo);
    server.Web("GET", "/maps/search/", MapSearch);
}
} // namespace Sandbox
