#pragma once

#include "Scripts/Game.h"

#include <map>

namespace ZuviQuest::Network
{
struct ZuviPointSummary;

/// Mirrors the points that the game server reports near the player as landmark pins, one "POI_" + id per point. While
/// it is enabled and the player is signed in it searches every interval; pins are moved rather than rebuilt, and a
/// failed search leaves them as they were. It brings a `MapManagerBridge` onto its own node.
class ZuviPointPinRenderer final : public Component
{
public:
    /// Where a pin can be tapped, as the landmark pins are.
    static constexpr float TapRadius = 1.5f;
    static constexpr Vec3 TapCenter{0, 2.4f, 0};

    /// Game seconds between the end of one search and the start of the next.
    float RefreshIntervalSec = 30;
    /// Metres.
    int RadiusMeters = 500;
    int MaxPois = 50;
    /// None sends no filter.
    std::optional<std::vector<std::string>> Categories;
    /// The pins' parent; empty is this node.
    Ref<Node> PinRoot;

    /// Runs until the component is disabled.
    Routine<> RefreshLoop();
    /// One search, when the map and the GPS service are ready.
    Routine<> RefreshOnce();
    /// Creates, moves and removes pins to match a search's list, in its order.
    void ApplyPois(const std::vector<ZuviPointSummary>& pois);
    void Reposition(Node& pin, const ZuviPointSummary& summary);

    /// A decimal reward amount as a number; 0 for none or for what is not one.
    static float ParseZuvi(std::string_view text);

    /// The live pins by point id.
    const std::map<std::string, Ref<Node>>& Pins() const { return _spawnedByPublicId; }

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::map<std::string, Ref<Node>> _spawnedByPublicId;
    RoutineHandle _loop;
};
} // namespace ZuviQuest::Network
