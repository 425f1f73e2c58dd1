#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Map
{
/// Two Pibbo stops of the device's own, a hub and a lantern monument, a short walk from the avatar on the main map.
/// They stand in world space, unanchored: once the avatar is more than 75 m from both, a new pair rises around it.
/// A tap on one opens its stop card.
class PibboStopWorldSystem final : public Singleton<PibboStopWorldSystem>
{
public:
    static constexpr auto HubName = "PibboHub Mega Mall";
    static constexpr auto LanternName = "PibboStop Taman Kota";
    static constexpr auto FallbackName = "PibboHub Batam Centre";
    /// Metres from the avatar beyond which a monument goes.
    static constexpr float DespawnDistance = 75;
    static constexpr float MaxTapDistance = 140;

    /// One monument on the map.
    struct MonumentInstance
    {
        std::string Name;
        bool IsHub = false;
        Ref<Node> Root;
        /// Spins and bobs: the lantern creature of a stop, the double star of a hub.
        Ref<Node> FloatingCrown;
        Ref<Node> OrbitRingA;
        /// Only at a hub.
        Ref<Node> OrbitRingB;
        Ref<Node> PlazaRing;
        /// Where it was placed; distances are measured from here.
        Vec3 Pos{};
        float FloatBaseY = 0;
    };

    /// Makes the system on a node of its own, unless the scene has one.
    static void Bootstrap() { Ensure(); }

    /// Opens the card of the first monument, whichever is nearer, or of "PibboHub Batam Centre" when none stands.
    static void OpenNearestPibboStop();

    const std::vector<MonumentInstance>& Monuments() const { return _monuments; }

private:
    void OnUpdate() override;

    void SpawnLocalMonuments(Vec3 center);
    void SpawnMonument(Vec3 position, std::string name, bool isHub);
    void Animate(MonumentInstance& monument, int index) const;
    void HandleMonumentTap();

    std::vector<MonumentInstance> _monuments;
};
} // namespace ZuviQuest::Map
