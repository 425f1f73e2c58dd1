#pragma once

#include "Engine/Tiles/GeoPoint.h"
#include "Scripts/Game.h"

namespace Engine
{
class UiLabel;
}

namespace ZuviQuest::Map
{
/// Points the player to one friend or ride point: a beacon on the map, a pill in the top HUD with the distance and
/// direction, and a toast on arrival.
class PibboGpsTrackerSystem final : public Singleton<PibboGpsTrackerSystem>
{
public:
    static constexpr std::string_view PrefShareMyGps = "pibbogo.social.share_gps_friends";

    /// On until the player switches it off.
    static bool ShareMyGpsWithFriends();
    static void SetShareMyGpsWithFriends(bool share);

    /// These replace any earlier target. Given a world position, beacon and distance use that instead of the GPS.
    static void TrackFriend(std::string_view displayName, double latitude, double longitude,
                            std::optional<Vec3> worldPosition = {});
    static void TrackPibboRide(std::string_view label, double latitude, double longitude,
                               std::optional<Vec3> worldPosition = {});
    static void StopTracking();

    bool IsTracking() const { return _isTracking; }
    const std::string& TargetName() const { return _targetName; }
    double TargetLat() const { return _target.Latitude; }
    double TargetLon() const { return _target.Longitude; }

private:
    /// The way from the player to the target.
    struct Course
    {
        double Meters = 0;
        double BearingDegrees = 0;
    };

    void OnUpdate() override;

    void StartTracking(std::string_view name, GeoPoint target, bool isRide, std::optional<Vec3> worldPosition);
    Vec3 PlayerPosition();
    Course CourseToTarget();
    void AnnounceArrival(const Course& course);

    void BuildBeacon();
    void PlaceBeacon();

    void ShowPill();
    void BuildPill(Node& layoutRoot);
    void SetPillShown(bool shown) const;
    void RefreshPill(const Course& course) const;
    void BookRide() const;

    bool _isTracking = false;
    std::string _targetName;
    GeoPoint _target;
    bool _isRideMode = false;
    std::optional<Vec3> _worldOverride;
    bool _arrivedAnnounced = false;
    float _nextUiRefresh = 0;

    Ref<Node> _player;
    Ref<Node> _hudPillRoot;
    Ref<UiLabel> _hudTitleTxt;
    Ref<UiLabel> _hudDistTxt;
    Ref<Node> _rideBtnObj;
    Ref<Node> _beacon3D;
    Ref<Node> _beaconRing;
};
} // namespace ZuviQuest::Map
