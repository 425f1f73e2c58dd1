#pragma once

#include "Sandbox/Server.h"

namespace Sandbox
{
/// One sponsored campaign of the public billboard feed. Its poster is drawn here from `Hue`.
struct Campaign
{
    std::string Id;
    int Revision = 1;
    std::string Title;
    std::string Sponsor;
    double Latitude = 0;
    double Longitude = 0;
    double FrontBearingDegrees = 0;
    DateTime StartsAt;
    DateTime ExpiresAt;
    std::string MediaId;
    float Hue = 0; ///< 0 to 1.
    int Width = 320;
    int Height = 180;
    /// Sends a digest that the poster does not have.
    bool WrongDigest = false;
    JSON_FIELDS(Id, Revision, Title, Sponsor, Latitude, Longitude, FrontBearingDegrees, StartsAt, ExpiresAt, MediaId,
                Hue, Width, Height, WrongDigest)

    /// The PNG file that the feed points at.
    std::string PosterBytes() const;
};

/// `server.State<BillboardCampaigns>()`: at first two campaigns a short walk from the start, running for a year.
struct BillboardCampaigns
{
    std::vector<Campaign> Running;
    bool IsSeeded = false;
    JSON_FIELDS(Running, IsSeeded)
};

/// The campaigns, seeded on first use.
std::vector<Campaign>& RunningCampaigns(Server& server);
} // namespace Sandbox
