#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Map
{
/// An explorer that the radar shows on the map.
struct NearbyPeer
{
    std::string Id;
    std::string DisplayName;
    float DistanceMeters = 0;
    Vec3 WorldPos{};
};

/// The radar of nearby explorers.
class PibboNearbySocialSystem final : public Singleton<PibboNearbySocialSystem>
{
public:
    /// The radar's own screen is open.
    static bool IsModalOpen();
    /// How many explorers it shows; 0 in ghost mode.
    int VisibleNearbyCount() const;
    /// Whether the player shows the radar (the default) rather than hiding it.
    static bool IsVisibleMode();
    /// In the radar's order.
    const std::vector<NearbyPeer>& GetPeersReadOnly() const { return _peers; }

private:
    std::vector<NearbyPeer> _peers;
};
} // namespace ZuviQuest::Map
