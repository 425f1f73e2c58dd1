// The public feed of sponsored billboards near a place, page by page, and the posters that it points at.
#include "Sandbox/Services/Billboards.h"

#include "Engine/Core/Color.h"
#include "Engine/Core/Crypto.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Render/Bitmap.h"
#include "Engine/Tiles/Geodesy.h"

namespace Sandbox
{
namespace
{
// Serves campaigns within reach of a point in pages ordered by id, and draws their posters on
// request. Feed filters and sorts the shared campaign list, skips to the cursor and turns one page
// into entries; Media later finds a campaign by the two ids in the entry's poster address. No
// image is stored: both handlers draw it anew, so the digest and length in the feed fit the served
// file only while the drawing depends on nothing but the campaign's fields.
constexpr std::string_view FeedPath = "/api/v1/billboard-campaigns/public";
constexpr std::size_t PageEntries = 100;
constexpr double ReachMeters = 2000;
constexpr GeoPoint Start{1.126184, 104.046382};
constexpr int CampaignDays = 365;

Campaign Seeded(Server& server, std::string id, std::string title, std::string sponsor, double bearing, double meters,
                float hue)
{
    const GeoPoint place = Travel(Start, bearing, meters);
    // The front looks back towards the start point: a campaign at bearing 315 gets 495, which
    // wraps to 135. It started a day ago, so it is already running when first served.
    return {.Id = std::move(id),
            .Title = std::move(title),
            .Sponsor = std::move(sponsor),
            .Latitude = place.Latitude,
            .Longitude = place.Longitude,
            .FrontBearingDegrees = std::fmod(bearing + 180, 360),
            .StartsAt = server.Now().AddDays(-1),
            .ExpiresAt = server.Now().AddDays(CampaignDays),
            .MediaId = server.NewUuid(),
            .Hue = hue};
}

Json EntryOf(const Campaign& campaign)
{
    // Drawn once here, because both the digest and the byte length need the finished file.
    const std::string poster = campaign.PosterBytes();
    // The extra character gives a digest of the right form that does not match, while byteLength
    // stays true.
    const std::string digest = campaign.WrongDigest ? Sha256Hex(poster + "!") : Sha256Hex(poster);
    return {{"id", campaign.Id},
            {"revision", campaign.Revision},
            {"modelId", "billboard_v1"},
            {"title", campaign.Title},
            {"sponsor", campaign.Sponsor},
            {"latitude", campaign.Latitude},
            {"longitude", campaign.Longitude},
            {"frontBearingDegrees", campaign.FrontBearingDegrees},
            {"startsAt", campaign.StartsAt.ToIso(7 * 60)},
            {"expiresAt", campaign.ExpiresAt.ToIso(7 * 60)},
            {"poster",
             {{"url", std::string(FeedPath) + "/" + campaign.Id + "/media/" + campaign.MediaId},
              {"sha256", digest},
              {"width", campaign.Width},
              {"height", campaign.Height},
              {"byteLength", int(poster.size())}}}};
}

double RequireCoordinate(const Request& request, std::string_view name, double limit)
{
    const auto value = ParseDouble(request.Query(name));
    // The limits themselves are accepted, so latitude 90 and longitude -180 pass. Text that does
    // not parse is refused like a value out of range.
    if (!value || std::abs(*value) > limit)
        throw Problem(400, "VALIDATION_FAILED", std::string(name) + " is missing or out of range.");
    return *value;
}

Response Feed(Server& server, const Request& request)
{
    if (request.Query("placementVersion") != "1")
        return Problem(400, "UNSUPPORTED_PLACEMENT_VERSION");
    const GeoPoint center{RequireCoordinate(request, "latitude", 90), RequireCoordinate(request, "longitude", 180)};
    // These point into the stored list, which must not grow or shrink while the page is being
    // built.
    std::vector<const Campaign*> near;
    for (const Campaign& campaign : RunningCampaigns(server))
        if (GreatCircleMeters(center, {campaign.Latitude, campaign.Longitude}) <= ReachMeters)
            near.push_back(&campaign);
    // The cursor is an id, so pages need id order, and the binary search below relies on it too.
    std::ranges::sort(near, {}, &Campaign::Id);
    const std::string after = request.Query("after");
    if (!after.empty() && !IsUuid(after))
        return Problem(400, "VALIDATION_FAILED", "after must be a campaign id.");
    auto from = near.begin();
    // Starts at the first id greater than the cursor. The cursor's own campaign need not be in
    // reach any more for the paging to go on.
    if (!after.empty())
        from = std::ranges::upper_bound(near, after, {}, &Campaign::Id);
    Json data = Json::Array();
    // Entries are made for this page alone, since each one costs a drawn poster.
    for (auto at = from; at != near.end() && data.Size() < PageEntries; ++at)
        data.Add(EntryOf(**at));
    // With 250 campaigns left there is a further page; with exactly 100 there is none, so the
    // client is not sent to an empty page. When this is true the page is full, and taking its last
    // entry below is valid.
    const bool hasMore = std::distance(from, near.end()) > std::ptrdiff_t(PageEntries);
    // The array is copied into the reply, not moved, because the cursor is still read from it
    // afterwards.
    return Json{{"serverTime", server.Now().ToIso(7 * 60)},
                {"data", data},
                {"nextCursor", hasMore ? Json(data.Items().back()["id"].Text()) : Json()}};
}

Response Media(Server& server, const Request& request)
{
    // Both ids must match, so an address with an earlier media id stops working once the campaign
    // gets a new one.
    for (const Campaign& campaign : RunningCampaigns(server))
        if (campaign.Id == request.Segment("id") && campaign.MediaId == request.Segment("media"))
            return Response::Bytes("image/png", campaign.PosterBytes());
    return Problem(404, "MEDIA_NOT_FOUND");
}
} // namespace

std::vector<Campaign>& RunningCampaigns(Server& server)
{
    auto& campaigns = server.State<BillboardCampaigns>();
    // The exchange sets the flag and tells whether it was set before. A flag, unlike a test for an
    // empty list, lets the list be emptied without the two campaigns coming back.
    if (!std::exchange(campaigns.IsSeeded, true))
        campaigns.Running = {
            Seeded(server, "3f9b8c1e-2a4d-4e6f-8b1a-5c7d9e0f1a2b", "Batam Night Market", "Kopi Senja", 315, 30, 0.08f),
            Seeded(server, "7c2e4a6b-8d0f-4a1c-9e3b-5d7f9a1c3e5f", "Sunset Ferry Deals", "Harbour Bay Lines", 80, 45,
                   0.55f)};
    return campaigns.Running;
}

std::string Campaign::PosterBytes() const
{
    // A sky that fades into a sea, a sun over the horizon and a border, in the campaign's own colours.
    const Color sky = Color::FromHsv({Hue, 0.45f, 1});
    // Hues wrap around at 1: a campaign hue of 0.55 gives the sea 1.05, which becomes 0.05.
    const Color sea = Color::FromHsv({std::fmod(Hue + 0.5f, 1.0f), 0.6f, 0.55f});
    const Color sun = Color::FromHsv({std::fmod(Hue + 0.1f, 1.0f), 0.75f, 1});
    // At 320 by 180 the border is 11.25 wide and the horizon lies at 72. The sizes follow from
    // Width and Height, so other formats keep the layout.
    const float border = float(std::min(Width, Height)) / 16;
    const float horizon = float(Height) * 0.4f;
    return Bitmap::Generate(Width, Height,
                            [&](int x, int y) {
                                // Half a pixel is added to measure from the pixel's centre.
                                const Vec2 at(x + 0.5f, y + 0.5f);
                                // Tested first, so neither sun nor sea can paint over the border.
                                if (at.x < border || at.y < border || at.x > Width - border || at.y > Height - border)
                                    return Color::White;
                                // The second condition cuts the disc at the horizon, leaving a
                                // half sun.
                                if (Length(at - Vec2(Width * 0.68f, horizon)) < Height * 0.22f && at.y > horizon)
                                    return sun;
                                // The sky takes 35 percent of the sun's colour at the horizon and
                                // none at twice that height; the sea takes up to 40 percent of the
                                // sky's colour towards the horizon.
                                return at.y > horizon ? Lerp(sky, sun, 0.35f * (1 - (at.y - horizon) / horizon))
                                                      : Lerp(sea, sky, 0.4f * at.y / horizon);
                            })
        .EncodePng();
}

void InstallBillboards(Server& server)
{
    // Both routes start with the same constant as the poster address in each entry, so the
    // addresses in the feed lead to Media.
    server.Web("GET", std::string(FeedPath), Feed);
    server.Web("GET", std::string(FeedPath) + "/{id}/media/{media}", Media);
}
} // namespace Sandbox
