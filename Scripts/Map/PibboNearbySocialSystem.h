#pragma once

#include "Scripts/Data/CharacterGender.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Map
{
/// An explorer that the radar shows on the map.
struct NearbyPeer
{
    std::string Id;
    std::string DisplayName;
    std::string CharacterId;
    CharacterGender Gender = CharacterGender::Female;
    std::string AvatarResource;
    std::string StatusLine;
    float DistanceMeters = 0; ///< The distance shown, not a measured one.
    bool IsDemoPeer = false;
    bool WavedToday = false; ///< In memory only.
    Ref<Node> Avatar3D;
    Vec3 WorldPos{};
};

/// The explorers nearby: two demonstration chibis placed beside the avatar when the map is first entered, who turn to
/// face the player, and the radar screen that a tap on one opens, with waves, the visible/ghost switch and shortcuts
/// to rides and the nearest stop. Nothing of it reaches a server.
class PibboNearbySocialSystem final : public Singleton<PibboNearbySocialSystem>
{
public:
    static constexpr auto VisiblePrefKey = "pibbogo.social.visible";
    static constexpr auto ModalId = "nearby_radar";

    static void Bootstrap() { Ensure(); }

    /// The radar's own screen is open.
    static bool IsModalOpen();
    /// How many explorers it shows; 0 in ghost mode.
    int VisibleNearbyCount() const;
    /// Stored 1, or nothing stored: the player shows on the radar. Any other value is ghost mode.
    static bool IsVisibleMode();
    /// Stores the mode and flushes the preferences.
    static void SetVisibleMode(bool visible);
    /// In the radar's order.
    const std::vector<NearbyPeer>& GetPeersReadOnly() const { return _peers; }

    /// Rebuilds the radar screen whole, replacing an open one.
    void OpenNearbyRadarModal();
    void CloseNearbyRadarModal();

private:
    void OnUpdate() override;

    void SpawnProximityPeers(Vec3 centre);
    void CreatePeer(NearbyPeer peer, Vec3 offset, Vec3 centre);
    void FacePlayer(Vec3 player);
    void HandlePeerTap();

    void BuildRadar(Node& root);
    void BuildPeerRow(Node& card, std::size_t index, float y);
    void Wave(std::size_t index);
    void TogglePrivacy();

    std::vector<NearbyPeer> _peers;
    Ref<Node> _radarRoot;
};
} // namespace ZuviQuest::Map
