/*
 * Adds the API client, the app manager and the network bootstrap, in that order, to the scene's
 * frame, each on a node of its own.
 */
#include "App/Feature.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/NetworkBootstrap.h"

namespace App
{
Feature SessionFeature()
{
    return {.Author = [](MainScene& scene) {
        scene.Frame.AddChild("ApiClient").Add<ApiClient>();
        scene.Frame.AddChild("AppManager").Add<AppManager>();
        scene.Frame.AddChild("NetworkBootstrap").Add<NetworkBootstrap>();
    }};
}
} // namespace App
