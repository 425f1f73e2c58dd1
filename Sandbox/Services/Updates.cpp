#include "Engine/Core/Crypto.h"
#include "Engine/Core/Text.h"
#include "Sandbox/Server.h"

namespace Sandbox
{
namespace
{
/// That of the app as it ships, so nothing is offered unless "app.versionCode" is set lower.
constexpr int LatestVersionCode = 100;

std::string Package()
{
    return Text::Repeat("This is not a real package.\n", 1000);
}
} // namespace

void InstallUpdates(Server& server)
{
    server.Web("GET", "/ota/latest.json", [&server](const Request&) {
        return Json{{"version", "1.0.0"},
                    {"versionCode", LatestVersionCode},
                    {"mandatory", false},
                    {"autoDownload", false},
                    {"apkUrl", server.Address("/ota/pibbogo.apk")},
                    {"sha256", Sha256Hex(Package())},
                    {"releaseNotes", "Bouncier Pibbos and a smoother map."}};
    });
    server.Web("GET", "/ota/pibbogo.apk",
               [](const Request&) { return Response::Bytes("application/vnd.android.package-archive", Package()); });
}
} // namespace Sandbox
