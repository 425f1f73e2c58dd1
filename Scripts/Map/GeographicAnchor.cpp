/*
 * Moves its node whenever the map's projection changes, holding at most one subscription, which
 * Attach takes and Detach gives up.
 */
#include "Scripts/Map/GeographicAnchor.h"

#include "Scripts/Location/MapManager.h"

namespace ZuviQuest::Map
{
void GeographicAnchor::Bind(MapManager* map, GeoPoint coordinate, float height)
{
    // Must run while _map is still the old map, or its subscription would remain.
    Detach();
    _map = map;
    _coordinate = coordinate;
    _height = height;
    if (IsActiveAndEnabled())
        Attach();
}

void GeographicAnchor::Attach()
{
    if (!_map || _subscribed)
        return;
    _map->OnMapProjectionChanged.Subscribe(this, &GeographicAnchor::Reproject);
    _subscribed = true;
    // Covers a map that was initialised before this subscription.
    Reproject();
}

void GeographicAnchor::Detach()
{
    if (_map && _subscribed)
        _map->OnMapProjectionChanged.Unsubscribe(this);
    _subscribed = false;
}

void GeographicAnchor::Reproject()
{
    if (_map && _map->IsMapInitialized())
        GetNode().SetPosition(_map->GeoToWorldPosition(_coordinate) + Vec3(0, _height, 0));
}
} // namespace ZuviQuest::Map
