#include "Engine/Storage/Files.h"
#include "Sandbox/Server.h"
#include "Sandbox/Town/Town.h"

#include <charconv>

namespace Sandbox
{
namespace
{
/// The town is drawn in full at every zoom, so a shallower tile would be enormous.
constexpr int MinTownZoom = 13;
constexpr int MaxZoom = 22;

int Index(const Request& request, const std::string& name, int end)
{
    const std::string text = request.Segment(name);
    int index = -1;
    std::from_chars(text.data(), text.data() + text.size(), index);
    if (index < 0 || index >= end)
        throw Problem(404, "NO_SUCH_TILE");
    return index;
}

Response ServeTile(Server& server, const Request& request)
{
    const int zoom = Index(request, "z", MaxZoom + 1);
    const int x = Index(request, "x", 1 << zoom);
    const int y = Index(request, "y", 1 << zoom);

    std::optional<std::string> bytes;
    if (const std::string& folder = server.Setup().TilesFolder; !folder.empty())
        bytes = Files::Read(fmt::format("{}/{}/{}/{}.pbf", folder, zoom, x, y));
    else if (zoom >= MinTownZoom)
        bytes = Town::VectorTile(zoom, x, y);
    if (!bytes)
        throw Problem(404, "NO_SUCH_TILE");

    // The next run may serve another town at the same address.
    Response tile = Response::Bytes("application/x-protobuf", std::move(*bytes));
    tile.Headers.emplace_back("Cache-Control", "no-store");
    return tile;
}
} // namespace

void InstallTiles(Server& server)
{
    server.Web("GET", "/tiles/{z}/{x}/{y}", ServeTile);
}
} // namespace Sandbox
