#pragma once

#include "Engine/Render/Sprite.h"
#include "Engine/Ui/Geometry.h"
#include "Engine/Ui/Placement.h"
#include "Scripts/Game.h"
#include "Scripts/UI/Toolkit/Theme.h"

namespace Engine
{
class AlphaGroup;
class Button;
class ScrollView;
class UiImage;
class UiLabel;
class UiRect;
struct TextStyle;
} // namespace Engine

namespace ZuviQuest::Character
{
class CameraFollow;
}

namespace ZuviQuest::UI
{
class MapHudPanels;

/// The foldable card of the map HUD that lists the five nearest things to walk to: point totems (called PibboStops
/// here) and loot markers, each with its distance. An open row shows its compass direction and a hint, and for a point
/// a button that starts its check-in and opens the stop card; opening a near row swings the camera to it. Folded, the
/// card shows its header with the nearest entry as a summary. It takes over the HUD's objective card, whose layer the
/// HUD keeps hidden, so it is filled once and then waits. Lengths are in the HUD's units.
class ExploreNearbyList final : public Component
{
public:
    static constexpr int MaxItems = 5;
    static constexpr float CardWidth = 820;
    static constexpr float HeaderHeight = 160;
    static constexpr float RowHeight = 144;
    static constexpr float RowGap = 24;
    static constexpr float ExpandedExtra = 104;
    static constexpr float CheckinExtra = 168;
    static constexpr float MaxViewportHeight = 572;
    static constexpr float FocusSeconds = 12;
    static constexpr float FocusMaxMeters = 350;
    static constexpr float HubMaxMeters = 250; ///< The stop card of a nearer point opens as a hub.
    static constexpr float NearbyMaxMeters = 50000;
    static constexpr float RefreshInterval = 1;
    static constexpr std::string_view CollapsedPrefKey = "zq.explore.collapsed";
    static constexpr float CollapsedHeight = 160;

    static constexpr Color Accent{0.08f, 0.64f, 0.52f, 1};
    static constexpr Color Muted = NavyInk;

    /// One candidate of the list.
    struct Entry
    {
        std::string Id; ///< "zp:" or "loot:" and the thing's id.
        std::string Title;
        std::string Sub;
        std::string Extra;
        std::string PointId; ///< For points only.
        float Meters = 0;
        bool HasWorld = false;
        Vec3 World{};
        SpritePtr Icon;
    };

    /// Takes over the host's objective card and fills it once; without the card or its texts it stays inert.
    void Init(MapHudPanels& panels);
    /// Folds at once, without animation and without remembering it.
    void CollapseImmediate();
    /// Closes the open row.
    void Release();

    bool IsBuilt() const { return _built; }
    bool IsCollapsed() const { return _collapsed; }
    float CurrentHeight() const { return _height; }
    float TargetHeight() const { return _targetHeight; }
    const std::vector<Entry>& Entries() const { return _entries; }

    /// "{0:0.0} km" from 1000 m on, else the metres in steps of 5, at least 5: "5 m", "10 m".
    static std::string FormatDistance(float meters);
    /// The eight-point direction from `from` to `to` (x east, z north).
    static std::string CompassDirection(Vec3 from, Vec3 to);
    /// "PibboStop  •  +{0} PTS  +{1} XP", at least 20 PTS and 40 XP, the PTS rounded half to even.
    static std::string PointRewardText(float rewardZuvi, int rewardXp);

private:
    struct RowView
    {
        std::string Id;
        Entry Data;
        Ref<UiRect> Rect;
        Ref<UiImage> Background;
        Ref<UiImage> Icon;
        Ref<UiLabel> Title, Distance, Sub, Extra;
        Ref<Button> Checkin;
        Ref<UiLabel> CheckinLabel;
    };

    void OnUpdate() override;
    void OnDisable() override;

    void Build();
    void BuildHeader(UiRect& card);
    /// The empty text's font in the given look, with an ellipsis and without tags or an outline.
    TextStyle CopyStyle(float size, bool bold, Color color, Align align, bool wrap) const;
    /// The buttons' captions: bold, one line, centred, in the accent.
    TextStyle CaptionStyle() const;
    UiLabel& CopyText(Node& parent, std::string name, float size, bool bold, Color color, Align align, bool wrap,
                      const Placement& place) const;
    Node* Player() const;
    float DistanceBetween(Vec3 a, Vec3 b) const;
    std::vector<Entry> Gather() const;
    void Refresh();
    RowView CreateRow(const Entry& entry);
    void Bind(RowView& row) const;
    void ApplyRowStates();
    float HeightOf(const RowView& row) const;
    void ApplyHeader();
    void ToggleRow(const std::string& id);
    void PressCheckin(const std::string& id);
    void Resize();
    void SetCollapsed(bool collapsed);
    void ApplyFold();
    CameraFollow* Camera();
    bool IsCardShown() const;

    Ref<MapHudPanels> _panels;
    Ref<UiRect> _card;
    Ref<Node> _content;
    Ref<ScrollView> _scroll;
    Ref<UiLabel> _emptyText;
    Ref<UiLabel> _titleText;
    Ref<CameraFollow> _camera;
    std::vector<RowView> _rows;
    std::vector<Entry> _entries;
    std::optional<std::string> _selectedId;
    float _nextRefresh = 0;
    bool _built = false;
    bool _collapsed = true;
    Ref<UiImage> _cardImage;
    Ref<UiLabel> _summary;
    Ref<AlphaGroup> _bodyGroup;
    Ref<Button> _headerHit;
    Ref<Node> _closePillObj;
    Ref<UiLabel> _closePillLabel;
    float _height = CollapsedHeight;
    float _targetHeight = CollapsedHeight;
    float _openHeight = CollapsedHeight;
};
} // namespace ZuviQuest::UI
