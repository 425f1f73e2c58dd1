/*
 * Answers web requests about a wallet's profile, its points and its social posts. Profiles are
 * kept in LandState under the lower-cased wallet address, and asking for an unknown one creates
 * it, even when only reading. A sync overwrites the name, character, level and XP but leaves Pts
 * alone; those change through the action handler, which remembers each correlation id. The social
 * routes only check their input and keep nothing.
 */
#include "Sandbox/Services/Land.h"

#include "Engine/Core/Text.h"

namespace Sandbox
{
namespace
{
/// Whether an action earns or spends the PTS of its hint.
const std::map<std::string, int> Directions = {{"apk_daily_quest", 1},   {"apk_evolution", 1}, {"apk_gacha_pull", 1},
                                               {"apk_level_up", 1},      {"apk_pet_care", 1},  {"apk_shop_buy", -1},
                                               {"minigame_complete", 1}, {"photo_snap", 1}};

Response ReadProfile(Server& server, const Request& request)
{
    return Json{{"ok", true}, {"profile", ToDocument(server.State<LandState>().Of(request.Segment("wallet")))}};
}

// The pushed "pts" is always 0 and means nothing.
Response PushProfile(Server& server, const Request& request)
{
    LandProfile& profile = server.State<LandState>().Of(request.Segment("wallet"));
    profile.CharacterId = request.RequireText("characterId");
    profile.DisplayName = request.RequireText("displayName");
    profile.Level = request.Require("level").Int();
    profile.Xp = request.Require("xp").Int();
    profile.ApkSyncedAt = server.Now().ToIso();
    return Json{{"ok", true}};
}

Response ApplyAction(Server& server, const Request& request)
{
    auto& land = server.State<LandState>();
    LandProfile& profile = land.Of(request.RequireText("walletAddress"));
    const auto direction = Directions.find(request.RequireText("action"));
    if (direction == Directions.end())
        return {400, {{"ok", false}, {"error", "unknown_action"}}};

    const std::string id = request.RequireText("correlationId");
    // A repeated id is answered as a success with a change of 0, so a client can resend after a
    // lost answer without being paid or charged twice.
    const bool isDuplicate = land.AppliedActions.contains(id);
    // The table gives the sign and the hint only the size: a purchase with hint 30 gives -30,
    // while a negative hint counts as 0.
    const int delta = isDuplicate ? 0 : direction->second * std::max(0, request.Require("hintPts").Int());
    // Refused before the id is recorded, so the same action can be sent again once there are
    // enough points. With 20 points, a change of -30 would leave -10 and is refused.
    if (SaturatingAdd(profile.Pts, delta) < 0)
        return {409, {{"ok", false}, {"pts", profile.Pts}, {"error", "insufficient_pts"}}};
    land.AppliedActions.emplace(id, delta);
    profile.Pts = SaturatingAdd(profile.Pts, delta);
    return Json{{"ok", true},        {"duplicate", isDuplicate}, {"pts", profile.Pts},
                {"deltaPts", delta}, {"xp", profile.Xp},         {"level", profile.Level}};
}
const std::set<std::string> SocialPlatforms = {"instagram", "facebook", "tiktok", "threads", "telegram"};

// The authorisation page of a platform; the stand-in has none of its own, so it names one on the example domain.
Response StartSocialOAuth(Server&, const Request& request)
{
    const std::string platform = request.Query("platform");
    if (!SocialPlatforms.contains(platform) || request.Query("redirect").empty())
        return {400, {{"ok", false}, {"error", "bad_request"}}};
    return Json{{"ok", true}, {"auth_url", "https://social.example/authorize?platform=" + platform}};
}

Response PublishSocial(Server&, const Request& request)
{
    // Called only for its check; the caption is not used.
    request.RequireText("caption");
    // The first field that is not text names the error, such as "bad_wallet".
    for (const char* field : {"wallet", "instagram", "facebook", "telegram", "threads", "tiktok"})
        if (!request.Require(field).IsText())
            return {400, {{"ok", false}, {"error", std::string("bad_") + field}}};
    return Json{{"ok", true}, {"queued", true}};
}
} // namespace

LandProfile& LandState::Of(std::string_view wallet)
{
    const std::string address = Text::ToLower(wallet);
    // An existing profile is left untouched; the new one is inserted only when the address is not
    // there yet.
    return Profiles.try_emplace(address, LandProfile{.WalletAddress = address}).first->second;
}

void InstallLand(Server& server)
{
    server.Web("GET", "/land-api/profile/{wallet}", ReadProfile);
    server.Web("POST", "/land-api/profile/{wallet}/sync", PushProfile);
    server.Web("POST", "/land-api/economy/action", ApplyAction);
    server.Web("GET", "/land-api/social/oauth/start", StartSocialOAuth);
    server.Web("POST", "/land-api/social/publish", PublishSocial);
}
} // namespace Sandbox
