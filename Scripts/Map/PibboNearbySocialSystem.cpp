/*
 * Keeps the explorers on the map: once the main map has an avatar, the update places the demo
 * chibis around it, then in each frame matches their visibility to the stored mode, turns them to
 * the player and looks for a tap on one. The mode is read from the preferences each time rather
 * than kept in a field, so a change made on the radar needs no message to this code.
 */
#include "Scripts/Map/PibboNearbySocialSystem.h"

#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Ui/PointerRouter.h"
#include "Scripts/Character/CuteChibiRigBuilder.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/Map/MapScene.h"

namespace ZuviQuest::Map
{
namespace
{
// A sphere of 1.6 around a centre 0.9 up reaches 2.5 above the chibi's origin, a generous target
// for a finger.
constexpr float TapRadius = 1.6f;
constexpr Vec3 TapCentre{0, 0.9f, 0};
constexpr Vec3 RingPosition{0, 0.03f, 0};
constexpr Vec3 RingScale{1.5f, 0.025f, 1.5f};
constexpr Color RingColor{0.28f, 0.88f, 1, 1};
constexpr float MaxTapDistance = 120;
// Squared, so about 0.32 m; nearer than that the direction to the player means little.
constexpr float MinFacingDistanceSquared = 0.1f;
constexpr float TurnRate = 2.5f;

// A peer and its place relative to the avatar. The offset is independent of the distance shown:
// the first stands about 14.5 units away while its row says 22 m.
struct DemoPeer
{
    NearbyPeer Peer;
    Vec3 Offset;
};

std::vector<DemoPeer> DemoPeers()
{
    return {{{.Id = "peer_bibo",
              .DisplayName = "BiboExplorer",
              .CharacterId = "classic-male",
              .Gender = CharacterGender::Male,
              .AvatarResource = "PibboGo/Avatars/Avatar_BIBO",
              .StatusLine = "Di sekitar Mega Mall • Siap Sapa!",
              .DistanceMeters = 22,
              .IsDemoPeer = true},
             {-9.5f, 0, -11}},
            {{.Id = "peer_berry",
              .DisplayName = "BerryStroll",
              .CharacterId = "kid-girl",
              .Gender = CharacterGender::Female,
              .AvatarResource = "PibboGo/Avatars/Avatar_BERRY",
              .StatusLine = "Lagi santai di PibboStop!",
              .DistanceMeters = 27,
              .IsDemoPeer = true},
             {13, 0, -8.5f}}};
}
} // namespace

// False as well when the system hasn't been created.
bool PibboNearbySocialSystem::IsModalOpen()
{
    const PibboNearbySocialSystem* radar = Instance();
    return radar && radar->_radarRoot.IsAlive();
}

int PibboNearbySocialSystem::VisibleNearbyCount() const
{
    return IsVisibleMode() ? static_cast<int>(_peers.size()) : 0;
}

bool PibboNearbySocialSystem::IsVisibleMode()
{
    return Prefs::GetInt(VisiblePrefKey, 1) == 1;
}

void PibboNearbySocialSystem::SetVisibleMode(bool visible)
{
    Prefs::SetInt(VisiblePrefKey, visible ? 1 : 0);
    Prefs::Save();
}

void PibboNearbySocialSystem::OnUpdate()
{
    // An open screen blocks taps alone; the chibis behind it still turn and still follow the mode.
    const bool tapsAllowed = !MapScene::IsAnyScreenOpen();
    const AppManager* app = AppManager::Instance();
    if (!app || app->CurrentState() != AppState::MainMap)
        return;
    const Node* avatar = MapScene::FindAvatar();
    if (!avatar)
        return;
    // Runs while the list is empty. Once filled it stays so, and the chibis keep their places as
    // the player walks on.
    if (_peers.empty())
        SpawnProximityPeers(avatar->Position());

    // Has to come before the return for ghost mode, or switching to it would leave the chibis
    // standing.
    const bool visible = IsVisibleMode();
    for (const NearbyPeer& peer : _peers)
        if (peer.Avatar3D && peer.Avatar3D->IsActiveSelf() != visible)
            peer.Avatar3D->SetActive(visible);
    if (!visible)
        return;
    FacePlayer(avatar->Position());
    if (tapsAllowed)
        HandlePeerTap();
}

void PibboNearbySocialSystem::SpawnProximityPeers(Vec3 centre)
{
    // The list is a fresh copy for this call, so its peers can be moved out.
    for (DemoPeer& demo : DemoPeers())
        CreatePeer(std::move(demo.Peer), demo.Offset, centre);
}

void PibboNearbySocialSystem::CreatePeer(NearbyPeer peer, Vec3 offset, Vec3 centre)
{
    Node& avatar = CuteChibiRigBuilder::Build(peer.CharacterId, peer.Gender);
    avatar.SetName("NearbyPeer3D_" + peer.Id);
    avatar.SetPosition(centre + offset);
    // Gives the tap ray something to hit on the chibi.
    avatar.Add<SphereCollider>(TapRadius, TapCentre);
    AddPrimitive(avatar, "GroundRing", Primitive::Cylinder, MapScene::ToonMaterial(RingColor),
                 {RingPosition, RingScale});
    peer.Avatar3D = avatar;
    // The place at creation; the chibi turns but isn't moved afterwards.
    peer.WorldPos = avatar.Position();
    _peers.push_back(std::move(peer));
}

void PibboNearbySocialSystem::FacePlayer(Vec3 player)
{
    const float step = Time::Delta() * TurnRate;
    for (const NearbyPeer& peer : _peers)
    {
        if (!peer.Avatar3D)
            continue;
        Vec3 toPlayer = player - peer.Avatar3D->Position();
        // Height is dropped, so the chibi turns about the vertical and doesn't tilt.
        toPlayer.y = 0;
        if (Dot(toPlayer, toPlayer) <= MinFacingDistanceSquared)
            continue;
        // Covers a share of the remaining angle per frame, about 4% at 60 frames per second, so
        // the turn slows as it nears its end.
        peer.Avatar3D->SetRotation(Slerp(peer.Avatar3D->Rotation(), LookRotation(toPlayer, Axis::Up), step));
    }
}

void PibboNearbySocialSystem::HandlePeerTap()
{
    const Input& input = Input::Get();
    // With a touchscreen present the mouse is ignored.
    const PointerState& pointer = input.HasTouchscreen() ? input.PrimaryTouch() : input.Mouse();
    // Acts on the press, and a press on the UI doesn't reach the map behind it.
    if (!pointer.WasPressed || PointerRouter::IsOverUi(pointer.Position))
        return;
    const Node* hitNode = Physics::NodeAtScreenPoint(pointer.Position, MaxTapDistance);
    if (!hitNode)
        return;
    // The ray may hit a part of the chibi, so the node is matched by ancestry. Whichever peer it
    // belongs to, the same radar opens.
    for (const NearbyPeer& peer : _peers)
        if (peer.Avatar3D && hitNode->IsWithin(*peer.Avatar3D))
        {
            PibboSfx::PlayTap();
            OpenNearbyRadarModal();
            return;
        }
}
} // namespace ZuviQuest::Map
