#pragma once

#include "Engine/Render/Texture.h"
#include "Engine/Tiles/GeoPoint.h"
#include "Scripts/Game.h"
#include "Scripts/Network/Dtos/BillboardDtos.h"

#include <map>

namespace ZuviQuest::Map
{
class BillboardCatalog;
class MapManager;
} // namespace ZuviQuest::Map

namespace ZuviQuest::Network
{
/// Stands sponsored poster billboards on the map around the player. While the player is signed in and on the map with
/// a fresh fix, it reads the public feed near the player page by page, keeps the whole answer as one snapshot that
/// lives 45 s, chooses at most 8 active billboards within 500 m under a pixel budget, checks each chosen poster and
/// stands the approved model with it at the campaign's place and bearing. It refreshes every 15 s, sooner after a
/// move of 100 m, and removes every billboard that stops being valid, active or near. A short tap on a billboard opens
/// the HUD's preview of its poster.
///
/// It lives on the hidden top-level node "[LiveBillboards]", made before the scene.
class LiveBillboardSpawner final : public Singleton<LiveBillboardSpawner>
{
public:
    static constexpr int MaxVisible = 8;
    static constexpr std::int64_t MaxPixels = 8'388'608;
    static constexpr double RefreshSeconds = 15;
    /// The lifetime of a snapshot from its first request, and the longest a refresh may run.
    static constexpr double LeaseSeconds = 45;
    static constexpr float VisibleMeters = 500;
    static constexpr float MoveMeters = 100;
    static constexpr double PruneSeconds = 0.25;
    static constexpr int MaxPages = 10;
    static constexpr double MaxFixAgeSeconds = 30;
    /// Where the trigger box that takes taps lies on the model's root, in metres.
    static constexpr Vec3 TapBoxCenter{0, 2.525f, 0};
    static constexpr Vec3 TapBoxSize{5.2f, 5.05f, 0.5f};

    /// One billboard on the map. The spawner owns its model and its poster.
    struct Display
    {
        BillboardEntry Entry;
        Ref<Node> Root;
        TexturePtr Texture;
    };

    static void Bootstrap();

    /// What the last step came to: "inactive", "invalid-endpoint", "timeout", "stale", "feed-unavailable",
    /// "invalid-feed", "duplicate-feed", "repeated-cursor", "incomplete-feed", "ready" or
    /// "empty-or-media-unavailable".
    const std::string& Status() const { return _status; }
    int VisibleCount() const { return int(_displays.size()); }
    /// Null when no billboard of that id stands.
    const Display* Find(const std::string& id) const;

    /// The active entries within 500 m of `center`, nearest first (ties by id), at most 8 and within the pixel budget;
    /// a poster too large for what is left is passed over for smaller ones behind it.
    static std::vector<BillboardEntry> SelectVisible(const std::vector<BillboardEntry>& entries, GeoPoint center,
                                                     DateTime serverNow);

    /// Whether a press that moved at most `travelPixels` and lasted `elapsedSeconds` is a tap, on a screen of `dpi`.
    static bool IsInspectionTap(float travelPixels, double elapsedSeconds, float dpi);
    /// The standing billboard whose tap box the ray from the main camera through the point hits first, or null.
    const Display* BillboardAt(Vec2 screenPoint) const;

private:
    void OnAwake() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;

    bool IsEligible() const;
    bool IsCurrent() const;
    /// Takes on the current sign-in, map and API base; false when the base is no billboard origin.
    bool AdoptSession();
    DateTime ServerNow() const;

    Routine<> Refresh();
    /// The body of a GET of `path` on the origin, when it came whole with status 200 and the expected type.
    Routine<std::optional<std::string>> Fetch(std::string path, std::size_t limit, std::string contentType);
    Routine<> PlacePoster(BillboardEntry entry);
    void Prune(GeoPoint center);
    void Spawn(const BillboardEntry& entry, TexturePtr texture);
    void Remove(const std::string& id);
    void RemoveAll();
    void Failed(std::string status);
    void ResetContent();

    /// Follows the pointer for taps; in LiveBillboardSpawner.Inspection.cpp.
    void HandleInspection();
    void Inspect(Vec2 screenPoint) const;

    std::map<std::string, Display> _displays;
    std::vector<BillboardEntry> _entries;
    const BillboardCatalog* _catalog = nullptr;
    Ref<MapManager> _map;
    std::optional<std::string> _origin;
    std::optional<std::string> _session;
    std::string _apiBaseUrl;
    bool _loading = false;
    bool _paused = false;
    double _nextRefresh = 0;
    double _snapshotAt = 0;
    double _loadStarted = 0;
    double _nextPrune = 0;
    DateTime _serverTime;
    GeoPoint _center;
    bool _tapPending = false;
    Vec2 _tapStart{};
    double _tapStarted = 0;
    float _tapTravel = 0;
    std::string _status = "inactive";
};
} // namespace ZuviQuest::Network
