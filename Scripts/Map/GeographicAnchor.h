#pragma once

#include "Engine/Tiles/GeoPoint.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Map
{
class MapManager;

/// Keeps its node at a place on earth, at a fixed world height, across every re-centre of the map.
class GeographicAnchor final : public Component
{
public:
    /// Places the node at once, or as soon as the map is initialised. A null map releases the anchor.
    void Bind(MapManager* map, GeoPoint coordinate, float height);

private:
    void OnEnable() override { Attach(); }
    void OnDisable() override { Detach(); }

    void Attach();
    void Detach();
    void Reproject();

    Ref<MapManager> _map;
    GeoPoint _coordinate;
    float _height = 0;
    bool _subscribed = false;
};
} // namespace ZuviQuest::Map
