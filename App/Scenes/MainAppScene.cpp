/*
 * Builds the main scene by running a list of features through fixed passes: BeforeScene, then
 * Author and Wire on the shared nodes while the root is inactive, then AfterScene once it is
 * active. Features.def decides which features exist and their order within each pass.
 */
#include "App/Feature.h"
#include "App/Scenes/Scenes.h"
#include "Scripts/Core/PibboSplashOverlay.h"

namespace App
{
#define FEATURE(name) Feature name##Feature();
#include "App/Features/Features.def"
#undef FEATURE

namespace
{
// Skips features that leave the step empty. The list is made afresh on every call, so a value
// stored in a Feature during one pass is gone by the next; state has to live elsewhere, such as in
// the scene passed by reference.
template <class Step, class... Args>
void ForEachFeature(Step Feature::* step, Args&... args)
{
    const std::vector<Feature> features = {
#define FEATURE(name) name##Feature(),
#include "App/Features/Features.def"
#undef FEATURE
    };
    for (const Feature& feature : features)
        if (feature.*step)
            (feature.*step)(args...);
}

MainScene AuthorFixedNodes(Node& root)
{
    Node& frame = root.AddChild("Frame");
    Node& worldMap = root.AddChild("World_GPS_Map", false);
    Node& avatar = worldMap.AddChild("PlayerAvatar");
    avatar.SetTag("Player");
    Node& canvas = root.AddChild("Canvas");
    // Filled by position, so the order must match MainScene's fields. Braces evaluate left to
    // right, which also fixes the order of the screens under the canvas.
    return {frame,
            worldMap,
            avatar,
            canvas,
            canvas.AddChild("Screen_Login"),
            canvas.AddChild("Screen_CharacterCreation"),
            canvas.AddChild("Screen_MapHUD"),
            canvas.AddChild("Screen_Bag"),
            canvas.AddChild("Screen_Loading")};
}

void Build()
{
    ForEachFeature(&Feature::BeforeScene);
    Node& root = Node::Create("Main", false);
    MainScene scene = AuthorFixedNodes(root);
    ForEachFeature(&Feature::Author, scene);
    ForEachFeature(&Feature::Wire, scene);
    root.SetActive(true);
    ForEachFeature(&Feature::AfterScene);
}
} // namespace

Scene MainAppScene()
{
    return {.ProvideDevices = [] { ForEachFeature(&Feature::ProvideDevices); },
            .Build = Build,
            .FirstPictures = {Core::PibboSplashOverlay::Pictures.begin(), Core::PibboSplashOverlay::Pictures.end()}};
}
} // namespace App
