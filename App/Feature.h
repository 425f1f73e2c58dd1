#pragma once

#include "Scripts/Game.h"

namespace App
{
using namespace ZuviQuest;

/// The fixed nodes of the main scene, on which each feature authors its share. Nothing in it has woken yet.
struct MainScene
{
    /// The parent of the scene's services, one child each.
    Node& Frame;
    /// The 3D world; authored inactive, and active only on the map and in the bag.
    Node& WorldMap;
    /// "PlayerAvatar", tagged "Player", in the 3D world.
    Node& Avatar;
    /// The root screen canvas, and its five views from back to front.
    Node& Canvas;
    Node& LoginScreen;
    Node& CreationScreen;
    Node& HudScreen;
    Node& BagScreen;
    Node& LoadingScreen;
};

/// What one feature adds to the start of the main scene. Each step runs for all features before the next begins.
/// A feature is one file in Features/ and one line in Features.def.
struct Feature
{
    /// Provides the desktop's stand-ins for its devices.
    std::function<void()> ProvideDevices;
    /// Starts the self-creating services that must exist before the scene does.
    std::function<void()> BeforeScene;
    std::function<void(MainScene&)> Author;
    /// Connects what it authored to what other features did.
    std::function<void(MainScene&)> Wire;
    /// Starts its self-creating services, after the scene has woken and before the first frame.
    std::function<void()> AfterScene;
};
} // namespace App
