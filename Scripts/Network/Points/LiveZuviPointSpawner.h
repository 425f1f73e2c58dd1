#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Network
{
struct LiveZuviPointDto;

/// Stands a totem on the map for every active point of the public point list, once the map is ready. Each totem
/// carries the point's `LiveZuviPointInfo`, a pin of the aerial map, a collider to tap and an anchor that keeps it on
/// its coordinates. The list is read once per map start; a failed read leaves the totems as they were.
class LiveZuviPointSpawner final : public Component
{
public:
    /// Builds one totem under `parent` and returns its root, which stands on the ground at the parent's origin.
    using TotemTemplate = std::function<Node&(Node& parent)>;

    static constexpr float FetchTimeoutSeconds = 20;
    /// The tap target of a template that brings no collider of its own.
    static constexpr Vec3 TapBoxCenter{0, 2, 0};
    static constexpr Vec3 TapBoxSize{3.2f, 4.4f, 3.2f};

    /// `zuviPointsUrl` is the address of the list; without a template no totem is ever placed.
    LiveZuviPointSpawner(std::string zuviPointsUrl, TotemTemplate zuviPointPrefab);

    /// Reads the list again and replaces all totems.
    void Refresh();
    /// The placed totems, in list order.
    const std::vector<Ref<Node>>& Spawned() const { return _spawned; }

private:
    void OnStart() override;
    void HandleMapInitialized();
    Routine<> Fetch();
    void PlaceTotems(const std::vector<LiveZuviPointDto>& entries);
    void PlaceTotem(const LiveZuviPointDto& entry);

    std::string _zuviPointsUrl;
    TotemTemplate _zuviPointPrefab;
    std::vector<Ref<Node>> _spawned;
    bool _subscribed = false;
};
} // namespace ZuviQuest::Network
