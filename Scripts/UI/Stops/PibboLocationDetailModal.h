#pragma once

#include "Engine/Ui/Geometry.h"
#include "Scripts/UI/Stops/PibboLocationPayload.h"
#include "Scripts/UI/Toolkit/Modal.h"

#include <map>

namespace Engine
{
class AlphaGroup;
class RawImage;
class Texture;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::Network
{
class LiveZuviPointInfo;
}

namespace ZuviQuest::UI
{
/// The card of a place on the map: its photo, category, name, distance and radius, description, facts and voucher,
/// with a check-in (or a stop's spin), a ride there, a web map search and its website. Whether a check-in may start is
/// decided once, from the GPS fix when the card opens; the server's steps are the check-in manager's, which the card
/// watches until the reward is claimed. A local cool-down of five minutes follows each reward.
class PibboLocationDetailModal final : public Modal<PibboLocationDetailModal>
{
public:
    static constexpr ModalInfo Info{
        .id = "location_detail", .rootName = "PibboLocationDetailRoot", .sortingOrder = 175};

    static constexpr auto CooldownKeyPrefix = "pibbogo.checkin.next.";
    static constexpr int CooldownSeconds = 300;
    /// The worst fix that counts as one, and the least radius that a check-in is allowed in, in metres.
    static constexpr float MaxGpsAccuracyMeters = 50;
    static constexpr float MinAllowedRadiusMeters = 25;
    /// How long the card waits for each server step, in unscaled seconds.
    static constexpr float StepWaitSeconds = 12;
    /// The photo frame's width over its height.
    static constexpr float PhotoAspect = 1.65f;
    static constexpr std::size_t PhotoCacheLimit = 25;
    static constexpr float PhotoTimeoutSeconds = 12;
    static constexpr float PhotoFadeSeconds = 0.24f;

    explicit PibboLocationDetailModal(PibboLocationPayload payload) : _payload(std::move(payload)) {}

    /// Replaces an open card. Nothing without a payload or a canvas.
    static void Show(const PibboLocationPayload& payload);
    static void Show(const PibboLocationPayload* payload);
    /// The card of a point's totem; nothing for none.
    static void ShowFromLiveInfo(const Network::LiveZuviPointInfo* info);
    static PibboLocationPayload PayloadFromLiveInfo(const Network::LiveZuviPointInfo& info);

    /// An absolute address as it is; a rooted path on the game server's origin, any other on the web portal.
    static std::string ResolvePhotoUrl(std::string_view raw);
    /// The middle of a picture of that size that fills the frame.
    static Rect PhotoUvRect(int width, int height);
    /// Where the card keeps the payload's cool-down.
    static std::string CooldownKey(const PibboLocationPayload& payload);
    /// "GPS: 12 m  •  Radius 40m  •  +50 XP"; `meters` below 0 is no distance.
    static std::string InfoLine(const PibboLocationPayload& payload, bool hasValidGps, float meters);
    /// The web map search for the place.
    static std::string NavigateUrl(const PibboLocationPayload& payload);

private:
    /// The shared textures, by resolved address.
    struct PhotoCache
    {
        std::map<std::string, std::shared_ptr<Texture>> Textures;
    };

    void Build();
    /// Gating, once per card: the fix, the allowed radius and whether the player is within it.
    void ComputeGating();
    /// To the place from the current fix; -1 without either.
    float ComputeDistanceMeters() const;
    void BuildPhotoFrame(Node& card);
    void BuildBody(Node& card);
    void BuildFacts(Node& body);
    void BuildVoucher(Node& body);
    void BuildActionBar(Node& card);
    Node& BodyLabel(Node& parent, std::string name, std::string text, float size, Color color, bool heading);

    void PrimaryAction();
    void RideHere();
    void Navigate();
    void OpenWebsite();
    void CopyVoucher();
    void PerformLocationCheckin();
    Routine<> MonitorServerCheckinRoutine(std::string pointId, std::string cooldownKey, bool rewardWasOwed);

    Routine<> LoadLocationPhotoRoutine(std::string url);
    void ApplyLoadedPhoto(const std::shared_ptr<Texture>& texture);
    Routine<> FadePhotoIn();

    PibboLocationPayload _payload;
    bool _hasValidGps = false;
    /// Metres; below 0 when unknown.
    float _distance = -1;
    float _allowedRadius = MinAllowedRadiusMeters;
    bool _inRange = false;
    Ref<RawImage> _photo;
    Ref<AlphaGroup> _photoFade;
    Ref<UiLabel> _photoStatus;
    /// Keeps the shown photo alive after the cache lets go of it.
    std::shared_ptr<Texture> _shownPhoto;
};
} // namespace ZuviQuest::UI
