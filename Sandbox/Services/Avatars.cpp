// The player's 3D avatar assets, which the app reads and wears outside its REST transport, and their thumbnails.

#include "Engine/Render/Bitmap.h"
#include "Sandbox/Server.h"

#include <algorithm>

namespace Sandbox
{
namespace
{
// Lists a user's avatar assets, changes which one is worn, and answers thumbnail requests with a
// drawn picture. The inventory and equip handlers first pass the requested user id through Owner,
// then work on that user's list in the shared AvatarState, which is filled the first time it is
// asked for. Equipping edits the stored list in place, so the next listing shows the change.
struct AvatarAsset
{
    std::string InventoryId;
    std::string AssetId;
    std::string Title;
    std::string Description;
    bool IsEquipped = false;
    JSON_FIELDS(InventoryId, AssetId, Title, Description, IsEquipped)
};

/// At first a jacket and an untitled upload, neither worn.
struct AvatarState
{
    std::map<std::string, std::vector<AvatarAsset>> ByUser;
    JSON_FIELDS(ByUser)

    std::vector<AvatarAsset>& Of(const std::string& userId)
    {
        // An existing list is left as it is, so the two starting assets do not overwrite what the
        // user has since put on.
        return ByUser
            .try_emplace(userId,
                         std::vector<AvatarAsset>{{"inv-1", "asset-jacket", "Neon Scout Jacket", "Glows at dusk."},
                                                  {"inv-2", "asset-upload", "", "A model of your own."}})
            .first->second;
    }
};

constexpr int ThumbnailSide = 64;

/// A user may only look at and dress themselves.
User& Owner(const Request& request, std::string_view userId)
{
    User& caller = request.Caller();
    // Throwing ends the calling handler at once, before it touches any avatar state.
    if (userId != caller.Id)
        throw Problem(403, "FORBIDDEN", "The user id is not the caller's.");
    return caller;
}

Json Describe(const Server& server, const AvatarAsset& asset)
{
    return {{"inventory_id", asset.InventoryId},
            {"asset_id", asset.AssetId},
            {"asset_type", "avatar"},
            {"title", asset.Title},
            {"description", asset.Description},
            {"file_url", server.Address("/avatars/files/" + asset.AssetId + ".glb")},
            {"thumbnail_url", server.Address("/avatars/thumbs/" + asset.AssetId + ".png")},
            {"polycount_triangles", 5400},
            {"vertex_count", 3100},
            {"author_name", "Pibbo Studio"},
            {"is_equipped", asset.IsEquipped},
            {"is_listed_for_sale", false},
            {"acquired_type", "gift"},
            {"acquired_at", "2026-01-01T00:00:00Z"}};
}

Response ListAssets(Server& server, const Request& request)
{
    const User& owner = Owner(request, request.Query("userId"));
    Json data = Json::Array();
    for (const AvatarAsset& asset : server.State<AvatarState>().Of(owner.Id))
        data.Add(Describe(server, asset));
    // The braces evaluate left to right, so the count is read before the array is moved away.
    return Json{{"success", true}, {"count", data.Size()}, {"data", std::move(data)}};
}

Response EquipAsset(Server& server, const Request& request)
{
    const User& owner = Owner(request, request.RequireText("userId"));
    auto& assets = server.State<AvatarState>().Of(owner.Id);
    const std::string assetId = request.RequireText("assetId");
    // Looked up before anything changes, so a refused id leaves the current avatar on.
    if (std::ranges::find(assets, assetId, &AvatarAsset::AssetId) == assets.end())
        return Problem(404, "ASSET_NOT_OWNED");
    // One pass both dresses and undresses: equipping asset-upload while asset-jacket is worn sets
    // the first to true and the second to false.
    for (AvatarAsset& asset : assets)
        asset.IsEquipped = asset.AssetId == assetId;
    return Json{{"success", true}, {"message", "Avatar equipped"}};
}

Response Thumbnail(const Request&)
{
    // The file name in the path is not read, so every asset gets the same plain square.
    const Bitmap picture(ThumbnailSide, ThumbnailSide, Color32{64, 196, 250});
    return Response::Bytes("image/png", picture.EncodePng());
}
} // namespace

void InstallAvatars(Server& server)
{
    server.Api("GET", "/user/inventory", ListAssets);
    server.Api("POST", "/user/equip", EquipAsset);
    server.Web("GET", "/avatars/thumbs/{file}", Thumbnail);
}
} // namespace Sandbox
